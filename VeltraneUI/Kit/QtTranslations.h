#pragma once

#include "Foundation/Language.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

class QTranslator;

namespace VeltraneUI {

// Qt's own texts (the file dialogs, the standard buttons of message boxes) in the interface language,
// read from Qt's translation files for the whole application, and the interface language's locale as
// the one Qt formats with (file sizes, dates and file types in the file dialogs).
class QtTranslations : public QObject {
    Q_OBJECT
public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    // Puts the texts and the locale of `language` in place of those of the language before; English
    // needs no file. False when the language's file cannot be read: Qt's English shows then.
    bool apply(Language language);
    // The file's base name in Qt's translations folder ("qtbase_zh_TW"); empty for English.
    [[nodiscard]] static QString fileName(Language language);
    // The locale Qt formats with for `language`: the desktop's own when it speaks that language (its
    // region's formats kept), else the language's.
    [[nodiscard]] static QLocale locale(Language language);

private:
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_fillIn;
    std::optional<Language> m_language;
    bool m_applied = false;
};

// The few texts of Qt's own that its translation files leave out, in the interface languages.
namespace QtFillInCopy {

// The file list's type of a folder and of a drive.
[[nodiscard]] std::string_view folder(Language language) noexcept;
[[nodiscard]] std::string_view drive(Language language) noexcept;
// The clear button of a one-line field, which Qt leaves without a name.
[[nodiscard]] std::string_view clearText(Language language) noexcept;
// A file size's unit, `thousands` times a thousandfold of a byte (0: bytes, 1: kilobytes, ... 4:
// terabytes; anything larger is terabytes). Qt writes these in English or leaves them out.
[[nodiscard]] std::string_view sizeUnit(int thousands, Language language) noexcept;

} // namespace QtFillInCopy

} // namespace VeltraneUI
