#include "TodayViews/ShareImageActions.h"

#include "Kit/FileDialogs.h"
#include "Kit/QtText.h"
#include "Today/ShareImageCopy.h"
#include "TodayViews/ShareCardRenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

namespace VeltraneUI::ShareImageActions {

std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QString choosePathWithDialog(QWidget* parent, const QString& suggestedPath)
{
    return FileDialogs::ask(parent, {.kind = FileDialogs::Question::Kind::saveFile,
                                     .start = suggestedPath,
                                     .filter = QStringLiteral("PNG (*.png)")})
        .value_or(QString());
}

std::optional<QString> save(const QImage& picture, const QString& suggestedName, Language language, QWidget* parent,
                            const PathChooser& chooser)
{
    // The suggested name carries no folder of its own: separators would lead out of the folder.
    QString name = suggestedName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A Pictures folder that is named but not made would leave the dialog in the working folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = chooser ? chooser(parent, QDir(folder).filePath(name)) : QString();
    if (path.isEmpty())
        return std::nullopt;
    const auto bytes = ShareCardRenderer::png(picture);
    const std::optional<QString> error =
        bytes ? writeAtomically(path, *bytes) : std::optional<QString>(qText(ShareImageCopy::pictureNotMadeText(language)));
    if (error) {
        auto* notice = new QMessageBox(QMessageBox::Warning, QString(), *error, QMessageBox::Ok, parent);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->open();
        return std::nullopt;
    }
    return path;
}

void copy(const QImage& picture)
{
    if (!picture.isNull())
        QApplication::clipboard()->setImage(picture);
}

} // namespace VeltraneUI::ShareImageActions
