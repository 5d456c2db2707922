#pragma once

#include "Shell/EditingSession.h"
#include "Shell/MenuCommands.h"
#include "Shell/NotificationPlanning.h"
#include "Shell/RootNavigation.h"
#include "Shell/ShellNavigation.h"
#include "Shell/ShellPlanning.h"
#include "Shell/ShellTimer.h"
#include "Shell/WidgetBridge.h"
#include "Stores/ReferenceTime.h"
#include "Stores/SettingsStore.h"

#include "CalendarGrid/DateComponents.h"
#include "Editing/ReminderListModel.h"
#include "Editing/ScheduleListModel.h"
#include "Foundation/Appearance.h"
#include "Foundation/DeepLink.h"
#include "Foundation/PresentationPolicy.h"
#include "Schedule/Countdown.h"
#include "Schedule/EventDeletion.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/ReminderSchedulePlanner.h"
#include "Today/DayAgendaItem.h"
#include "Settings/CalendarAccess.h"
#include "Sky/AstroAlerts.h"
#include "WidgetShared/WidgetSnapshot.h"

#include <CalendarCore/Almanac.h>

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class QTimer;

namespace VeltraneUI {
class HolidayStore;
}

namespace Veltrane {

class CityStore;
class EventStore;
class NetworkMonitor;
class ReminderStore;
class ShellServices;

using ScheduleFilter = VeltraneUI::ScheduleListModel::Filter;
enum class CityPickerMode { primary, add };

// The view state that the window's panes, sheets and lifecycle share. Every field starts at the value
// given here, except `date`, which starts on today.
struct RootState {
    VeltraneUI::CivilDate date{2026, 1, 1};   // the day whose period the calendar shows
    std::int64_t dayRetry = 0;                 // raised by the unavailable day's retry, to rebuild it
    RootTab tab = RootTab::calendar;
    std::optional<VeltraneUI::DateComponents> selected;    // the day selected in the calendar pane
    bool showJump = false;                                 // the go-to-date sheet
    std::optional<VeltraneUI::DateComponents> jumpPulse;   // the day highlighted right after a jump
    bool pushDeniedNotice = false;
    std::optional<std::string> iconFailure;
    std::map<RootTab, std::vector<Push>> paths;   // one navigation stack per section; absent is empty
    bool showingExport = false;
    bool showingImport = false;
    bool showingIntroTour = false;
    bool pickingFile = false;
    std::optional<CityPickerMode> cityPicker;
    bool importCardDismissed = false;
    std::optional<std::string> calendarNotice;
    std::optional<VeltraneUI::EventItem> editingEvent;   // the event editor is open on it
    ScheduleFilter scheduleFilter = ScheduleFilter::all;
    // The day the Events list was last asked to open at (the day pane's "and N more"), and how many
    // asks there were: each one brings the list back to it.
    std::optional<VeltraneUI::CivilDate> scheduleDay;
    std::int64_t scheduleDayAsks = 0;
    CalendarViewMode calendarViewMode = CalendarViewMode::month;
    std::string searchQuery;
    std::optional<VeltraneUI::ReminderRule> editing;     // the reminder editor is open on it
    bool savedButSilent = false;
    bool mailFallback = false;
    // The open editor holds typing that is not saved (the editor reports it).
    bool editorHasUnsavedChanges = false;
    // A link arrived while such an editor was open: the window asks "Discard changes?".
    bool discardChangesAsked = false;
    // An event could not be written or removed: the window shows the store's write-failure notice.
    bool eventWriteFailed = false;

