#include "Shell/RootController.h"

#include "Shell/AppLifecycle.h"
#include "Shell/NetworkMonitor.h"
#include "Stores/CityStore.h"
#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/RecordFields.h"
#include "Stores/ReminderStore.h"

#include "CalendarGrid/CalendarPaging.h"
#include "CalendarGrid/DayDistance.h"
#include "Editing/ScheduleListCopy.h"
#include "Foundation/JumpLanding.h"
#include "Foundation/LunarLookup.h"
#include "Holidays/HolidayStore.h"
#include "Schedule/ReminderSchedulePlanner.h"

#include <CalendarCore/CalendarCoreError.h>

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace Veltrane {

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::DateComponents;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;

// A day of the supported years that exists, from components that may lack any part.
std::optional<CivilDate> supportedDay(const std::optional<DateComponents>& components)
{
    if (!components || !components->year || !components->month || !components->day)
        return std::nullopt;
    return VeltraneUI::JumpLanding::selection(*components->year, *components->month, *components->day);
}

// A completion that runs at most once and not at all once the controller is gone: services call
// back whenever they like.
std::function<void()> onceWhileAlive(QObject* owner, std::function<void()> then)
{
    auto called = std::make_shared<bool>(false);
    return [guard = QPointer<QObject>(owner), called, then = std::move(then)] {
        if (*called || !guard)
            return;
        *called = true;
        then();
    };
}

} // namespace

