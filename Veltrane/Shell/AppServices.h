#pragma once

#include "Shell/AppLifecycle.h"

#include "Foundation/Language.h"

#include <functional>

namespace VeltraneUI {
class NotificationScheduler;
}

namespace Veltrane {

class SystemCalendarService;
class SystemCalendarWriter;

// The lifecycle's services in the running app: the notification permission through the scheduler,
// the mirror of the system calendars and the writer of the app's own calendar. The online service
// and the account come later and keep the quiet defaults until then.
class AppServices final : public ShellServices {
public:
    struct Parts {
        VeltraneUI::NotificationScheduler* scheduler = nullptr;   // none: no notifications
        SystemCalendarService* calendars = nullptr;               // none: no system calendars
        SystemCalendarWriter* writer = nullptr;                   // none: nothing is written
        std::function<bool()> askCalendarAccess;                  // asked once, when undecided
        // The interface language, which titles the app's own calendar; none: English.
        std::function<VeltraneUI::Language()> language;
        // The account's part of a sync pass; none: there is no account.
        std::function<void(std::function<void(std::optional<bool>)>)> syncAccount;
    };

    explicit AppServices(Parts parts) : m_parts(std::move(parts)) {}

    void syncAccount(std::function<void(std::optional<bool> changed)> done) override;
    void refreshCalendarState() override;
    [[nodiscard]] bool calendarAccessGranted() const override;
    [[nodiscard]] VeltraneUI::CalendarAccess::State calendarAccessState() const override;
    [[nodiscard]] std::vector<VeltraneUI::EventItem> mirroredEvents() const override;
    void loadCalendars() override;
    void refreshMirror() override;
    void reloadSystemCalendar() override;
    void dateShown(std::int64_t unixSeconds) override;
    void requestCalendarAccess(std::function<void(bool granted)> done) override;
    [[nodiscard]] std::vector<VeltraneUI::PickerCalendar> pickerCalendars() const override;
    [[nodiscard]] std::set<std::string> selectedCalendarIDs() const override;
    void setSelectedCalendarIDs(const std::set<std::string>& ids) override;
    void setCalendarAccessAllowed(bool allowed) override;
    void setCalendarRoot(const std::filesystem::path& root) override;
    CalendarChanges writeCalendar(const std::vector<VeltraneUI::EventItem>& local,
                                  const std::map<QUuid, ReferenceTime::Seconds>& updatedAt) override;
    void removeCalendar() override;

    void refreshAuthorization(Done done) override;
    [[nodiscard]] bool notificationsAuthorized() const override;
    [[nodiscard]] bool notificationsUndecided() const override;
    [[nodiscard]] bool notificationServiceMissing() const override;
    void requestAuthorization(Done done) override;
    void requestAuthorizationAgain(Done done) override;

private:
    Parts m_parts;
};

} // namespace Veltrane