    friend bool operator==(const RootState&, const RootState&) = default;
};

// Whether the window presents the onboarding screen on a first run; until that screen exists the app
// shows none, and the unfinished onboarding then holds back no menu command.
enum class OnboardingPresentation { presented, notPresented };

// What the window's root is built on. Every part left empty takes the real one.
struct RootEnvironment {
    std::function<ReferenceTime::Seconds()> now;              // the clock; none: the system clock
    std::optional<Platform::Defaults> standardDefaults;       // none: the standard suite
    std::optional<Platform::Defaults> groupDefaults;          // none: the shared suite, opened per write
    std::optional<SettingsStore::Device> device;              // none: the current desktop
    std::optional<std::filesystem::path> recordDirectory;     // none: the record files' own folder
    std::optional<std::filesystem::path> holidayCacheFile;    // none: the holiday cache's own file
    // Where notification plans go; none: nothing is planned (re-planning still runs its turns).
    std::unique_ptr<NotificationPlanning> notifications;
    // One account sync pass, calling its argument once when it is over; none: there is no account.
    std::function<void(std::function<void()> done)> syncPass;
    // The timers of the sync pass's quiet period and interval; none: the event loop's.
    ShellTimerFactory timers;
    OnboardingPresentation onboarding = OnboardingPresentation::presented;
    // The notification permission the saves consult, the system calendar's access and mirror; none:
    // nothing is asked, no save warns and no calendar is mirrored. Outlives the controller.
    ShellServices* services = nullptr;
    // Read the events file at the first request rather than at once (the window reads it after its
    // first frame).
    bool eventsOnRequest = false;
};

// What the reminder list shows: a row per reminder, and whether the notification budget cut some,
// notifications are refused or the reminder file could not be read.
struct ReminderListContent {
    std::vector<VeltraneUI::ReminderListModel::Row> rows;
    bool didTrim = false;
    bool notificationsDenied = false;
    bool loadFailed = false;

    friend bool operator==(const ReminderListContent&, const ReminderListContent&) = default;
};

// What the schedule list shows: the dated sections of events, mirrored events and reminders, under
// the chosen filter, and whether it offers to show the system's calendars.
struct ScheduleContent {
    VeltraneUI::ScheduleListModel::SectionList sections;
    ScheduleFilter filter = ScheduleFilter::all;
    VeltraneUI::CivilDate today;
    bool showsImportCard = false;
    VeltraneUI::CalendarAccess::State calendarState = VeltraneUI::CalendarAccess::State::notDetermined;
    // The events file could not be read: the list shows that, and offers no new event.
    bool loadFailed = false;
    // The day the list opens at in place of today, with all its events, and the count of asks for it.
    std::optional<VeltraneUI::CivilDate> shownDay;
    std::int64_t shownDayAsks = 0;

    friend bool operator==(const ScheduleContent&, const ScheduleContent&) = default;
};

// The arguments the event editor is built with; its save, cancel and hand-off go to the controller.
struct EventEditorArguments {
    VeltraneUI::EventItem event;
    bool isEditing = false;   // the event is one of the store's
    VeltraneUI::PresentationPolicy policy;
    CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;   // of the shared lunar lookup
    std::optional<bool> countdownPinned;
    std::function<void(bool)> onCountdownPin;
};

struct ReminderEditorArguments {
    VeltraneUI::ReminderRule rule;
    bool isEditing = false;
    VeltraneUI::PresentationPolicy policy;
    VeltraneUI::CivilDate today;
    CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;
    std::optional<bool> countdownPinned;
    std::function<void(bool)> onCountdownPin;
};

struct OnboardingArguments {
    VeltraneUI::RegionCode regionCode = VeltraneUI::RegionCode::US;
    VeltraneUI::Language language = VeltraneUI::Language::en;
    std::optional<VeltraneUI::OnboardingModel::RegionSource> regionSource;
    bool languageIsSystemDerived = false;
};

// The root of the app's window without its widgets: it creates every store and service once, in a
// fixed order, owns the state the panes share and offers the operations they share (navigation,
// choosing a day, deep links, deleting events, countdowns, notification re-planning, the widget
// snapshot). Three parts do the work by concern: navigation (`ShellNavigation`), the editing session
// (`EditingSession`) and planning (`ShellPlanning`); its operations forward to them. Nothing it starts
// talks to the network. Main thread.
class RootController : public QObject {
    Q_OBJECT
public:
    static constexpr int widgetRefreshDelayMilliseconds = 2000;
    static constexpr int jumpPulseMilliseconds = 1200;
    static constexpr int syncQuietMilliseconds = 15'000;
    static constexpr int syncIntervalMilliseconds = 900'000;

