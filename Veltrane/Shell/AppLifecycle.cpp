/*
 * Turns app events such as launch, activation, a changed setting, a new permission or a moved
 * clock into syncing, calendar writing and a fresh plan of the notifications. Work that finishes
 * later is strung together as steps, each of which starts the next through a continuation. A sync
 * pass leads into the calendar write, and that ends in a re-plan if either side brought changes.
 * The last seen date, preferences, calendar switch and permission are kept as members, so that a
 * signal that changes nothing relevant is dropped.
 */
#include "Shell/AppLifecycle.h"

#include "Shell/RootController.h"
#include "Stores/LunarReminder.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace Veltrane {

namespace {

// Runs `steps` one after the other, each handed the continuation to the next; `done` last. A step
// that never calls its continuation ends the chain there.
using LifecycleStep = std::function<void(std::function<void()> next)>;

// The step list is shared by the pending continuations, so it outlives the call that started it.
// If the owner is destroyed while a step is waiting, the rest of the chain and `done` are dropped.
// A step may call its continuation only once: a second call would run the later steps again, with
// `done` already moved away.
void runLifecycleSteps(QObject* owner, std::shared_ptr<std::vector<LifecycleStep>> steps, std::size_t index,
                       std::function<void()> done)
{
    // With two steps, indexes 0 and 1 run them and index 2 ends the chain. An empty list goes
    // straight to `done`.
    if (index >= steps->size()) {
        if (done)
            done();
        return;
    }
    (*steps)[index]([guard = QPointer<QObject>(owner), steps, index, done = std::move(done)]() mutable {
        if (guard)
            runLifecycleSteps(guard, steps, index + 1, std::move(done));
    });
}

void runInOrder(QObject* owner, std::vector<LifecycleStep> steps, std::function<void()> done = {})
{
    runLifecycleSteps(owner, std::make_shared<std::vector<LifecycleStep>>(std::move(steps)), 0, std::move(done));
}

} // namespace

// The starting values are read from the root and the services here, so both must already hold
// their state; later signals are compared with these values.
AppLifecycle::AppLifecycle(RootController& root, ShellServices& services, QObject* parent)
    : QObject(parent),
      m_root(root),
      m_services(services),
      m_wasAuthorized(services.notificationsAuthorized()),
      m_writesCalendar(root.settings().writeSystemCalendar()),
      m_prefs(root.settings().prefs()),
      m_shownDate(root.state().date)
{
    connect(&m_root, &RootController::stateChanged, this, [this] {
        // The exchange stores the new date and yields the old one, so state changes that leave the
        // date alone stop here.
        if (std::exchange(m_shownDate, m_root.state().date) == m_root.state().date)
            return;
        // Passes noon UTC of the shown day as Unix seconds: the day after the epoch gives 1 *
        // 86,400 + 43,200 = 129,600. Midday keeps the moment on the same date in time zones less
        // than twelve hours from UTC.
        if (const auto day = m_shownDate.dayNumber())
            m_services.dateShown((*day - CalendarCore::unixEpochDayNumber) * 86'400 + 43'200);
    });
    SettingsStore& settings = m_root.settings();
    connect(&settings, &SettingsStore::astroAlertsChanged, this, [this] { replan(); });
    connect(&settings, &SettingsStore::regionCodeChanged, this, [this] { replan(); });
    // The notifications speak the interface language.
    connect(&settings, &SettingsStore::languageChanged, this, [this] { replan(); });
    connect(&settings, &SettingsStore::prefsChanged, this, &AppLifecycle::prefsChanged);
    connect(&settings, &SettingsStore::writeSystemCalendarChanged, this, &AppLifecycle::writingSwitched);
    // The cast gives null when the application object is not a GUI one, and then activation is not
    // followed.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                activate();
        });
}

AppLifecycle::~AppLifecycle() = default;

// Starts two chains that don't wait for each other, so the re-plan at the end of the second may
// come before the sync has finished. If the sync then brings changes, writeCalendar plans again.
void AppLifecycle::launch()
{
    runInOrder(this, {
        [this](auto next) { m_services.refreshOnline(std::move(next)); },
        [this](auto next) { syncPass(std::move(next)); },
    });
    // Must come before the access check below, which reads the state refreshed here.
    m_services.refreshCalendarState();
    if (m_services.calendarAccessGranted()) {
        m_services.loadCalendars();
        m_services.refreshMirror();
    }
    runInOrder(this, {
        [this](auto next) { m_services.refreshAuthorization(std::move(next)); },
        [this](auto next) { replan(std::move(next)); },
    });
}

// Unlike launch, this is one chain: permission is read after the sync, the silent flags are
// cleared on that fresh answer, and the last re-plan sees the result of all of it.
void AppLifecycle::activate()
{
    m_services.reloadSystemCalendar();
    m_root.publishWidgetSnapshot();
    runInOrder(this, {
        [this](auto next) { m_services.refreshOnline(std::move(next)); },
        [this](auto next) { syncPass(std::move(next)); },
        [this](auto next) { m_services.refreshAuthorization(std::move(next)); },
        [this](auto next) {
            if (m_services.notificationsAuthorized())
                clearSilentFlags();
            next();
        },
        [this](auto next) { replan(std::move(next)); },
    });
}

// An empty result skips the calendar write but still calls `done`, so a chain waiting on this pass
// goes on. A result of false does go on to the write, since local events may still have to go out.
void AppLifecycle::syncPass(std::function<void()> done)
{
    m_services.syncAccount([this, guard = QPointer<AppLifecycle>(this), done = std::move(done)](std::optional<bool> changed) {
        if (!guard)
            return;
        if (!changed) {
            if (done)
                done();
            return;
        }
        writeCalendar(*changed, done);
    });
}

