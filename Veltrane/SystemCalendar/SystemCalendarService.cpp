/*
 * Turns the occurrences of the chosen system calendars into EventItems for the app to show.
 * refreshMirror checks access and selection, copies all a read needs into a MirrorRead and hands
 * it to startRead, whose worker thread runs readMirror and posts the items back to finishRead. The
 * members m_generation, m_reading and m_pendingRead are touched on the service's own thread and
 * not by the worker, so they need no lock. A result is shown when its generation is still the
 * newest; one overtaken by a later request or by an emptied mirror is dropped.
 */
#include "SystemCalendar/SystemCalendarService.h"

#include "Stores/CurrentZone.h"

#include "Schedule/ZonedDay.h"

#include <CalendarCore/SystemTimeZone.h>
#include <Platform/Clock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace Veltrane {

namespace {

VeltraneUI::CalendarAccess::State stateOf(Platform::CalendarAuthorization authorization)
{
    using State = VeltraneUI::CalendarAccess::State;
    switch (authorization) {
    case Platform::CalendarAuthorization::notDetermined: return State::notDetermined;
    case Platform::CalendarAuthorization::restricted: return State::restricted;
    case Platform::CalendarAuthorization::denied: return State::denied;
    case Platform::CalendarAuthorization::fullAccess: return State::authorized;
    }
    // Reached for a value outside the four cases, which then counts as no access.
    return State::denied;
}

// `instant` moved by whole calendar days in `zone`, keeping its wall time; none beyond the sane years.
std::optional<std::int64_t> shiftedByDays(std::int64_t instant, std::int64_t days, const CalendarCore::TimeZone& zone)
{
    const auto wall = VeltraneUI::ZonedDay::civilDateAndMinutes(instant, zone);
    if (!wall)
        return std::nullopt;
    // Whole days are added to the date, not as 86400 seconds each: a day with a clock change is 23
    // or 25 hours long and would shift the wall time.
    const auto day = VeltraneUI::EventAlerts::addingDays(days, wall->date);
    const auto moved = VeltraneUI::ZonedDay::instant(day, wall->minutes, zone);
    if (!moved)
        return std::nullopt;
    // The wall time has whole minutes, so the seconds are put back here. Division rounds toward
    // zero, which makes the rest negative before 1970: for -30 it is -30, and adding 60 gives
    // second 30 of the minute that began at -60.
    const std::int64_t seconds = instant - (instant / 60) * 60;
    return *moved + (seconds < 0 ? seconds + 60 : seconds);
}

} // namespace