    using LinkRouting = Veltrane::LinkRouting;
    using DeletionOutcome = Veltrane::DeletionOutcome;
    using DeletionDone = Veltrane::DeletionDone;
    using SaveDone = Veltrane::SaveDone;

    explicit RootController(RootEnvironment environment = {}, QObject* parent = nullptr);
    ~RootController() override;

    [[nodiscard]] const RootState& state() const noexcept { return m_state; }
    // Applies `edit` to a copy of the state; stores it and signals when it changed.
    void change(const std::function<void(RootState&)>& edit);

    [[nodiscard]] SettingsStore& settings() const noexcept { return *m_settings; }
    // The standard suite the stores were built on.
    [[nodiscard]] const Platform::Defaults& standardDefaults() const noexcept { return m_standardDefaults; }
    [[nodiscard]] NetworkMonitor& network() const noexcept { return *m_network; }
    [[nodiscard]] VeltraneUI::HolidayStore& holidays() const noexcept { return *m_holidays; }
    [[nodiscard]] ReminderStore& reminders() const noexcept { return *m_reminders; }
    [[nodiscard]] EventStore& events() const noexcept { return *m_events; }
    [[nodiscard]] CityStore& cities() const noexcept { return *m_cities; }
    // The system services the window was built on; none in a bare controller.
    [[nodiscard]] ShellServices* services() const noexcept { return m_services; }
    // The parts the work is split into.
    [[nodiscard]] ShellNavigation& navigation() const noexcept { return *m_navigation; }
    [[nodiscard]] EditingSession& editingSession() const noexcept { return *m_editing; }
    [[nodiscard]] ShellPlanning& planning() const noexcept { return *m_planning; }

    // The reckoning of the lunar dates the screens show, after the product region.
    [[nodiscard]] CalendarCore::CalendarBasis calendarBasis() const;
    // Today in the system's time zone, by the controller's clock.
    [[nodiscard]] VeltraneUI::CivilDate todayCivilDate() const;
    [[nodiscard]] VeltraneUI::DateComponents civilDate() const;
    [[nodiscard]] ReferenceTime::Seconds now() const;

    // Navigation of the current section's stack.
    void push(const Push& destination);          // unless it is already on top
    void replaceTopPush(const Push& destination);   // the top page gives way to it
    void popPush();

    // Shows a day of 1901-2100 that exists; returns false and changes nothing otherwise.
    bool selectDate(std::int64_t year, std::int64_t month, std::int64_t day);
    // Moves the day pane's day (the selection, else the shown day) by `days` within 1901-2100 and
    // selects it; at the ends of the range nothing changes.
    void shiftSelectedDay(std::int64_t days);
    // The menu's day steps: the calendar section with an empty stack, then the step.
    void showDayInCalendar(std::int64_t days);
    // The day pane's "and N more": the Events section at its root, unfiltered, opened at `day` with
    // every event of it.
    void showDayInSchedule(const VeltraneUI::CivilDate& day);
    // An arrow key of the calendar pane; always handled.
    bool handleDayKeyPress(std::int64_t days);
    // Moves the shown date by months, weeks or years after the view mode; the selection stays.
    void shiftPeriod(std::int64_t periods);
    // The shown day and its selection become today.
    void showToday();

    // Routes a link to its screen. Open editors close first, unless one holds unsaved changes: then
    // the link waits for that editor to close, and the window asks whether to discard the changes.
    LinkRouting openDeepLink(const VeltraneUI::DeepLink& link);
    // A URL opened with the app: a link of the app is routed on the next turn of the event loop,
    // anything else is ignored. Returns whether it was one.
    bool openURL(std::string_view url);
    // The answer to "Discard changes?": closes the editor and routes the waiting link, or keeps
    // editing and drops it.
    void discardChangesAndContinue();
    void keepEditing();

    // A line of the day pane's agenda: an event occurrence, or a reminder (none when it is gone).
    void openAgendaEvent(const QUuid& id, const VeltraneUI::CivilDate& day);
    void openAgendaReminder(const QUuid& id);

    // The almanac record of the shown day, none when it cannot be computed.
    [[nodiscard]] std::optional<CalendarCore::Almanac::Day> selectedAlmanacDay() const;

