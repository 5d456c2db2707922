#include "Kit/LinkOpening.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace VeltraneUI::LinkOpening {

namespace {

// How long xdg-mime may take to name the program; a desktop that does not answer by then has none.
constexpr int handlerQueryMilliseconds = 3000;

bool desktopNamesHandler(const QString& scheme)
{
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    return query.waitForFinished(handlerQueryMilliseconds) && query.exitStatus() == QProcess::NormalExit
        && query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool openWithDesktop(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty() || !desktopNamesHandler(url.scheme().toLower()))
        return false;
    return QDesktopServices::openUrl(url);
}

QMessageBox* addressNotice(const QString& address, const QString& message, const QString& copyTitle, QWidget* parent)
{
    auto* notice = new QMessageBox(parent);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    notice->setIcon(QMessageBox::Information);
    notice->setTextFormat(Qt::PlainText);
    notice->setText(address);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notice->setInformativeText(message);
    QPushButton* copy = notice->addButton(copyTitle, QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyAddress"));
    // With an action button beside it, QMessageBox finds no button for Escape by itself.
    notice->setEscapeButton(notice->addButton(QMessageBox::Ok));
    QObject::connect(copy, &QPushButton::clicked, notice, [address] { QApplication::clipboard()->setText(address); });
    return notice;
}

} // namespace VeltraneUI::LinkOpening
