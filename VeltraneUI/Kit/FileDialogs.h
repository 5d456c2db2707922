#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// The app's one way to put up a file dialog: every open, save and folder question goes through here,
// so each dialog has the same size and its places list and file list fit it in every language.
namespace VeltraneUI::FileDialogs {

struct Question {
    enum class Kind { openFile, saveFile, folder };
    Kind kind = Kind::openFile;
    QString title;
    QString start;           // the folder, or the file the name field starts with
    QString filter;          // "Name (*.ext)"; empty for every file
    QString defaultSuffix;   // added to a saved name typed without an ending
};

// A dialog for `question`, not shown yet, sized so that nothing in it scrolls sideways once shown; the
// caller owns it.
[[nodiscard]] QFileDialog* make(QWidget* parent, const Question& question);

// Asks `question` and waits for the answer: the chosen path, none when the user cancels.
[[nodiscard]] std::optional<QString> ask(QWidget* parent, const Question& question);

} // namespace VeltraneUI::FileDialogs