    // Deletes an event, one occurrence, or an occurrence and the ones after it, then re-plans; `done`
    // gets the outcome when the write is over. Occurrences are taken out of the series as the file
    // holds it then; a series gone by then is not written (notFound).
    void deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done = {});
    // The event page's delete: leaves the page when the write is over, unless it failed (the page
    // stays, with the notice) or the user has left the page by then.
    void deleteEventAndGoBack(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done = {});

    // Countdowns of the pinned ids and countdown reminders; the day pane's lines add the next solar
    // term when the preferences ask for it, at most three.
    [[nodiscard]] std::vector<VeltraneUI::Countdown::Target> countdownTargets() const;
    [[nodiscard]] std::vector<VeltraneUI::Countdown::Line> countdownLines() const;
    void setCountdownPinned(const QUuid& id, bool pinned);

    // Re-plans reminders, sky events, solar terms and events, one kind after the other, each from the
    // stores as they are when its turn comes. A re-plan asked for while one runs waits for it;
    // `finished` is called when this one is over.
    void rescheduleNotifications(const VeltraneUI::CivilDate& today, std::function<void()> finished = {});
    [[nodiscard]] bool isReplanning() const noexcept { return m_planning->isReplanning(); }

    [[nodiscard]] VeltraneUI::WidgetSnapshot widgetSnapshot() const;
    // Writes the snapshot to the shared suite when its content changed.
    WidgetBridge::Publication publishWidgetSnapshot();

    // Lands a day chosen in the go-to-date sheet: shown, selected and highlighted for a moment.
    // An impossible date or one outside 1901-2100 changes nothing; returns whether it landed.
    bool landJump(std::int64_t year, std::int64_t month, std::int64_t day);
    // A day found by the day finder or the search: the calendar section at its root, in the month mode,
    // on that day, selected. A day outside 1901-2100 still switches the section and changes no day.
    void showFoundDay(const VeltraneUI::CivilDate& day);

    // A new unsaved event of `day` from `startMinutes` (0-1439) for an hour, ending at 23:59 at the
    // latest; a fresh id every time, the device's zone, an alert 15 minutes ahead.
    [[nodiscard]] static VeltraneUI::EventItem newEventDraft(const VeltraneUI::CivilDate& day, std::int64_t startMinutes);
    // The event editor on a new event: of the day pane's day (today when it has none) at 09:00, of a
    // day at a minute (the week grid), or of today at 09:00 (the schedule list).
    void newEventForSelectedDay();
    void newEventOnDay(const VeltraneUI::CivilDate& day, std::int64_t startMinutes);
    void newEventForToday();
    // The reminder editor on a new lunar reminder (7th month, 11th day) with the default lead and time.
    void newReminderDraft();
    // Removes a reminder, then, when the write is over, withdraws its pending notifications and
    // re-plans from the day that task runs on; a failed write is not reported.
    void deleteReminder(const QUuid& id);
    // The reminders page's "Open Settings": the desktop keeps no notification setting for the app, so
    // the question is asked again; the answer is kept and the notifications re-planned, then
    // `answered` runs.
    void allowNotificationsAgain(std::function<void()> answered = {});

