#include "Shell/RootController.h"

#include "Shell/AppLifecycle.h"
#include "Shell/NetworkMonitor.h"
#include "Shell/OnceWhileAlive.h"
#include "Stores/CityStore.h"
#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/RecordFields.h"
#include "Stores/ReminderStore.h"

#include "CalendarGrid/DayDistance.h"
#include "Foundation/LunarLookup.h"
#include "Holidays/HolidayStore.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/ReminderSchedulePlanner.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/SystemTimeZone.h>

#include <QPointer>

#include <algorithm>
#include <memory>

namespace Veltrane {

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::DateComponents;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;

} // namespace

RootController::RootController(RootEnvironment environment, QObject* parent)
    : QObject(parent),
      m_now(environment.now ? std::move(environment.now) : std::function<ReferenceTime::Seconds()>(ReferenceTime::now)),
      m_standardDefaults(environment.standardDefaults ? std::move(*environment.standardDefaults)
                                                      : Platform::Defaults::standard()),
      m_syncPass(std::move(environment.syncPass)),
      m_onboarding(environment.onboarding),
      m_services(environment.services),
      m_settings(new SettingsStore(m_standardDefaults,
                                   environment.device ? std::move(*environment.device) : SettingsStore::Device::current(),
                                   this)),
      m_network(new NetworkMonitor(this)),
      m_holidays(new VeltraneUI::HolidayStore(
          VeltraneUI::HolidayCache(environment.holidayCacheFile ? environment.holidayCacheFile
                                                                : VeltraneUI::HolidayCache::defaultURL()),
          m_standardDefaults, VeltraneUI::HolidayData::bundled(), this)),
      m_reminders(new ReminderStore(false, environment.recordDirectory, this)),
      m_events(new EventStore(false, environment.recordDirectory, this,
                              environment.eventsOnRequest ? EventStore::Loading::onRequest : EventStore::Loading::atOnce)),
      m_cities(new CityStore(false, environment.recordDirectory, m_standardDefaults, this)),
      m_planning(std::make_unique<ShellPlanning>(*this, std::move(environment.notifications),
                                                 std::move(environment.groupDefaults), environment.services)),
      m_navigation(std::make_unique<ShellNavigation>(*this)),
      m_editing(std::make_unique<EditingSession>(*this))
{
    m_state.date = todayCivilDate();

    const ShellTimerFactory timers = environment.timers ? environment.timers : eventLoopTimers(this);
    const auto syncDue = [this] {
        emit cloudSyncRequested();
        requestSyncPass();
    };
    m_syncQuiet = timers(syncQuietMilliseconds, ShellTimer::Repeat::once, syncDue);
    m_syncInterval = timers(syncIntervalMilliseconds, ShellTimer::Repeat::every, syncDue);
    m_syncInterval->start();

    // Restarting a running single-shot timer is the debounce: it fires once, after the last change.
    // Only changes of synced records, or sync being switched on or off, wait for a sync pass; every
    // setting refreshes the widget.
    const auto syncedChanged = [this] {
        m_planning->scheduleWidgetRefresh();
        m_syncQuiet->start();
    };
    const auto settingChanged = [this] { m_planning->scheduleWidgetRefresh(); };
    // First, so that every later slot reads the shown events anew.
    connect(m_events, &EventStore::eventsChanged, this, [this] { ++m_eventsChange; });
    connect(m_events, &EventStore::eventsChanged, this, syncedChanged);
    connect(m_reminders, &ReminderStore::rulesChanged, this, syncedChanged);
    connect(m_settings, &SettingsStore::cloudSyncEnabledChanged, this, syncedChanged);
    for (auto signal : {&SettingsStore::regionCodeChanged, &SettingsStore::prefsChanged,
                        &SettingsStore::themeKeyChanged, &SettingsStore::appIconKeyChanged,
                        &SettingsStore::languageChanged, &SettingsStore::followsSystemLanguageChanged,
                        &SettingsStore::didFinishOnboardingChanged, &SettingsStore::onlineServiceChanged,
                        &SettingsStore::writeSystemCalendarChanged, &SettingsStore::countdownPinsChanged,
                        &SettingsStore::astroAlertsChanged})
        connect(m_settings, signal, this, settingChanged);
}

RootController::~RootController() = default;

