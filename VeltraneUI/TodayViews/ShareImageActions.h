#pragma once

#include "Foundation/Language.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the share menu does with a card's picture: save it as a PNG file or copy it. Main thread only.
namespace VeltraneUI::ShareImageActions {

// Writes `bytes` to `path` all at once: a reader sees the old file or the new, never a part. The
// error text when that fails.
[[nodiscard]] std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes);

// Asks where to save (the suggested name in the user's pictures folder) and writes the PNG there;
// the chosen path, none when cancelled or failed (a failure is shown over `parent`, in `language`).
using PathChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
[[nodiscard]] QString choosePathWithDialog(QWidget* parent, const QString& suggestedPath);
std::optional<QString> save(const QImage& picture, const QString& suggestedName, Language language, QWidget* parent,
                            const PathChooser& chooser = choosePathWithDialog);

// Puts the picture on the clipboard.
void copy(const QImage& picture);

} // namespace VeltraneUI::ShareImageActions