    // The schedule list's rows, by their ids: an event row opens its page, edits or deletes its
    // event; a reminder row opens the reminders page; a mirrored event's row does nothing.
    void selectScheduleRow(std::string_view rowID);
    void editScheduleRow(std::string_view rowID);
    // The event editor on the stored event of `id`; nothing when it is gone.
    void editEvent(const QUuid& id);
    // ... opened from one occurrence of it, which an edit of a repeating event may be limited to.
    void editEvent(const QUuid& id, const std::optional<VeltraneUI::CivilDate>& occurrence);
    void deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion);

    // The lists' contents from the stores as they are now; the reminder rows as seen on `today`.
    [[nodiscard]] ReminderListContent reminderListContent(const VeltraneUI::CivilDate& today) const;
    [[nodiscard]] ScheduleContent scheduleContent() const;
    // ... counted from `today` (the window's one reading of the clock) rather than from a fresh one.
    [[nodiscard]] ScheduleContent scheduleContent(const VeltraneUI::CivilDate& today) const;
    // The user's events followed by the mirrored ones. Without mirrored events it is the store's own
    // list; either way it stays as it is until the store or the mirror changes.
    [[nodiscard]] const std::vector<VeltraneUI::EventItem>& shownEvents() const;
    // The shown events' instances per day of the window, and the agenda of one day (its events and
    // reminders, the first `limit` lines): worked out once for each state of the stores, the mirror,
    // the language and the region, and kept for the last pages shown, so paging back and forth
    // expands nothing again. Copies: a kept entry moves within the kept list on the next call.
    [[nodiscard]] std::map<VeltraneUI::CivilDate, std::int64_t> eventDensity(const VeltraneUI::CivilDate& from,
                                                                           const VeltraneUI::CivilDate& through) const;
    // The reminder alerts a plan made now would schedule, notifications allowed: made again once the
    // reminders, the second of now, the time zone or the reckoning differ from the kept plan's.
    [[nodiscard]] const VeltraneUI::ReminderSchedulePlanner::Plan& reminderPlan() const;
    [[nodiscard]] VeltraneUI::DayAgendaItem::Page dayAgenda(const VeltraneUI::CivilDate& day,
                                                                    VeltraneUI::Language language, std::size_t limit) const;
    // The desktop refuses notifications (as last read).
    [[nodiscard]] bool notificationsDenied() const;
    // No notification service runs on the desktop, as last read.
    [[nodiscard]] bool notificationServiceMissing() const;
    // Whether notifications may ring, as last read; undecided without services.
    [[nodiscard]] VeltraneUI::NotificationPermissionState notificationPermission() const;
    // Reads the permission again and asks while it is undecided, then re-plans; `answered` runs after.
    void askNotificationPermission(std::function<void()> answered = {});

    // The editors: opening one sets its state; the editor reports unsaved changes while it is up.
    void openEventEditor(const VeltraneUI::EventItem& event);
    void openReminderEditor(const VeltraneUI::ReminderRule& rule);
    void setEditorHasUnsavedChanges(bool unsaved);
    [[nodiscard]] EventEditorArguments eventEditorArguments(const VeltraneUI::EventItem& event);
    [[nodiscard]] ReminderEditorArguments reminderEditorArguments(const VeltraneUI::ReminderRule& rule);
    // Saving writes what the user changed since the editor opened onto the record as stored now (see
    // EditingSession) on the event store's writer thread; when it has landed the editor closes and
    // `done` hears the outcome; a failed write, or a record deleted meanwhile, keeps the editor open.
    // On the next turn an event with an alert makes sure notifications may ring (asking when
    // undecided, the notice when refused), and every save re-plans.
    void saveEditedEvent(const VeltraneUI::EventItem& edited, SaveDone done);
    // The occurrence a changed repeating event was opened from, when saving it must ask whether the
    // change is for that occurrence, it and the later ones, or the whole series; none: nothing to ask.
    [[nodiscard]] std::optional<VeltraneUI::CivilDate> editScopeDay(const VeltraneUI::EventItem& edited) const;
    // Saves the edit of a repeating event for the chosen part of it (`choice` names the occurrence as
    // a deletion would): the rest of the series keeps its old form, the edited part becomes an event
    // of its own. A failed write or a series gone keeps the editor open, as saveEditedEvent does.
    void saveEditedEvent(const VeltraneUI::EventItem& edited, const VeltraneUI::EventDeletion& choice, SaveDone done);
    void cancelEventEditing();
    // The event editor's lunar repeat: events have none, so the schedule section's reminders page
    // takes over; the other sections keep their pages.
    void switchToLunarReminder();
    // As saveEditedEvent; refused notifications mark every reminder silent and raise savedButSilent.
    void saveReminder(const VeltraneUI::ReminderRule& edited, SaveDone done);
    void cancelReminderEditing();
    // After an import wrote records: with reminders or alerts to ring, makes sure notifications may
    // ring (asking when undecided), then re-plans; with none, only re-plans.
    void afterDataImport();

    // Onboarding is shown until it is finished.
    [[nodiscard]] bool showsOnboarding() const;
    // Onboarding is due and this window puts it up.
    [[nodiscard]] bool presentsOnboarding() const
    {
        return m_onboarding == OnboardingPresentation::presented && showsOnboarding();
    }
    [[nodiscard]] OnboardingArguments onboardingArguments() const;
    void finishOnboarding();
    // The user's appearance choice; none follows the desktop.
    [[nodiscard]] std::optional<VeltraneUI::Appearance> preferredScheme() const;

    // Any sheet of the window is open (onboarding not yet finished among them, when it is presented).
    [[nodiscard]] bool isAnySheetOpen() const;
    // What the menu may do now: every action absent while a sheet is open.
    [[nodiscard]] VeltraneCommandActions commandActions();

    // Starts an account sync pass, or when one runs, one more after it (never two at once).
    void requestSyncPass();
    [[nodiscard]] bool isSyncing() const noexcept { return m_syncRunning; }

