#include "MainWindow.h"
#include "NotificationHookup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane"));

    Veltrane::MainWindow window;
    Veltrane::NotificationHookup notifications(window, QApplication::arguments());
    window.show();
    return QApplication::exec();
}
