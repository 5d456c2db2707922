#include "DesktopWidgetView.h"
#include "WidgetHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane-widget"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane-widget"));

    VeltraneWidgets::WidgetHost host(VeltraneWidgets::WidgetHost::userSetup());
    VeltraneWidgets::DesktopWidgetView window(host, VeltraneWidgets::DesktopWidgetView::userAutostartFile());
    window.show();
    return QApplication::exec();
}
