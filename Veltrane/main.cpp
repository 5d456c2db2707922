#include "Account/AccountHookup.h"
#include "Shell/AppServices.h"
#include "MainWindow.h"
#include "Stores/SettingsStore.h"
#include "NotificationHookup.h"
#include "RootView/AccountPages.h"
#include "RootView/PermissionQuestion.h"
#include "Shell/SchedulerPlanning.h"
#include "Shell/AppLifecycle.h"
#include "Stores/CurrentZone.h"
#include "SystemCalendar/SystemCalendarService.h"
#include "SystemCalendar/SystemCalendarWriter.h"

#include "Account/AccountCopy.h"
#include "Foundation/SingleInstance.h"
#include "Notifications/NotificationScheduler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane"));

    // Every argument is a link to open ("--" only ends the options); they are parsed, never run. Two
    // switches set the first-run flag first: --reset-onboarding shows the onboarding again,
    // --skip-onboarding marks it done (a start without a display has nobody to answer it) and keeps
    // the region guessed now, as finishing the onboarding does, so later starts do not guess again.
    std::vector<std::string> links;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (argument == QStringLiteral("--reset-onboarding"))
            (void)Platform::Defaults::standard().setBoolean(Veltrane::SettingsStore::didFinishOnboardingKey, false);
        else if (argument == QStringLiteral("--skip-onboarding"))
            Veltrane::SettingsStore(Platform::Defaults::standard(), Veltrane::SettingsStore::Device::current()).finishOnboarding();
        else if (argument != QStringLiteral("--"))
            links.push_back(argument.toStdString());
    }

    // A later start hands its links to the running app and leaves.
    VeltraneUI::SingleInstance instance;
    if (const auto role = instance.start(links); role == VeltraneUI::SingleInstance::Role::handedOver)
        return 0;
    else if (role == VeltraneUI::SingleInstance::Role::ownerBusy)
        return 1;   // the running app stays the only one, even while it does not answer

    // The window, once it is there: its settings give the language of the questions and of the
    // app's own calendar.
    Veltrane::MainWindow* shown = nullptr;
    const auto language = [&shown] {
        return shown ? shown->root().settings().language() : VeltraneUI::deviceDefaultLanguage();
    };
    Veltrane::NotificationHookup notifications;
    notifications.setLanguage(language);
    Veltrane::SystemCalendarService calendars(Platform::Defaults::standard());
    Veltrane::SystemCalendarWriter writer(Platform::Defaults::standard(), nullptr, Veltrane::currentZoneID());
    Veltrane::AccountHookup account({.deviceKey = Veltrane::SettingsStore::deviceKey()});
    Veltrane::AppServices services({
        .scheduler = &notifications.scheduler(),
        .calendars = &calendars,
        .writer = &writer,
        .askCalendarAccess = [language] { return Veltrane::askCalendarAccess(language()); },
        .language = language,
        .syncAccount = [&account](auto done) { account.syncAccount(std::move(done)); },
    });
    Veltrane::RootEnvironment environment;
    // The window shows first; the events fill in right after its first frame.
    environment.eventsOnRequest = true;
    environment.notifications =
        std::make_unique<Veltrane::SchedulerPlanning>(notifications.scheduler(), Veltrane::ReferenceTime::now);
    Veltrane::MainWindow window(Veltrane::MainWindowSetup{.environment = std::move(environment), .services = &services,
                                                           .online = {.presentsNotice = true}});
    shown = &window;
    account.attach(window.root(), [&window](int count, std::function<void(bool)> answer) {
        const VeltraneUI::Language language = window.root().settings().language();
        QMessageBox question(QMessageBox::Warning, QString::fromUtf8(VeltraneUI::AccountCopy::heldDeletionsTitle(language)),
                             QString::fromStdString(VeltraneUI::AccountCopy::heldDeletionsMessage(count, language)),
                             QMessageBox::NoButton, &window);
        QPushButton* keep = question.addButton(QString::fromUtf8(VeltraneUI::AccountCopy::keepButton(language)),
                                               QMessageBox::AcceptRole);
        question.addButton(QString::fromUtf8(VeltraneUI::AccountCopy::deleteEverywhereButton(language)),
                           QMessageBox::DestructiveRole);
        question.setDefaultButton(keep);
        question.exec();
        answer(question.clickedButton() != keep);
    });
    Veltrane::addAccountPage(window.rootView(), account.service(), &services);
    QObject::connect(&notifications.scheduler(), &VeltraneUI::NotificationScheduler::authorizationChanged, &window,
                     [&window] { window.lifecycle().authorizationChanged(); });
    notifications.setOpener([&window](const VeltraneUI::DeepLink& link) {
        window.root().openDeepLink(link);
        window.openMessage({});
    });
    QObject::connect(&instance, &VeltraneUI::SingleInstance::messageReceived, &window, &Veltrane::MainWindow::openMessage);
    QObject::connect(&calendars, &Veltrane::SystemCalendarService::mirrorChanged, &window, &Veltrane::MainWindow::mirrorChanged);

    window.show();
    for (const std::string& link : links)
        window.openMessage(QString::fromStdString(link));
    return QApplication::exec();
}
