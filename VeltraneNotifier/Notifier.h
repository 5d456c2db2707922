#pragma once

#include "AppHandOff.h"
#include "BusWatch.h"
#include "DesktopNotifications.h"
#include "NotifierAgent.h"

#include <Platform/SystemEvents.h>

#include <QDBusConnection>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace VeltraneNotifier {

class NotifierClock;

// The whole agent: the pending requests and their timer, the centre's calls on the session bus, the
// delivery through the desktop's notification server, the hand-over of clicks to the app, and the
// clock, sleep and zone watches. Main thread only.
//
// The centre's calls: a caller is known by the executable of its process (from the bus daemon's
// process identifier and /proc). Only the app's executable may set the answer on notifications;
// every caller lists, replaces and removes only the requests it added itself. Adds and removes that
// arrive together are written in one go, and are answered once written.
class Notifier {
public:
    struct Setup {
        QDBusConnection sessionBus;
        std::string systemBusAddress;   // empty: the machine's system bus
        std::filesystem::path storeFile = PendingStore::defaultFile();
        const NotifierClock* clock = nullptr;   // required; outlives the notifier
        QString appProgram = QStringLiteral("veltrane");
        AppHandOff::Launcher launcher;          // empty: start detached
        // The app's executable: only a caller running it may change the user's answer, and its
        // requests are the app's. Empty: no caller is the app.
        std::filesystem::path appExecutable;
        // Called once when the session bus ends (the session is over); the agent must then end too,
        // or it would take the requests of the user's next session.
        std::function<void()> busLost;
    };

    explicit Notifier(Setup setup);
    ~Notifier();
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    // Takes the agent's name on the session bus, then starts: settles what came due while no agent
    // ran, sets the timer and answers the centre's calls. False when another agent holds the name or
    // the bus is not there; nothing is started then.
    [[nodiscard]] bool publish();

    // Once published.
    [[nodiscard]] NotifierAgent& agent() noexcept { return *m_agent; }
    [[nodiscard]] Platform::SystemEvents& systemEvents() noexcept { return *m_systemEvents; }

private:
    class Service;

    Setup m_setup;
    DesktopNotifications m_desktop;
    AppHandOff m_handOff;
    std::unique_ptr<NotifierAgent> m_agent;
    std::unique_ptr<Platform::SystemEvents> m_systemEvents;
    std::unique_ptr<Service> m_service;
    std::unique_ptr<BusWatch> m_busWatch;
};

} // namespace VeltraneNotifier