void RootController::change(const std::function<void(RootState&)>& edit)
{
    RootState next = m_state;
    edit(next);
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

ReferenceTime::Seconds RootController::now() const
{
    return m_now();
}

CivilDate RootController::todayCivilDate() const
{
    const auto unix = ReferenceTime::unixSeconds(now());
    if (!unix)
        return {2026, 1, 1};
    return VeltraneUI::DayDistance::today(*unix, *currentZone());
}

DateComponents RootController::civilDate() const
{
    return DateComponents::of(todayCivilDate());
}

CalendarCore::CalendarBasis RootController::calendarBasis() const
{
    return VeltraneUI::calendarBasis(m_settings->region());
}

std::optional<CalendarCore::Almanac::Day> RootController::selectedAlmanacDay() const
{
    try {
        return CalendarCore::Almanac::day(m_state.date, CalendarCore::PostingRules::TriggerKey::semantic);
    } catch (const CalendarCore::CalendarCoreError&) {
        return std::nullopt;
    }
}

std::vector<VeltraneUI::Countdown::Target> RootController::countdownTargets() const
{
    std::set<QUuid> pinned;
    for (const std::string& text : m_settings->countdownPins())
        if (const auto id = VeltraneUI::DeepLink::parseUuid(text))
            pinned.insert(*id);
    return VeltraneUI::Countdown::targets(pinned, m_reminders->rules(), m_events->events(), todayCivilDate(),
                                          VeltraneUI::LunarLookup::shared(calendarBasis()));
}

std::vector<VeltraneUI::Countdown::Line> RootController::countdownLines() const
{
    const CivilDate today = todayCivilDate();
    std::vector<VeltraneUI::Countdown::Target> targets = countdownTargets();
    if (m_settings->prefs().showTermCountdown) {
        const auto term = VeltraneUI::Countdown::nextSolarTerm(VeltraneUI::EventAlerts::addingDays(1, today),
                                                               m_settings->language(), calendarBasis());
        if (term)
            targets.push_back(*term);
    }
    return VeltraneUI::Countdown::lines(targets, today, VeltraneUI::Countdown::todayLimit);
}

void RootController::setCountdownPinned(const QUuid& id, bool pinned)
{
    std::set<std::string> pins = m_settings->countdownPins();
    const std::string text = RecordFields::uuidText(id);
    if (pinned)
        pins.insert(text);
    else
        pins.erase(text);
    m_settings->setCountdownPins(pins);
}

void RootController::editEvent(const QUuid& id)
{
    editEvent(id, std::nullopt);
}

const std::vector<EventItem>& RootController::shownEvents() const
{
    std::vector<EventItem> mirrored = m_services ? m_services->mirroredEvents() : std::vector<EventItem>{};
    if (mirrored != m_shownMirror) {
        m_shownMirror = std::move(mirrored);
        m_shownChange.reset();
        ++m_mirrorChange;
    }
    if (m_shownMirror.empty())
        return m_events->events();
    if (m_shownChange != m_eventsChange) {
        m_shown = m_events->events();
        m_shown.insert(m_shown.end(), m_shownMirror.begin(), m_shownMirror.end());
        m_shownChange = m_eventsChange;
    }
    return m_shown;
}

namespace {

// Pages a window may flip through and still find what it worked out for them.
constexpr std::size_t keptPages = 48;

// The entry of `key` moved to the front, or a new one made there by `make`; the oldest beyond
// `keptPages` go.
template <class Entry, class Key, class Make>
Entry& keptEntry(std::deque<Entry>& entries, const Key& key, Make make)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.key == key; });
    if (found != entries.end()) {
        if (found != entries.begin())
            std::rotate(entries.begin(), found, std::next(found));
        return entries.front();
    }
    entries.push_front({key, make()});
    if (entries.size() > keptPages)
        entries.pop_back();
    return entries.front();
}

} // namespace

std::map<CivilDate, std::int64_t> RootController::eventDensity(const CivilDate& from, const CivilDate& through) const
{
    const std::vector<EventItem>& events = shownEvents();
    return keptEntry(m_densities, std::tuple(m_events->revision(), m_mirrorChange, from, through), [&] {
               return VeltraneUI::EventExpansion::density(densityPlan(), events, from, through);
           }).counts;
}

