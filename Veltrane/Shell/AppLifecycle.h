#pragma once

#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"

#include "Foundation/AppPreferences.h"
#include "Schedule/EventItem.h"
#include "Settings/CalendarAccess.h"

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane {

class RootController;

// The services the app's lifecycle drives besides the controller's stores. Every step has a quiet
// default, so a service that does not exist yet (online, account) simply finishes at once.
class ShellServices {
public:
    using Done = std::function<void()>;
    using CalendarChanges = std::vector<EventStore::Change>;

    // The title of the calendar the app writes its events into.
    static constexpr std::string_view calendarName = "Veltrane";

    virtual ~ShellServices() = default;

    // Registration, inbox and holiday data of the online service.
    virtual void refreshOnline(Done done) { done(); }
    // The account's part of a sync pass: answers none when the pass ends there (signed out, backup
    // off, a store unreadable), else whether it wrote anything into the record files. Without an
    // account the pass goes on to the system calendar with nothing changed.
    virtual void syncAccount(std::function<void(std::optional<bool> changed)> done) { done(false); }

    // The read-only mirror of the system's calendars.
    virtual void refreshCalendarState() {}
    [[nodiscard]] virtual bool calendarAccessGranted() const { return false; }
    virtual void loadCalendars() {}
    virtual void refreshMirror() {}
    virtual void reloadSystemCalendar() {}
    // Whether the system's calendars may be read, and the events read from the chosen ones.
    [[nodiscard]] virtual VeltraneUI::CalendarAccess::State calendarAccessState() const
    {
        return VeltraneUI::CalendarAccess::State::notDetermined;
    }
    [[nodiscard]] virtual std::vector<VeltraneUI::EventItem> mirroredEvents() const { return {}; }
    // The calendar shows the day around `unixSeconds`; the mirror moves when that is far from it.
    virtual void dateShown(std::int64_t unixSeconds) { (void)unixSeconds; }

    // The calendar picker's calendars and the chosen ones; a new choice re-reads the mirror at once.
    [[nodiscard]] virtual std::vector<VeltraneUI::PickerCalendar> pickerCalendars() const { return {}; }
    [[nodiscard]] virtual std::set<std::string> selectedCalendarIDs() const { return {}; }
    virtual void setSelectedCalendarIDs(const std::set<std::string>& ids) { (void)ids; }
    // The app's own access setting (there is no system permission) and the folder of the calendars;
    // each reads the state, the calendars and the mirror again.
    virtual void setCalendarAccessAllowed(bool allowed) { (void)allowed; }
    virtual void setCalendarRoot(const std::filesystem::path& root) { (void)root; }

    // The writer of the app's own calendar in the system's calendar database.
    virtual void requestCalendarAccess(std::function<void(bool granted)> done) { done(false); }
    // Writes, updates and deletes the app's events in its calendar; returns what was edited there.
    virtual CalendarChanges writeCalendar(const std::vector<VeltraneUI::EventItem>& local,
                                          const std::map<QUuid, ReferenceTime::Seconds>& updatedAt)
    {
        (void)local;
        (void)updatedAt;
        return {};
    }
    // The edits made in the app's calendar since the last pass, taken back before it goes.
    virtual CalendarChanges takeBackCalendarEdits(const std::vector<VeltraneUI::EventItem>& local,
                                                  const std::map<QUuid, ReferenceTime::Seconds>& updatedAt)
    {
        return writeCalendar(local, updatedAt);
    }
    // Deletes the app's calendar and forgets what was written.
    virtual void removeCalendar() {}

    // The notification permission.
    virtual void refreshAuthorization(Done done) { done(); }
    [[nodiscard]] virtual bool notificationsAuthorized() const { return false; }
    [[nodiscard]] virtual bool notificationsUndecided() const { return false; }
    // No notification service runs on the desktop (as last read); the answer stands meanwhile.
    [[nodiscard]] virtual bool notificationServiceMissing() const { return false; }
    virtual void requestAuthorization(Done done) { done(); }
    // The reminders page's way to notifications once they were refused: the question again.
    virtual void requestAuthorizationAgain(Done done) { done(); }
};

// When the app does what: the two start-up steps, the return of the app to the foreground, the sync
// pass with the system-calendar writer, and every change after which notifications are planned again
// (settings, the permission, the wall clock and the time zone). Main thread.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    AppLifecycle(RootController& root, ShellServices& services, QObject* parent = nullptr);
    ~AppLifecycle() override;

    // The first showing of the window: the online refresh and a sync pass, then the system calendar,
    // the notification permission and a re-plan.
    void launch();
    // The app came to the foreground again.
    void activate();
    // One sync pass; `done` runs once when it is over.
    void syncPass(std::function<void()> done = {});
    // The notification permission may have changed; a change to allowed re-plans.
    void authorizationChanged();
    // The wall clock was set or the time zone changed.
    void clockChanged();

    // Re-plans started so far.
    [[nodiscard]] int replans() const noexcept { return m_replans; }

signals:
    // The answer to the system calendar's access question changed the access state as read.
    void calendarAccessChanged();

private:
    void replan(std::function<void()> finished = {});
    void writeCalendar(bool cloudChanged, std::function<void()> done);
    void writingSwitched();
    void prefsChanged();
    void clearSilentFlags();
    bool applyCalendarChanges(const ShellServices::CalendarChanges& changes);
    [[nodiscard]] std::vector<VeltraneUI::EventItem> localEvents() const;

    RootController& m_root;
    ShellServices& m_services;
    bool m_wasAuthorized = false;
    bool m_writesCalendar = false;
    VeltraneUI::AppPreferences m_prefs;
    VeltraneUI::CivilDate m_shownDate;
    int m_replans = 0;
};

} // namespace Veltrane
