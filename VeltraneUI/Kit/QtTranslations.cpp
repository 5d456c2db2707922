#include "Kit/QtTranslations.h"

#include "Foundation/LocalizedText.h"
#include "Kit/QtText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <array>

namespace VeltraneUI {

namespace QtFillInCopy {

namespace {

constexpr LocalizedText folderText{"資料夾", {}, "文件夹", "Folder", "フォルダー", "폴더"};
constexpr LocalizedText driveText{"磁碟機", {}, "驱动器", "Drive", "ドライブ", "드라이브"};
constexpr LocalizedText clearTextText{"清除文字", {}, "清除文本", "Clear text", "テキストを消去", "텍스트 지우기"};

constexpr std::array<LocalizedText, 5> sizeUnits{{
    {"位元組", {}, "字节", "bytes", "バイト", "바이트"},
    {"千位元組", {}, "千字节", "kB", "キロバイト", "킬로바이트"},
    {"百萬位元組", {}, "兆字节", "MB", "メガバイト", "메가바이트"},
    {"十億位元組", {}, "吉字节", "GB", "ギガバイト", "기가바이트"},
    {"兆位元組", {}, "太字节", "TB", "テラバイト", "테라바이트"},
}};

} // namespace

std::string_view sizeUnit(int thousands, Language language) noexcept
{
    const auto last = static_cast<int>(sizeUnits.size()) - 1;
    return sizeUnits[static_cast<std::size_t>(std::clamp(thousands, 0, last))](language);
}

std::string_view folder(Language language) noexcept { return folderText(language); }
std::string_view drive(Language language) noexcept { return driveText(language); }
std::string_view clearText(Language language) noexcept { return clearTextText(language); }

} // namespace QtFillInCopy

namespace {

// Answers only the texts Qt's files leave out; every other text goes on to the next translator.
class FillInTranslator : public QTranslator {
public:
    explicit FillInTranslator(Language language) : m_language(language) {}

    [[nodiscard]] bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || sourceText == nullptr)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0)
            return qText(QtFillInCopy::folder(m_language));
        if (qstrcmp(sourceText, "Drive") == 0)
            return qText(QtFillInCopy::drive(m_language));
        return {};
    }

private:
    Language m_language;
};

} // namespace

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {}

QtTranslations::~QtTranslations()
{
    for (const auto* translator : {&m_translator, &m_fillIn})
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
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

QLocale QtTranslations::locale(Language language)
{
    const QLocale wanted(qText(typesettingIdentifier(language)));
    const QLocale desktop = QLocale::system();
    if (desktop.language() == wanted.language() && (!isChinese(language) || desktop.script() == wanted.script()))
        return desktop;
    return wanted;
}

bool QtTranslations::apply(Language language)
{
    if (m_language == language)
        return m_applied;
    m_language = language;
    m_applied = false;
    QLocale::setDefault(locale(language));
    for (auto* translator : {&m_translator, &m_fillIn})
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    const QString name = fileName(language);
    if (name.isEmpty())
        return m_applied = true;
    auto fillIn = std::make_unique<FillInTranslator>(language);
    QCoreApplication::installTranslator(fillIn.get());
    m_fillIn = std::move(fillIn);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return m_applied = true;
}

} // namespace VeltraneUI