const VeltraneUI::EventExpansion::DensityPlan& RootController::densityPlan() const
{
    const auto key = std::tuple(m_events->revision(), m_mirrorChange);
    if (m_densityPlanKey != key) {
        m_densityPlan = VeltraneUI::EventExpansion::DensityPlan(shownEvents());
        m_densityPlanKey = key;
    }
    return m_densityPlan;
}

const VeltraneUI::ReminderSchedulePlanner::Plan& RootController::reminderPlan() const
{
    const std::int64_t seconds = ReferenceTime::unixSeconds(now()).value_or(0);
    const std::shared_ptr<const CalendarCore::TimeZone> zone = currentZone();
    const CalendarCore::CalendarBasis basis = calendarBasis();
    // Named from the zone the plan is made in, as currentZoneID names it.
    const auto* system = dynamic_cast<const CalendarCore::SystemTimeZone*>(zone.get());
    auto key = std::tuple(m_reminders->revision(), seconds, system ? std::string(system->name()) : std::string("UTC"), basis);
    if (m_reminderPlanKey != key) {
        m_reminderPlan = VeltraneUI::ReminderSchedulePlanner::plan(m_reminders->rules(), seconds, *zone,
                                                                   VeltraneUI::LunarLookup::shared(basis), true);
        m_reminderPlanKey = std::move(key);
    }
    return m_reminderPlan;
}

VeltraneUI::DayAgendaItem::Page RootController::dayAgenda(const CivilDate& day, VeltraneUI::Language language,
                                                                 std::size_t limit) const
{
    const std::vector<EventItem>& events = shownEvents();
    const CalendarCore::CalendarBasis basis = calendarBasis();
    const auto key = std::tuple(m_events->revision(), m_mirrorChange, m_reminders->revision(), static_cast<int>(basis),
                                static_cast<int>(language), day, limit);
    return keptEntry(m_agendas, key, [&] {
               return VeltraneUI::DayAgendaItem::firstItems(day, events, m_reminders->rules(),
                                                            VeltraneUI::LunarLookup::shared(basis), language, limit,
                                                            &densityPlan());
           }).page;
}

ReminderListContent RootController::reminderListContent(const CivilDate& today) const
{
    VeltraneUI::LunarLookup& lookup = VeltraneUI::LunarLookup::shared(calendarBasis());
    const auto& rules = m_reminders->rules();
    const VeltraneUI::ReminderSchedulePlanner::Plan& plan = reminderPlan();
    ReminderListContent content{.rows = {},
                                .didTrim = plan.didTrim(),
                                .notificationsDenied = notificationsDenied(),
                                .loadFailed = m_reminders->loadFailed()};
    content.rows = VeltraneUI::ReminderListModel::rows(rules, {.plan = plan,
                                                               .notificationsDenied = content.notificationsDenied,
                                                               .language = m_settings->language(),
                                                               .lookup = lookup,
                                                               .today = today});
    return content;
}

ScheduleContent RootController::scheduleContent() const
{
    return scheduleContent(todayCivilDate());
}

ScheduleContent RootController::scheduleContent(const CivilDate& today) const
{
    const ReminderListContent reminders = reminderListContent(today);
    const std::vector<EventItem>& events = shownEvents();
    ScheduleContent content;
    content.filter = m_state.scheduleFilter;
    content.today = today;
    content.loadFailed = m_events->loadFailed();
    content.calendarState = m_services ? m_services->calendarAccessState() : VeltraneUI::CalendarAccess::State::notDetermined;
    content.showsImportCard = content.calendarState == VeltraneUI::CalendarAccess::State::notDetermined
                              && !m_state.importCardDismissed;
    content.sections = VeltraneUI::ScheduleListModel::sections(events, reminders.rows,
                                                               {.filter = content.filter,
                                                                .language = m_settings->language(),
                                                                .lookup = VeltraneUI::LunarLookup::shared(calendarBasis()),
                                                                .today = today,
                                                                .shownDay = m_state.scheduleDay});
    content.shownDay = m_state.scheduleDay;
    content.shownDayAsks = m_state.scheduleDayAsks;
    return content;
}

bool RootController::showsOnboarding() const
{
    return !m_settings->didFinishOnboarding();
}

OnboardingArguments RootController::onboardingArguments() const
{
    return {m_settings->regionCode(), m_settings->language(), m_settings->regionSource(),
            m_settings->languageIsSystemDerived()};
}

void RootController::finishOnboarding()
{
    m_settings->finishOnboarding();
}