// m_store may be built from m_defaults, since the parameter has been moved from by then; this
// needs m_defaults to be declared before m_store.
SystemCalendarService::SystemCalendarService(Platform::Defaults defaults,
                                             std::unique_ptr<Platform::SystemCalendarStore> store,
                                             std::int64_t center, QObject* parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
    , m_store(store ? std::move(store) : std::make_unique<Platform::SystemCalendarStore>(m_defaults))
    , m_center(center)
{
    // No centre is passed, so a change in the folders reads again around the current one, with the
    // default span even if the last refresh used another.
    m_store->watch([this] { refreshMirror(std::nullopt, defaultSpanDays); });
}

std::int64_t SystemCalendarService::currentUnixSeconds()
{
    return Platform::Clock::wholeUnixSeconds();
}

void SystemCalendarService::refreshState()
{
    m_state = stateOf(m_store->authorization());
    // Allowed, but nothing to read there: the user must point to the folder.
    if (m_state == VeltraneUI::CalendarAccess::State::authorized)
        m_state = VeltraneUI::CalendarAccess::state(true, VeltraneUI::CalendarAccess::folderState(m_store->root()));
    emit stateChanged();
}

// Relies on the m_state left by the last refreshState. Without access the list is emptied, but the
// selection stays as it was.
void SystemCalendarService::loadCalendars()
{
    if (m_state != VeltraneUI::CalendarAccess::State::authorized) {
        m_calendars.clear();
        emit calendarsChanged();
        return;
    }
    std::vector<VeltraneUI::PickerCalendar> list;
    for (const auto& calendar : m_store->calendars())
        list.push_back({.id = calendar.id,
                        .title = calendar.title,
                        .account = calendar.accountTitle.empty() ? "—" : calendar.accountTitle,
                        .colorHex = calendar.colorHex});
    m_calendars = std::move(list);
    emit calendarsChanged();
    // The stored choice is applied once. Later calls renew the list alone, so a calendar that
    // appears afterwards is not selected by itself.
    if (m_selectionLoaded)
        return;
    std::set<std::string> all;
    for (const auto& calendar : m_calendars)
        all.insert(calendar.id);
    // With nothing stored, or with a stored value that is not text, all calendars are chosen.
    // Otherwise identifiers that no longer exist are dropped: stored {a, x} with calendars a and b
    // gives {a}. A stored empty array gives an empty choice, so deselecting everything is
    // remembered.
    std::set<std::string> chosen = all;
    if (const auto stored = m_defaults.array(selectedIDsKey)) {
        const bool texts = std::all_of(stored->begin(), stored->end(), [](const auto& v) { return v.is_string(); });
        if (texts) {
            chosen.clear();
            for (const auto& value : *stored)
                if (all.contains(value.template get<std::string>()))
                    chosen.insert(value.template get<std::string>());
        }
    }
    m_selected = std::move(chosen);
    emit selectedCalendarIDsChanged();
    // Set after the signal, so that a listener answering it with setSelectedCalendarIDs does not
    // overwrite the stored choice.
    m_selectionLoaded = true;
}

// The mirror is not read again here; the new set takes effect at the next refreshMirror.
void SystemCalendarService::setSelectedCalendarIDs(const std::set<std::string>& ids)
{
    const bool changed = ids != m_selected;
    m_selected = ids;
    emit selectedCalendarIDsChanged();
    if (!m_selectionLoaded || !changed)
        return;
    nlohmann::json array = nlohmann::json::array();
    for (const auto& id : ids)
        array.push_back(id);
    (void)m_defaults.setArray(selectedIDsKey, array);
}

void SystemCalendarService::refreshMirror(std::optional<std::int64_t> around, std::int64_t spanDays)
{
    // Kept even if access is missing below, so that a later refresh without a centre uses it.
    if (around)
        m_center = *around;
    refreshState();
    if (m_state != VeltraneUI::CalendarAccess::State::authorized || m_selected.empty())
        return publishMirror({});
    const auto zone = currentZone();
    const auto windowStart = shiftedByDays(m_center, -spanDays, *zone);
    const auto windowEnd = shiftedByDays(m_center, spanDays, *zone);
    if (!windowStart || !windowEnd)
        return publishMirror({});
    // The request is a copy, so the selection or the zone may change while the worker reads.
    // Raising the generation makes the result of a read already under way outdated.
    MirrorRead read{.generation = ++m_generation,
                    .selected = m_selected,
                    .writeCalendarID = m_defaults.string(writeCalendarIDKey),
                    .windowStart = *windowStart,
                    .windowEnd = *windowEnd,
                    .zoneID = currentZoneID(),
                    .zone = zone};
    // One read at a time: a request during a read waits for it, and only the last request does.
    if (m_reading) {
        // Replaces a request that was already waiting. If requests 2 and 3 arrive during read 1,
        // only 3 is read after it.
        m_pendingRead = std::move(read);
        return;
    }
    startRead(std::move(read));
}

void SystemCalendarService::publishMirror(std::vector<VeltraneUI::EventItem> items)
{
    ++m_generation;   // a read under way is older than this
    // A waiting read is outdated too; left here, finishRead would start it for nothing.
    m_pendingRead.reset();
    publishIfChanged(std::move(items));
}

void SystemCalendarService::publishIfChanged(std::vector<VeltraneUI::EventItem> items)
{
    // Every page shown asks again; the same mirror would only rebuild the pages for nothing.
    if (items == m_mirror)
        return;
    m_mirror = std::move(items);
    emit mirrorChanged();
}

void SystemCalendarService::startRead(MirrorRead read)
{
    // Assigning to a thread that is still joinable would end the program. The wait is short:
    // m_reading was false or finishRead is running, so the earlier worker has already posted its
    // result.
    if (m_worker.joinable())
        m_worker.join();
    m_reading = true;
    // The worker gets its own copies of the settings and the root, because setRoot may replace
    // m_store during the read. It uses `this` only as the target of the posted call.
    m_worker = std::thread([this, defaults = m_defaults, root = m_store->root(), read = std::move(read)] {
        auto items = readMirror(defaults, root, read);
        // Delivered only while the service lives: its destructor waits for this thread, and Qt
        // drops the events posted to an object that is gone.
        QMetaObject::invokeMethod(
            this, [this, generation = read.generation, items = std::move(items)]() mutable {
                finishRead(generation, std::move(items));
            },
            Qt::QueuedConnection);
    });
}

void SystemCalendarService::finishRead(std::uint64_t generation, std::vector<VeltraneUI::EventItem> items)
{
    m_reading = false;
    // A waiting request means this result is already outdated, so it is dropped unshown and the
    // next read starts.
    if (m_pendingRead) {
        MirrorRead next = std::move(*m_pendingRead);
        m_pendingRead.reset();
        startRead(std::move(next));
        return;
    }
    // Differs when publishMirror ran during the read. If read 5 ends after lost access raised the
    // generation to 6, its items must not refill the emptied mirror.
    if (generation != m_generation)
        return;
    publishIfChanged(std::move(items));
}

SystemCalendarService::~SystemCalendarService()
{
    if (m_worker.joinable())
        m_worker.join();
}

std::vector<VeltraneUI::EventItem> SystemCalendarService::readMirror(const Platform::Defaults& defaults,
                                                                     const std::filesystem::path& root,
                                                                     const MirrorRead& read)
{
    // A store of the worker's own over the same folders: the service's store stays on its thread.
    const Platform::SystemCalendarStore store(defaults, root);
    // The write calendar is left out because its events are the app's own and would show twice.
    // With no write calendar stored, the comparison excludes nothing.
    std::vector<std::string> kept;
    for (const auto& calendar : store.calendars())
        if (read.selected.contains(calendar.id) && calendar.id != read.writeCalendarID)
            kept.push_back(calendar.id);
    if (kept.empty())
        return {};

    std::map<std::string, std::unique_ptr<CalendarCore::SystemTimeZone>> zones;
    std::set<std::string> seen;
    std::vector<VeltraneUI::EventItem> items;
    const Platform::SystemOccurrences found = store.occurrenceRecords(kept, read.windowStart, read.windowEnd, read.zoneID);
    items.reserve(found.records.size());
    for (const auto& record : found.records) {
        const Platform::SystemEvent& occurrence = found.fields(record);
        const double start = static_cast<double>(record.startInstant);
        // A second record with the same item and start would get the same identifier, so the first
        // one stands.
        if (!seen.insert(occurrence.itemID + startText(start)).second)
            continue;
        VeltraneUI::EventItem item;
        item.id = occurrenceID(occurrence.itemID, start);
        item.source = VeltraneUI::EventItem::Source::system;
        item.title = occurrence.title.value_or("");
        item.isAllDay = occurrence.isAllDay;
        item.location = occurrence.location;
        item.url = occurrence.url;
        item.category = VeltraneUI::EventItem::Category::personal;
        if (occurrence.isAllDay || occurrence.zoneID.empty()) {
            item.timeZoneID = read.zoneID;
        } else {
            item.timeZoneID = occurrence.zoneID;
        }
        if (occurrence.isAllDay) {
            item.start = record.startDay();
            item.end = record.endDay();
        } else {
            // Each zone name found is looked up once per read and then reused for its other
            // occurrences.
            auto& named = zones[item.timeZoneID];
            if (!named)
                named = CalendarCore::SystemTimeZone::named(item.timeZoneID == "UTC" ? "Etc/UTC" : item.timeZoneID);
            // An unknown zone name falls back to the zone of the read for the wall times.
            const CalendarCore::TimeZone& eventZone = named ? *named : *read.zone;
            const auto start = VeltraneUI::ZonedDay::civilDateAndMinutes(record.startInstant, eventZone);
            const auto end = VeltraneUI::ZonedDay::civilDateAndMinutes(record.endInstant, eventZone);
            // An occurrence whose start or end has no calendar date is left out; the others still
            // show.
            if (!start || !end)
                continue;
            item.start = start->date;
            item.startMinutes = start->minutes;
            item.end = end->date;
            item.endMinutes = end->minutes;
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The order matters: loadCalendars trusts the state set by refreshState, and the first load fills
// the selection, without which refreshMirror would publish an empty mirror.
void SystemCalendarService::reload()
{
    refreshState();
    if (m_state == VeltraneUI::CalendarAccess::State::authorized)
        loadCalendars();
    refreshMirror(std::nullopt, defaultSpanDays);
}

void SystemCalendarService::requestAccess(const std::function<bool()>& askUser)
{
    refreshState();
    if (m_state != VeltraneUI::CalendarAccess::State::notDetermined)
        return;
    (void)m_store->requestAccess(askUser);
    // The state is read again rather than taken from the answer, since refreshState also checks
    // that the folder can be used.
    refreshState();
    if (m_state == VeltraneUI::CalendarAccess::State::authorized) {
        loadCalendars();
        refreshMirror(std::nullopt, defaultSpanDays);
    }
}

void SystemCalendarService::setAccessAllowed(bool allowed)
{
    (void)m_defaults.setString(Platform::SystemCalendarStore::accessKey, allowed ? "granted" : "denied");
    reload();
}

// The root is stored first because the new store is configured from the settings. The old store is
// destroyed together with its watch, so the watch is set up again, and references obtained from
// store() end here.
void SystemCalendarService::setRoot(const std::filesystem::path& root)
{
    (void)m_defaults.setString(Platform::SystemCalendarStore::rootKey, root.string());
    m_store = std::make_unique<Platform::SystemCalendarStore>(m_defaults);
    m_store->watch([this] { refreshMirror(std::nullopt, defaultSpanDays); });
    reload();
}

// The limit of 5,184,000 seconds is 60 days, half the default span, so about 60 mirrored days
// still lie beyond the shown day when the window moves. Exactly 60 days does not move it.
bool SystemCalendarService::needsRecentre(std::int64_t center, std::int64_t shown) noexcept
{
    const std::int64_t distance = shown > center ? shown - center : center - shown;
    return distance > recentreSeconds;
}

// The same item and start give the same identifier in every read, which lets publishIfChanged
// recognise an unchanged mirror. Item "a" at 1714521600 has the key "a|1714521600.0".
QUuid SystemCalendarService::occurrenceID(std::string_view eventKey, double startSeconds)
{
    const std::string key = std::string(eventKey) + "|" + startText(startSeconds);
    return QUuid::fromString(QString::fromStdString(Platform::SystemCalendarText::nameBasedUuid(key)));
}

std::string SystemCalendarService::startText(double seconds)
{
    // Instants are whole seconds here; fractions keep as few digits as read back the same.
    char buffer[64];
    // Large values go out in exponent form: written in full, 1e300 would need 301 digits and
    // overrun the 64 characters.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 1e16) {
        std::snprintf(buffer, sizeof buffer, "%.17g", seconds);
        return buffer;
    }
    if (seconds == std::trunc(seconds)) {
        std::snprintf(buffer, sizeof buffer, "%.1f", seconds);
        return buffer;
    }
    // For 0.25 one decimal does not read back as the same number, two do, and the result is
    // "0.25".
    for (int decimals = 1; decimals <= 17; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, seconds);
        if (std::strtod(buffer, nullptr) == seconds)
            break;
    }
    return buffer;
}

} // namespace Veltrane