RootController::RootController(RootEnvironment environment, QObject* parent)
    : QObject(parent),
      m_now(environment.now ? std::move(environment.now) : std::function<ReferenceTime::Seconds()>(ReferenceTime::now)),
      m_standardDefaults(environment.standardDefaults ? std::move(*environment.standardDefaults)
                                                      : Platform::Defaults::standard()),
      m_groupDefaults(std::move(environment.groupDefaults)),
      m_notifications(std::move(environment.notifications)),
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
      m_widgetRefresh(new QTimer(this)),
      m_jumpPulse(new QTimer(this))
{
    m_state.date = todayCivilDate();

    // Precise: a coarse timer may fire up to 5 % early, and these times are promised.
    for (QTimer* timer : {m_widgetRefresh, m_jumpPulse})
        timer->setTimerType(Qt::PreciseTimer);
    m_widgetRefresh->setSingleShot(true);
    m_widgetRefresh->setInterval(widgetRefreshDelayMilliseconds);
    connect(m_widgetRefresh, &QTimer::timeout, this, [this] {
        emit widgetRefreshRequested();
        publishWidgetSnapshot();
    });

    m_jumpPulse->setSingleShot(true);
    m_jumpPulse->setInterval(jumpPulseMilliseconds);
    connect(m_jumpPulse, &QTimer::timeout, this, [this] { change([](RootState& s) { s.jumpPulse.reset(); }); });

    const ShellTimerFactory timers = environment.timers ? environment.timers : eventLoopTimers(this);
    const auto syncDue = [this] {
        emit cloudSyncRequested();
        requestSyncPass();
    };
    m_syncQuiet = timers(syncQuietMilliseconds, ShellTimer::Repeat::once, syncDue);
    m_syncInterval = timers(syncIntervalMilliseconds, ShellTimer::Repeat::every, syncDue);
    m_syncInterval->start();

    // Restarting a running single-shot timer is the debounce: it fires once, after the last change.
    const auto contentChanged = [this] {
        m_widgetRefresh->start();
        m_syncQuiet->start();
    };
    // First, so that every later slot reads the shown events anew.
    connect(m_events, &EventStore::eventsChanged, this, [this] { ++m_eventsChange; });
    connect(m_events, &EventStore::eventsChanged, this, contentChanged);
    connect(m_reminders, &ReminderStore::rulesChanged, this, contentChanged);
    for (auto signal : {&SettingsStore::regionCodeChanged, &SettingsStore::prefsChanged,
                        &SettingsStore::themeKeyChanged, &SettingsStore::appIconKeyChanged,
                        &SettingsStore::languageChanged, &SettingsStore::followsSystemLanguageChanged,
                        &SettingsStore::didFinishOnboardingChanged, &SettingsStore::onlineServiceChanged,
                        &SettingsStore::cloudSyncEnabledChanged, &SettingsStore::writeSystemCalendarChanged,
                        &SettingsStore::countdownPinsChanged, &SettingsStore::astroAlertsChanged})
        connect(m_settings, signal, this, contentChanged);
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

void RootController::push(const Push& destination)
{
    change([&](RootState& s) {
        std::vector<Push>& stack = s.paths[s.tab];
        if (stack.empty() || !(stack.back() == destination))
            stack.push_back(destination);
    });
}

void RootController::replaceTopPush(const Push& destination)
{
    change([&](RootState& s) {
        std::vector<Push>& stack = s.paths[s.tab];
        if (!stack.empty())
            stack.pop_back();
        stack.push_back(destination);
    });
}

void RootController::popPush()
{
    change([](RootState& s) {
        const auto found = s.paths.find(s.tab);
        if (found != s.paths.end() && !found->second.empty())
            found->second.pop_back();
    });
}

bool RootController::selectDate(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const auto date = VeltraneUI::JumpLanding::selection(year, month, day);
    if (!date)
        return false;
    change([&](RootState& s) { s.date = *date; });
    return true;
}

std::optional<CivilDate> RootController::dayPaneDay() const
{
    if (const auto selected = supportedDay(m_state.selected))
        return selected;
    return VeltraneUI::JumpLanding::selection(m_state.date.year, m_state.date.month, m_state.date.day);
}

void RootController::shiftSelectedDay(std::int64_t days)
{
    const auto from = dayPaneDay();
    if (!from)
        return;
    const auto moved = CivilDate::shifted(from->year, from->month, from->day, days);
    if (!moved || !VeltraneUI::CalendarPaging::contains(*moved))
        return;
    change([&](RootState& s) {
        s.date = *moved;
        s.selected = DateComponents::of(*moved);
    });
}

void RootController::showDayInCalendar(std::int64_t days)
{
    change([](RootState& s) {
        s.tab = RootTab::calendar;
        s.paths[RootTab::calendar].clear();
    });
    shiftSelectedDay(days);
}

bool RootController::handleDayKeyPress(std::int64_t days)
{
    shiftSelectedDay(days);
    return true;
}

void RootController::shiftPeriod(std::int64_t periods)
{
    const auto moved = VeltraneUI::CalendarPaging::shifted(m_state.date, pagingMode(m_state.calendarViewMode), periods);
    if (moved)
        selectDate(moved->year, moved->month, moved->day);
}

void RootController::showToday()
{
    const CivilDate today = todayCivilDate();
    change([&](RootState& s) {
        s.date = today;
        s.selected = DateComponents::of(today);
    });
}

RootController::LinkRouting RootController::openDeepLink(const VeltraneUI::DeepLink& link)
{
    // A link may name an event: the events are read now when the window has not read them yet.
    if (!m_events->isLoaded())
        m_events->reload();
    if ((m_state.editingEvent || m_state.editing) && m_state.editorHasUnsavedChanges) {
        m_pendingLink = link;
        change([](RootState& s) { s.discardChangesAsked = true; });
        return LinkRouting::waitingForEditor;
    }
    m_pendingLink.reset();
    routeLink(link);
    return LinkRouting::routed;
}

void RootController::routeLink(const VeltraneUI::DeepLink& link)
{
    change([&](RootState& s) {
        s.editing.reset();
        s.editingEvent.reset();
        s.editorHasUnsavedChanges = false;
        s.discardChangesAsked = false;
        if (const auto* event = std::get_if<VeltraneUI::DeepLink::Event>(&link.target)) {
            s.tab = RootTab::schedule;
            s.paths[RootTab::schedule] = {Push::eventDetail(event->id, event->occurrence)};
            return;
        }
        const CivilDate& date = std::get<VeltraneUI::DeepLink::Day>(link.target).date;
        s.tab = RootTab::calendar;
        s.paths[RootTab::calendar].clear();
        // The day is shown and selected, as a landed jump is; a day outside the range changes neither.
        if (const auto day = VeltraneUI::JumpLanding::selection(date.year, date.month, date.day)) {
            s.date = *day;
            s.selected = DateComponents::of(*day);
        }
    });
}

bool RootController::openURL(std::string_view url)
{
    const auto link = VeltraneUI::DeepLink::parse(url);
    if (!link)
        return false;
    // Routed on a later turn of the event loop, after the request that brought the URL is handled.
    QMetaObject::invokeMethod(this, [this, link = *link] { openDeepLink(link); }, Qt::QueuedConnection);
    return true;
}

void RootController::discardChangesAndContinue()
{
    if (auto link = std::exchange(m_pendingLink, std::nullopt))
        routeLink(*link);
    else
        closeEditors();
}

void RootController::keepEditing()
{
    m_pendingLink.reset();
    change([](RootState& s) { s.discardChangesAsked = false; });
}

void RootController::closeEditors()
{
    m_editOccurrence.reset();
    change([](RootState& s) {
        s.editing.reset();
        s.editingEvent.reset();
        s.editorHasUnsavedChanges = false;
        s.discardChangesAsked = false;
    });
}

void RootController::routePendingLink()
{
    if (auto link = std::exchange(m_pendingLink, std::nullopt))
        routeLink(*link);
}

void RootController::openAgendaEvent(const QUuid& id, const CivilDate& day)
{
    push(Push::eventDetail(id, day));
}

void RootController::openAgendaReminder(const QUuid& id)
{
    const auto& rules = m_reminders->rules();
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const ReminderRule& rule) { return rule.id == id; });
    change([&](RootState& s) {
        s.editing = found != rules.end() ? std::optional<ReminderRule>(*found) : std::nullopt;
        s.editorHasUnsavedChanges = false;
    });
}