std::optional<VeltraneUI::Appearance> RootController::preferredScheme() const
{
    switch (m_settings->prefs().appearanceMode) {
    case VeltraneUI::AppPreferences::AppearanceMode::system: return std::nullopt;
    case VeltraneUI::AppPreferences::AppearanceMode::light: return VeltraneUI::Appearance::light;
    case VeltraneUI::AppPreferences::AppearanceMode::dark: return VeltraneUI::Appearance::dark;
    }
    return std::nullopt;
}

bool RootController::isAnySheetOpen() const
{
    const RootState& s = m_state;
    return s.showJump || s.editingEvent || s.editing || s.showingExport || s.showingImport || s.showingIntroTour
           || s.pickingFile || s.cityPicker
           || (m_onboarding == OnboardingPresentation::presented && showsOnboarding());
}

VeltraneCommandActions RootController::commandActions()
{
    VeltraneCommandActions actions;
    actions.language = m_settings->language();
    if (isAnySheetOpen())
        return actions;
    // Each action acts on the state when it runs, not on the state it was built in.
    const auto bind = [guard = QPointer<RootController>(this)](auto&& act) {
        return [guard, act] {
            if (guard)
                act(*guard);
        };
    };
    actions.today = bind([](RootController& root) { root.showToday(); });
    actions.previousDay = bind([](RootController& root) { root.showDayInCalendar(-1); });
    actions.nextDay = bind([](RootController& root) { root.showDayInCalendar(1); });
    actions.jump = bind([](RootController& root) { root.change([](RootState& s) { s.showJump = true; }); });
    actions.search = bind([](RootController& root) { root.push(Push::page(Push::Page::search)); });
    // An unreadable events file takes no new event: every save would fail.
    if (!m_events->loadFailed())
        actions.newEvent = bind([](RootController& root) { root.newEventForSelectedDay(); });
    actions.exportData = bind([](RootController& root) { root.change([](RootState& s) { s.showingExport = true; }); });
    actions.importData = bind([](RootController& root) { root.change([](RootState& s) { s.showingImport = true; }); });
    // The settings index is the root of the More section.
    actions.settings = bind([](RootController& root) {
        root.change([](RootState& s) {
            s.tab = RootTab::more;
            s.paths[RootTab::more].clear();
        });
    });
    return actions;
}

void RootController::requestSyncPass()
{
    if (!m_syncPass)
        return;
    if (m_syncRunning) {
        m_syncQueued = true;
        return;
    }
    m_syncRunning = true;
    m_syncPass(onceWhileAlive(this, [this] { finishSyncPass(); }));
}

void RootController::finishSyncPass()
{
    m_syncRunning = false;
    if (std::exchange(m_syncQueued, false))
        requestSyncPass();
}

// Navigation, the editing session and planning do the work; these keep the controller's API.

void RootController::push(const Push& destination) { m_navigation->push(destination); }
void RootController::replaceTopPush(const Push& destination) { m_navigation->replaceTopPush(destination); }
void RootController::popPush() { m_navigation->popPush(); }
bool RootController::selectDate(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return m_navigation->selectDate(year, month, day);
}
void RootController::shiftSelectedDay(std::int64_t days) { m_navigation->shiftSelectedDay(days); }
void RootController::showDayInCalendar(std::int64_t days) { m_navigation->showDayInCalendar(days); }
void RootController::showDayInSchedule(const CivilDate& day) { m_navigation->showDayInSchedule(day); }
bool RootController::handleDayKeyPress(std::int64_t days) { return m_navigation->handleDayKeyPress(days); }
void RootController::shiftPeriod(std::int64_t periods) { m_navigation->shiftPeriod(periods); }
void RootController::showToday() { m_navigation->showToday(); }
bool RootController::landJump(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return m_navigation->landJump(year, month, day);
}
void RootController::showFoundDay(const CivilDate& day) { m_navigation->showFoundDay(day); }
RootController::LinkRouting RootController::openDeepLink(const VeltraneUI::DeepLink& link)
{
    // A link may name an event: the events are read now when the window has not read them yet.
    if (!m_events->isLoaded())
        m_events->reload();
    return m_navigation->openDeepLink(link);
}
bool RootController::openURL(std::string_view url) { return m_navigation->openURL(url); }
void RootController::discardChangesAndContinue() { m_navigation->discardChangesAndContinue(); }
void RootController::keepEditing() { m_navigation->keepEditing(); }
void RootController::openAgendaEvent(const QUuid& id, const CivilDate& day) { m_navigation->openAgendaEvent(id, day); }
void RootController::selectScheduleRow(std::string_view rowID) { m_navigation->selectScheduleRow(rowID); }

