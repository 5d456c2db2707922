#include "AppServices.h"
#include "MainWindow.h"
#include "NotificationHookup.h"
#include "SchedulerPlanning.h"
#include "Shell/AppLifecycle.h"
#include "Shell/SingleInstance.h"
#include "Stores/CurrentZone.h"
#include "SystemCalendar/SystemCalendarService.h"
#include "SystemCalendar/SystemCalendarWriter.h"

#include "Notifications/NotificationScheduler.h"

#include <QApplication>
#include <QMessageBox>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane"));

    // Every argument is a link to open ("--" only ends the options); they are parsed, never run.
    std::vector<std::string> links;
    for (const QString& argument : QApplication::arguments().mid(1))
        if (argument != QStringLiteral("--"))
            links.push_back(argument.toStdString());

    // A later start hands its links to the running app and leaves.
    Veltrane::SingleInstance instance;
    if (instance.start(links) == Veltrane::SingleInstance::Role::handedOver)
        return 0;

    Veltrane::NotificationHookup notifications;
    Veltrane::SystemCalendarService calendars(Platform::Defaults::standard());
    Veltrane::SystemCalendarWriter writer(Platform::Defaults::standard(), nullptr, Veltrane::currentZoneID());
    Veltrane::AppServices services({
        .scheduler = &notifications.scheduler(),
        .calendars = &calendars,
        .writer = &writer,
        .askCalendarAccess =
            [] {
                return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Veltrane"),
                                             QStringLiteral("Allow Veltrane to keep a copy of its events in your "
                                                            "system calendar?"))
                       == QMessageBox::Yes;
            },
    });
    Veltrane::RootEnvironment environment;
    environment.notifications =
        std::make_unique<Veltrane::SchedulerPlanning>(notifications.scheduler(), Veltrane::ReferenceTime::now);
    Veltrane::MainWindow window(Veltrane::MainWindowSetup{.environment = std::move(environment), .services = &services,
                                                           .online = {.presentsNotice = true}});
    QObject::connect(&notifications.scheduler(), &VeltraneUI::NotificationScheduler::authorizationChanged, &window,
                     [&window] { window.lifecycle().authorizationChanged(); });
    notifications.setOpener([&window](const VeltraneUI::DeepLink& link) {
        window.root().openDeepLink(link);
        window.openMessage({});
    });
    QObject::connect(&instance, &Veltrane::SingleInstance::messageReceived, &window, &Veltrane::MainWindow::openMessage);

    window.show();
    for (const std::string& link : links)
        window.openMessage(QString::fromStdString(link));
    return QApplication::exec();
}