std::optional<CalendarCore::Almanac::Day> RootController::selectedAlmanacDay() const
{
    try {
        return CalendarCore::Almanac::day(m_state.date, CalendarCore::PostingRules::TriggerKey::semantic);
    } catch (const CalendarCore::CalendarCoreError&) {
        return std::nullopt;
    }
}

RootController::DeletionOutcome RootController::deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion)
{
    const auto& events = m_events->events();
    const auto found = std::find_if(events.begin(), events.end(), [&](const EventItem& event) { return event.id == id; });
    if (found == events.end())
        return DeletionOutcome::notFound;
    const std::optional<EventItem> remaining = found->applying(deletion);
    DeletionOutcome outcome = DeletionOutcome::writeFailed;
    if (remaining) {
        if (m_events->save(*remaining, now()))
            outcome = DeletionOutcome::changed;
    } else {
        const EventStore::Change removal = RecordRemoval{id};
        if (m_events->apply({&removal, 1}, now()).front())
            outcome = DeletionOutcome::removed;
    }
    if (outcome == DeletionOutcome::writeFailed)
        change([](RootState& s) { s.eventWriteFailed = true; });
    // Re-planned after the caller is done, whatever the write did: a failed write changed nothing, so
    // the plan comes out as it was.
    QMetaObject::invokeMethod(this, [this] { rescheduleNotifications(todayCivilDate()); }, Qt::QueuedConnection);
    return outcome;
}