void RootController::openAgendaReminder(const QUuid& id) { m_editing->openAgendaReminder(id); }
void RootController::deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done)
{
    m_editing->deleteEvent(id, deletion, std::move(done));
}
void RootController::deleteEventAndGoBack(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done)
{
    m_editing->deleteEventAndGoBack(id, deletion, std::move(done));
}
EventItem RootController::newEventDraft(const CivilDate& day, std::int64_t startMinutes)
{
    return EditingSession::newEventDraft(day, startMinutes);
}
void RootController::newEventForSelectedDay() { m_editing->newEventForSelectedDay(); }
void RootController::newEventOnDay(const CivilDate& day, std::int64_t startMinutes)
{
    m_editing->newEventOnDay(day, startMinutes);
}
void RootController::newEventForToday() { m_editing->newEventForToday(); }
void RootController::newReminderDraft() { m_editing->newReminderDraft(); }
void RootController::deleteReminder(const QUuid& id) { m_editing->deleteReminder(id); }
void RootController::editScheduleRow(std::string_view rowID) { m_editing->editScheduleRow(rowID); }
void RootController::editEvent(const QUuid& id, const std::optional<CivilDate>& occurrence)
{
    m_editing->editEvent(id, occurrence);
}
void RootController::deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion)
{
    m_editing->deleteScheduleRow(rowID, deletion);
}
void RootController::openEventEditor(const EventItem& event) { m_editing->openEventEditor(event); }
void RootController::openReminderEditor(const ReminderRule& rule) { m_editing->openReminderEditor(rule); }
void RootController::setEditorHasUnsavedChanges(bool unsaved) { m_editing->setEditorHasUnsavedChanges(unsaved); }
EventEditorArguments RootController::eventEditorArguments(const EventItem& event)
{
    return m_editing->eventEditorArguments(event);
}
ReminderEditorArguments RootController::reminderEditorArguments(const ReminderRule& rule)
{
    return m_editing->reminderEditorArguments(rule);
}
void RootController::saveEditedEvent(const EventItem& edited, SaveDone done)
{
    m_editing->saveEditedEvent(edited, std::move(done));
}
std::optional<CivilDate> RootController::editScopeDay(const EventItem& edited) const
{
    return m_editing->editScopeDay(edited);
}
void RootController::saveEditedEvent(const EventItem& edited, const VeltraneUI::EventDeletion& choice, SaveDone done)
{
    m_editing->saveEditedEvent(edited, choice, std::move(done));
}
void RootController::cancelEventEditing() { m_editing->cancelEventEditing(); }
void RootController::switchToLunarReminder() { m_editing->switchToLunarReminder(); }
void RootController::saveReminder(const ReminderRule& edited, SaveDone done)
{
    m_editing->saveReminder(edited, std::move(done));
}
void RootController::cancelReminderEditing() { m_editing->cancelReminderEditing(); }

void RootController::rescheduleNotifications(const CivilDate& today, std::function<void()> finished)
{
    m_planning->rescheduleNotifications(today, std::move(finished));
}
VeltraneUI::WidgetSnapshot RootController::widgetSnapshot() const { return m_planning->widgetSnapshot(); }
WidgetBridge::Publication RootController::publishWidgetSnapshot() { return m_planning->publishWidgetSnapshot(); }
bool RootController::notificationsDenied() const { return m_planning->notificationsDenied(); }
bool RootController::notificationServiceMissing() const { return m_services && m_services->notificationServiceMissing(); }
VeltraneUI::NotificationPermissionState RootController::notificationPermission() const
{
    return m_planning->notificationPermission();
}
void RootController::askNotificationPermission(std::function<void()> answered)
{
    m_planning->askNotificationPermission(std::move(answered));
}
void RootController::allowNotificationsAgain(std::function<void()> answered)
{
    m_planning->allowNotificationsAgain(std::move(answered));
}
void RootController::afterDataImport() { m_planning->afterDataImport(); }

} // namespace Veltrane