void AppLifecycle::writeCalendar(bool cloudChanged, std::function<void()> done)
{
    // Every path that ends normally goes through here, so `done` is either handed to the re-plan
    // or called directly. Changes from the cloud count even when the calendar part did nothing:
    // with cloudChanged true and access refused, the notifications are still planned again.
    const auto finish = [this, cloudChanged, done](bool calendarChanged) {
        if (cloudChanged || calendarChanged)
            replan(done);
        else if (done)
            done();
    };
    if (!m_root.settings().writeSystemCalendar()) {
        finish(false);
        return;
    }
    m_services.requestCalendarAccess([this, guard = QPointer<AppLifecycle>(this), finish](bool granted) {
        if (!guard)
            return;
        // The answer is read at once, a refusal too, so that what the pages say about the access follows it.
        const auto before = m_services.calendarAccessState();
        const auto readState = [this, before] {
            m_services.refreshCalendarState();
            if (m_services.calendarAccessState() != before)
                emit calendarAccessChanged();
        };
        const auto updatedAt = granted ? m_root.events().updatedAtByID() : std::nullopt;
        if (!updatedAt) {
            if (!granted)
                readState();
            finish(false);
            return;
        }
        // The write goes both ways: the local events go out, and the changes it returns are
        // applied to the app's own store.
        const bool changed = applyCalendarChanges(m_services.writeCalendar(localEvents(), *updatedAt));
        readState();
        finish(changed);
    });
}

// Returns copies, so applying changes to the store afterwards doesn't disturb the list.
std::vector<VeltraneUI::EventItem> AppLifecycle::localEvents() const
{
    // Only the app's own events go out; the mirrored ones belong to the system already.
    std::vector<VeltraneUI::EventItem> local;
    for (const VeltraneUI::EventItem& event : m_root.events().events())
        if (event.source == VeltraneUI::EventItem::Source::local)
            local.push_back(event);
    return local;
}

bool AppLifecycle::applyCalendarChanges(const ShellServices::CalendarChanges& changes)
{
    // Each edit is stamped when it is written, so two of one batch keep their order.
    for (const auto& change : changes)
        (void)m_root.events().apply(std::span(&change, 1), m_root.now());
    return !changes.empty();
}

void AppLifecycle::writingSwitched()
{
    const bool writes = m_root.settings().writeSystemCalendar();
    // Ends here when the switch already has this value, so a repeated signal neither syncs nor
    // removes the calendar twice.
    if (writes == std::exchange(m_writesCalendar, writes))
        return;
    if (writes) {
        syncPass();
        return;
    }
    // What the user changed in the app's calendar comes home before the calendar goes.
    if (const auto updatedAt = m_root.events().updatedAtByID();
        updatedAt && applyCalendarChanges(m_services.takeBackCalendarEdits(localEvents(), *updatedAt)))
        replan();
    m_services.removeCalendar();
}

void AppLifecycle::prefsChanged()
{
    const VeltraneUI::AppPreferences before = std::exchange(m_prefs, m_root.settings().prefs());
    const VeltraneUI::AppPreferences& after = m_prefs;
    // Handled first and then returned from, because both branches end in a re-plan that covers
    // other preferences changed at the same time.
    if (before.solarTermNotificationsEnabled != after.solarTermNotificationsEnabled) {
        if (!after.solarTermNotificationsEnabled) {
            replan();
            return;
        }
        // The system question is asked only while the user has not decided; after an earlier yes
        // or no the chain goes straight to the re-plan.
        runInOrder(this, {
            [this](auto next) { m_services.refreshAuthorization(std::move(next)); },
            [this](auto next) {
                if (m_services.notificationsUndecided())
                    m_services.requestAuthorization(std::move(next));
                else
                    next();
            },
            [this](auto next) { replan(std::move(next)); },
        });
        return;
    }
    // Moving the default time from 480 to 540 minutes plans again; preferences not compared here
    // have no effect on the plan from this method.
    if (before.reminderNotificationsEnabled != after.reminderNotificationsEnabled
        || before.defaultTriggerTimeMinutes != after.defaultTriggerTimeMinutes)
        replan();
}

void AppLifecycle::authorizationChanged()
{
    const bool authorized = m_services.notificationsAuthorized();
    // Only the step from not allowed to allowed plans again. When permission is missing, the
    // exchange is skipped by the short circuit, so the assignment below is what records the loss.
    if (authorized && !std::exchange(m_wasAuthorized, authorized))
        replan();
    m_wasAuthorized = authorized;
}

void AppLifecycle::clockChanged()
{
    replan();
}

void AppLifecycle::replan(std::function<void()> finished)
{
    ++m_replans;
    // Today's date is read anew on each call, which is why clockChanged needs nothing more than
    // this.
    m_root.rescheduleNotifications(m_root.todayCivilDate(), std::move(finished));
}

void AppLifecycle::clearSilentFlags()
{
    auto* file = m_root.reminders().file();
    if (!file)
        return;
    try {
        file->update([](std::vector<LunarReminder>& records) {
            bool changed = false;
            // The exchange has to stand left of the `||`: the other way round, the first cleared
            // flag would keep the later ones from being cleared. Flags true, false, true all end
            // up false, and `changed` is true.
            for (LunarReminder& record : records)
                changed = std::exchange(record.isSilent, false) || changed;
            return changed;
        });
    } catch (...) {
        // The flags stay as they were; the re-plan runs all the same.
    }
}

} // namespace Veltrane