RootController::DeletionOutcome RootController::deleteEventAndGoBack(const QUuid& id,
                                                                     const VeltraneUI::EventDeletion& deletion)
{
    const DeletionOutcome outcome = deleteEvent(id, deletion);
    if (outcome != DeletionOutcome::writeFailed)
        popPush();
    return outcome;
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

bool RootController::isCountdownPinned(const QUuid& id) const
{
    return m_settings->countdownPins().contains(RecordFields::uuidText(id));
}

std::function<void(bool)> RootController::countdownPinAction(const QUuid& id)
{
    return [guard = QPointer<RootController>(this), id](bool pinned) {
        if (guard)
            guard->setCountdownPinned(id, pinned);
    };
}

void RootController::rescheduleNotifications(const CivilDate& today, std::function<void()> finished)
{
    m_replans.push_back({today, std::move(finished)});
    if (m_replans.size() == 1)
        runReplanStep(0);
}

void RootController::runReplanStep(int step)
{
    if (m_replans.empty())
        return;
    const CivilDate today = m_replans.front().today;
    const auto next = onceWhileAlive(this, [this, step] { runReplanStep(step + 1); });
    const VeltraneUI::AppPreferences& prefs = m_settings->prefs();
    if (!m_notifications || step > 3) {
        std::function<void()> finished = std::move(m_replans.front().finished);
        m_replans.pop_front();
        if (finished)
            finished();
        if (!m_replans.empty())
            runReplanStep(0);
        return;
    }
    switch (step) {
    case 0:
        m_notifications->planReminders({m_reminders->rules(), today, calendarBasis(), prefs.reminderNotificationsEnabled,
                                        m_settings->language()},
                                       next);
        break;
    case 1:
        m_notifications->planAstroAlerts(
            {m_settings->astroAlerts(), today, currentZoneID(), m_settings->language(), prefs.defaultTriggerTimeMinutes},
            next);
        break;
    case 2:
        m_notifications->planSolarTermAlerts({prefs.solarTermNotificationsEnabled, today, calendarBasis(),
                                              m_settings->language(), prefs.defaultTriggerTimeMinutes},
                                             next);
        break;
    default:
        m_notifications->planEventAlerts(
            {m_events->events(), now(), prefs.defaultTriggerTimeMinutes, m_settings->language()}, next);
        break;
    }
}

VeltraneUI::WidgetSnapshot RootController::widgetSnapshot() const
{
    return VeltraneUI::WidgetSnapshot::make(
        m_settings->language(), m_settings->region(), m_settings->themeKey(), currentZoneID(), countdownTargets(),
        m_settings->prefs().showTermCountdown, WidgetBridge::upcomingEvents(m_events->events(), todayCivilDate()),
        now());
}

WidgetBridge::Publication RootController::publishWidgetSnapshot()
{
    return WidgetBridge::publish(widgetSnapshot(), m_groupDefaults
                                                       ? m_groupDefaults
                                                       : Platform::Defaults::suite(VeltraneUI::WidgetSnapshot::appGroup));
}

bool RootController::landJump(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const auto date = VeltraneUI::JumpLanding::selection(year, month, day);
    if (!date)
        return false;
    change([&](RootState& s) {
        s.date = *date;
        s.selected = DateComponents::of(*date);
        s.jumpPulse = DateComponents::of(*date);
    });
    // One timer for every jump: a newer jump restarts it, so an older one never clears a newer highlight.
    m_jumpPulse->start();
    return true;
}

void RootController::openEventEditor(const EventItem& event)
{
    m_editOccurrence.reset();
    change([&](RootState& s) {
        s.editingEvent = event;
        s.editorHasUnsavedChanges = false;
    });
}

void RootController::openReminderEditor(const ReminderRule& rule)
{
    change([&](RootState& s) {
        s.editing = rule;
        s.editorHasUnsavedChanges = false;
    });
}

void RootController::setEditorHasUnsavedChanges(bool unsaved)
{
    change([&](RootState& s) { s.editorHasUnsavedChanges = unsaved && (s.editingEvent || s.editing); });
}

EventEditorArguments RootController::eventEditorArguments(const EventItem& event)
{
    const auto& events = m_events->events();
    const bool stored = std::any_of(events.begin(), events.end(), [&](const EventItem& e) { return e.id == event.id; });
    return {.event = event,
            .isEditing = stored,
            .policy = m_settings->policy(),
            .basis = calendarBasis(),
            .countdownPinned = isCountdownPinned(event.id),
            .onCountdownPin = countdownPinAction(event.id)};
}

ReminderEditorArguments RootController::reminderEditorArguments(const ReminderRule& rule)
{
    const auto& rules = m_reminders->rules();
    const bool stored = std::any_of(rules.begin(), rules.end(), [&](const ReminderRule& r) { return r.id == rule.id; });
    return {.rule = rule,
            .isEditing = stored,
            .policy = m_settings->policy(),
            .today = todayCivilDate(),
            .basis = calendarBasis(),
            .countdownPinned = isCountdownPinned(rule.id),
            .onCountdownPin = countdownPinAction(rule.id)};
}

bool RootController::saveEditedEvent(const EventItem& event)
{
    if (!m_events->save(event, now()))
        return false;   // the editor stays open over its own save-failure notice
    closeEditors();
    // Not awaited: the editor closes at once, the permission question and the re-plan follow.
    QMetaObject::invokeMethod(this, [this, event] { afterEventSaved(event); }, Qt::QueuedConnection);
    routePendingLink();
    return true;
}

void RootController::afterEventSaved(const EventItem& event)
{
    const auto replan = [this] { rescheduleNotifications(todayCivilDate()); };
    if (!event.alarmOffsetMinutes || !m_services) {
        replan();
        return;
    }
    settlePermission([this, replan](bool denied) {
        if (denied)
            change([this](RootState& s) {
                s.calendarNotice = std::string(VeltraneUI::ScheduleCopy::savedEventButSilent(m_settings->language()));
            });
        replan();
    });
}

void RootController::settlePermission(std::function<void(bool denied)> then)
{
    m_services->refreshAuthorization(onceWhileAlive(this, [this, then] {
        if (!m_services->notificationsUndecided()) {
            then(notificationsDenied());
            return;
        }
        m_services->requestAuthorization(onceWhileAlive(this, [this, then] { then(notificationsDenied()); }));
    }));
}

bool RootController::notificationsDenied() const
{
    return m_services && !m_services->notificationsAuthorized() && !m_services->notificationsUndecided();
}

VeltraneUI::NotificationPermissionState RootController::notificationPermission() const
{
    using State = VeltraneUI::NotificationPermissionState;
    if (!m_services || m_services->notificationsUndecided())
        return State::notDetermined;
    return m_services->notificationsAuthorized() ? State::authorized : State::denied;
}

void RootController::askNotificationPermission(std::function<void()> answered)
{
    const auto then = onceWhileAlive(this, [this, answered = std::move(answered)] {
        rescheduleNotifications(todayCivilDate());
        if (answered)
            answered();
    });
    if (!m_services) {
        then();
        return;
    }
    settlePermission([then](bool) { then(); });
}

void RootController::cancelEventEditing()
{
    closeEditors();
    routePendingLink();
}

void RootController::switchToLunarReminder()
{
    closeEditors();
    change([](RootState& s) {
        s.tab = RootTab::schedule;
        s.paths[RootTab::schedule] = {Push::page(Push::Page::reminders)};
    });
    routePendingLink();
}

bool RootController::saveReminder(const ReminderRule& rule)
{
    if (!m_reminders->save(rule, now()))
        return false;
    closeEditors();
    QMetaObject::invokeMethod(this, [this] { afterReminderSaved(); }, Qt::QueuedConnection);
    routePendingLink();
    return true;
}

void RootController::afterReminderSaved()
{
    const auto replan = [this] { rescheduleNotifications(todayCivilDate()); };
    if (!m_services) {
        replan();
        return;
    }
    settlePermission([this, replan](bool denied) {
        if (denied) {
            // Every reminder, not only this one: none of them can ring.
            m_reminders->silenceAll();
            change([](RootState& s) { s.savedButSilent = true; });
        }
        replan();
    });
}

void RootController::afterDataImport()
{
    const auto replan = [this] { rescheduleNotifications(todayCivilDate()); };
    const bool anyAlert = std::ranges::any_of(m_events->events(), [](const EventItem& e) { return e.alarmOffsetMinutes.has_value(); });
    if (!m_services || (m_reminders->rules().empty() && !anyAlert)) {
        replan();
        return;
    }
    settlePermission([replan](bool) { replan(); });
}

void RootController::cancelReminderEditing()
{
    closeEditors();
    routePendingLink();
}

EventItem RootController::newEventDraft(const CivilDate& day, std::int64_t startMinutes)
{
    const std::int64_t start = std::clamp<std::int64_t>(startMinutes, 0, 1439);
    EventItem draft;
    draft.id = QUuid::createUuid();
    draft.source = EventItem::Source::local;
    draft.isAllDay = false;
    draft.start = draft.end = day;
    draft.startMinutes = start;
    draft.endMinutes = std::min<std::int64_t>(start + 60, 1439);
    draft.timeZoneID = currentZoneID();
    draft.recurrence = EventItem::Recurrence::none;
    draft.alarmOffsetMinutes = 15;
    draft.category = EventItem::Category::personal;
    return draft;
}

void RootController::newEventForSelectedDay()
{
    openEventEditor(newEventDraft(dayPaneDay().value_or(todayCivilDate()), 9 * 60));
}

void RootController::newEventOnDay(const CivilDate& day, std::int64_t startMinutes)
{
    openEventEditor(newEventDraft(day, startMinutes));
}

void RootController::newEventForToday()
{
    openEventEditor(newEventDraft(todayCivilDate(), 9 * 60));
}

void RootController::newReminderDraft()
{
    const VeltraneUI::AppPreferences& prefs = m_settings->prefs();
    ReminderRule draft;
    draft.id = QUuid::createUuid();
    draft.kind = VeltraneUI::ReminderKind::lunarRecurring;
    draft.usesLunarCalendar = true;
    draft.lunarMonth = 7;
    draft.lunarDay = 11;
    draft.isLeapMonth = false;
    draft.leapFallback = VeltraneUI::LeapFallback::sameDayInNormalMonth;
    draft.shortMonthFallback = VeltraneUI::ShortMonthFallback::lastDayOfMonth;
    draft.leadDays = prefs.defaultLeadDays;
    draft.triggerTimeMinutes = prefs.defaultTriggerTimeMinutes;
    draft.isEnabled = true;
    openReminderEditor(draft);
}

void RootController::deleteReminder(const QUuid& id)
{
    m_reminders->remove(id);
    // The day is read when the task runs: a page left open overnight re-plans from the new day.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            const auto replan = onceWhileAlive(this, [this] { rescheduleNotifications(todayCivilDate()); });
            if (m_notifications)
                m_notifications->cancelReminder(id, replan);
            else
                replan();
        },
        Qt::QueuedConnection);
}

