#pragma once

#include "Foundation/Language.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTranslator;

namespace VeltraneUI {

// Qt's own texts (the file dialogs, the standard buttons of message boxes) in the interface language,
// read from Qt's translation files for the whole application.
class QtTranslations : public QObject {
    Q_OBJECT
public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    // Puts the texts of `language` in place of those of the language before; English needs none.
    // False when the language's file cannot be read: Qt's English shows then.
    bool apply(Language language);
    // The file's base name in Qt's translations folder ("qtbase_zh_TW"); empty for English.
    [[nodiscard]] static QString fileName(Language language);

private:
    std::unique_ptr<QTranslator> m_translator;
    std::optional<Language> m_language;
    bool m_applied = false;
};

} // namespace VeltraneUI
