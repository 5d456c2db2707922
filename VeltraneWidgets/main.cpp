/*
 * Starts the desktop widget as a single running copy: it claims a local socket first, then builds
 * the host and the window that shows it, and runs the event loop until the widget is closed.
 */
#include "DesktopWidgetView.h"
#include "WidgetHost.h"

#include "Foundation/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane-widget"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane-widget"));

    // One widget per user: a later start brings the running one forward and leaves.
    VeltraneUI::SingleInstance instance(VeltraneUI::SingleInstance::defaultSocketPath(QStringLiteral("veltrane-widget.socket")));
    if (const auto role = instance.start({});
        role == VeltraneUI::SingleInstance::Role::handedOver || role == VeltraneUI::SingleInstance::Role::ownerBusy)
        return 0;

    // Declared before the window and so destroyed after it, because the window works on this host.
    VeltraneWidgets::WidgetHost host(VeltraneWidgets::WidgetHost::userSetup());
    VeltraneWidgets::DesktopWidgetView window(host, VeltraneWidgets::DesktopWidgetView::userAutostartFile());
    window.followInstance(instance);
    window.show();
    return QApplication::exec();
}