void RootController::allowNotificationsAgain(std::function<void()> answered)
{
    const auto then = onceWhileAlive(this, [this, answered = std::move(answered)] {
        rescheduleNotifications(todayCivilDate());
        if (answered)
            answered();
    });
    if (m_services)
        m_services->requestAuthorizationAgain(then);
    else
        then();
}

void RootController::selectScheduleRow(std::string_view rowID)
{
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID)) {
        const std::vector<EventItem> mirrored = m_services ? m_services->mirroredEvents() : std::vector<EventItem>{};
        if (std::ranges::any_of(mirrored, [&](const EventItem& event) { return event.id == *id; }))
            return;   // the system calendar's event: nothing of ours to show
        push(Push::eventDetail(*id, VeltraneUI::ScheduleListModel::occurrence(rowID)));
        return;
    }
    if (rowID.starts_with("reminder:"))
        push(Push::page(Push::Page::reminders));
}

void RootController::editScheduleRow(std::string_view rowID)
{
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        editEvent(*id, VeltraneUI::ScheduleListModel::occurrence(rowID));
}

void RootController::editEvent(const QUuid& id)
{
    editEvent(id, std::nullopt);
}

void RootController::editEvent(const QUuid& id, const std::optional<CivilDate>& occurrence)
{
    const auto& events = m_events->events();
    const auto found = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == id; });
    if (found == events.end())
        return;
    openEventEditor(*found);
    m_editOccurrence = occurrence;
}

