#include "Kit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace VeltraneUI {

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::fileName(Language language)
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return QStringLiteral("qtbase_zh_TW");
    case Language::zhHans: return QStringLiteral("qtbase_zh_CN");
    case Language::en: return {};
    case Language::ja: return QStringLiteral("qtbase_ja");
    case Language::ko: return QStringLiteral("qtbase_ko");
    }
    return {};
}

bool QtTranslations::apply(Language language)
{
    if (m_language == language)
        return m_applied;
    m_language = language;
    m_applied = false;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString name = fileName(language);
    if (name.isEmpty())
        return m_applied = true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return m_applied = true;
}

} // namespace VeltraneUI