signals:
    void stateChanged();
    // The widget snapshot may have changed: 2 seconds after the last change of events, reminders or
    // settings.
    void widgetRefreshRequested();
    // 15 seconds after the last change of a store or setting, and every 15 minutes.
    void cloudSyncRequested();

private:
    void finishSyncPass();

    std::function<ReferenceTime::Seconds()> m_now;
    Platform::Defaults m_standardDefaults;
    std::function<void(std::function<void()>)> m_syncPass;
    OnboardingPresentation m_onboarding;
    ShellServices* m_services;

    // Created in this order; the online service, the system-calendar writer, the account service, the
    // inbox, the system-calendar service, location and export/import take their places as they come.
    SettingsStore* const m_settings;
    NetworkMonitor* const m_network;
    VeltraneUI::HolidayStore* const m_holidays;
    ReminderStore* const m_reminders;
    EventStore* const m_events;
    CityStore* const m_cities;

    const std::unique_ptr<ShellPlanning> m_planning;
    const std::unique_ptr<ShellNavigation> m_navigation;
    const std::unique_ptr<EditingSession> m_editing;
    std::unique_ptr<ShellTimer> m_syncQuiet;
    std::unique_ptr<ShellTimer> m_syncInterval;

    RootState m_state;
    bool m_syncRunning = false;
    bool m_syncQueued = false;
    // shownEvents' list while there are mirrored events: made from the store's list of this change
    // count and this mirror, made again once either differs.
    mutable std::vector<VeltraneUI::EventItem> m_shown;
    mutable std::vector<VeltraneUI::EventItem> m_shownMirror;
    mutable std::optional<std::uint64_t> m_shownChange;
    std::uint64_t m_eventsChange = 0;
    // Counts the changes of the mirror shownEvents() saw.
    mutable std::uint64_t m_mirrorChange = 0;
    // What the pages asked for, newest first, with what it was worked out from.
    struct DensityEntry {
        std::tuple<std::uint64_t, std::uint64_t, VeltraneUI::CivilDate, VeltraneUI::CivilDate> key;
        std::map<VeltraneUI::CivilDate, std::int64_t> counts;
    };
    struct AgendaEntry {
        std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, int, int, VeltraneUI::CivilDate, std::size_t> key;
        VeltraneUI::DayAgendaItem::Page page;
    };
    mutable std::deque<DensityEntry> m_densities;
    // What every page's counts need from the shown events, made again when they change.
    // What counting and listing the shown events needs, made once per change of them.
    [[nodiscard]] const VeltraneUI::EventExpansion::DensityPlan& densityPlan() const;
    mutable std::optional<std::tuple<std::uint64_t, std::uint64_t>> m_densityPlanKey;
    mutable VeltraneUI::EventExpansion::DensityPlan m_densityPlan;
    mutable std::deque<AgendaEntry> m_agendas;
    mutable std::optional<std::tuple<std::uint64_t, std::int64_t, std::string, CalendarCore::CalendarBasis>> m_reminderPlanKey;
    mutable VeltraneUI::ReminderSchedulePlanner::Plan m_reminderPlan;
};

} // namespace Veltrane