std::optional<CivilDate> RootController::editScopeDay(const EventItem& edited) const
{
    if (!m_editOccurrence)
        return std::nullopt;
    const auto& events = m_events->events();
    const auto stored = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == edited.id; });
    if (stored == events.end() || stored->recurrence == EventItem::Recurrence::none || *stored == edited)
        return std::nullopt;
    return m_editOccurrence;
}

bool RootController::saveEditedEvent(const EventItem& edited, const VeltraneUI::EventDeletion& choice)
{
    const auto& events = m_events->events();
    const auto stored = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == edited.id; });
    if (stored == events.end() || std::holds_alternative<VeltraneUI::EventDeletion::All>(choice.choice))
        return saveEditedEvent(edited);
    const bool onlyThis = std::holds_alternative<VeltraneUI::EventDeletion::OnlyThis>(choice.choice);
    const CivilDate day = onlyThis ? std::get<VeltraneUI::EventDeletion::OnlyThis>(choice.choice).day
                                   : std::get<VeltraneUI::EventDeletion::ThisAndFollowing>(choice.choice).day;
    const auto from = stored->start.dayNumber();
    const auto to = day.dayNumber();
    if (!from || !to)
        return false;
    // The edited part keeps its place relative to the occurrence, as it had relative to the series.
    EventItem part = edited;
    part.id = QUuid::createUuid();
    part.start = VeltraneUI::EventAlerts::addingDays(*to - *from, edited.start);
    part.end = VeltraneUI::EventAlerts::addingDays(*to - *from, edited.end);
    if (onlyThis) {
        part.recurrence = EventItem::Recurrence::none;
        part.repeatUntil.reset();
        part.excludedDates.clear();
    } else {
        std::erase_if(part.excludedDates, [&](const CivilDate& excluded) { return excluded < part.start; });
    }
    part = part.normalized();
    const std::optional<EventItem> rest = stored->applying(choice);
    std::vector<EventStore::Change> changes;
    if (rest)
        changes.emplace_back(*rest);
    else
        changes.emplace_back(RecordRemoval{stored->id});
    changes.emplace_back(part);
    const std::vector<bool> written = m_events->apply(changes, now());
    if (std::ranges::find(written, false) != written.end())
        return false;   // the editor stays open over its own save-failure notice
    closeEditors();
    QMetaObject::invokeMethod(this, [this, part] { afterEventSaved(part); }, Qt::QueuedConnection);
    routePendingLink();
    return true;
}

void RootController::deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion)
{
    // Only the user's own events are in the store; a mirrored one is not found and stays.
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        deleteEvent(*id, deletion);
}

const std::vector<EventItem>& RootController::shownEvents() const
{
    std::vector<EventItem> mirrored = m_services ? m_services->mirroredEvents() : std::vector<EventItem>{};
    if (mirrored.empty())
        return m_events->events();
    if (m_shownChange != m_eventsChange || mirrored != m_shownMirror) {
        m_shown = m_events->events();
        m_shown.insert(m_shown.end(), mirrored.begin(), mirrored.end());
        m_shownMirror = std::move(mirrored);
        m_shownChange = m_eventsChange;
    }
    return m_shown;
}

ReminderListContent RootController::reminderListContent(const CivilDate& today) const
{
    VeltraneUI::LunarLookup& lookup = VeltraneUI::LunarLookup::shared(calendarBasis());
    const auto& rules = m_reminders->rules();
    const auto plan = VeltraneUI::ReminderSchedulePlanner::plan(rules, ReferenceTime::unixSeconds(now()).value_or(0),
                                                                *currentZone(), lookup, true);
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
    const CivilDate today = todayCivilDate();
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
                                                                .today = today});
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

} // namespace Veltrane
