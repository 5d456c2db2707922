/*
 * Keeps the app's events and one system calendar, made for the app, in step in both directions.
 * sync finds or makes that calendar, settles the pairs already linked, links series the app has
 * since stored, writes app events that have no link, and reports series it does not know. Two
 * stored dictionaries carry the state from one sync to the next: one links app identifiers to
 * system items, the other holds the system stamp last seen for each link. The caller must apply
 * the returned changes and keep their identifiers, because a reported series is linked only when a
 * later sync finds its event in the app.
 */
#include "SystemCalendar/SystemCalendarWriter.h"

#include "Foundation/LocalizedText.h"

#include "Stores/CurrentZone.h"

#include "Schedule/ZonedDay.h"

#include <CalendarCore/SystemTimeZone.h>
#include <Platform/Clock.h>

#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <type_traits>

namespace Veltrane {

namespace {

using VeltraneUI::EventItem;
using Map = std::map<std::string, std::string>;
using Seen = std::map<std::string, double>;

// This upper-case form without braces is the key of both stored dictionaries; another form would
// no longer match the links already saved.
std::string idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

double unixNow()
{
    return static_cast<double>(Platform::Clock::wholeUnixSeconds());
}

std::shared_ptr<const CalendarCore::TimeZone> namedZoneOrNone(const std::string& name)
{
    if (name.empty())
        return nullptr;
    return CalendarCore::SystemTimeZone::named(name == "UTC" ? "Etc/UTC" : name);
}

// The app event as the properties the system side holds, in its own zone (the current one when its
// name is unknown). None when its days lie beyond what a calendar can name.
std::optional<Platform::SystemEventChanges> changesOf(const EventItem& event, const std::string& currentZoneID)
{
    Platform::SystemEventChanges changes;
    changes.title = event.trimmedTitle();
    changes.isAllDay = event.isAllDay;
    std::string zoneID = event.timeZoneID;
    auto zone = namedZoneOrNone(zoneID);
    // The fallback keeps the wall time, not the instant: 09:00 in an unknown zone becomes 09:00 in
    // the current one, and the current name is passed on with it.
    if (!zone) {
        zoneID = currentZoneID;
        zone = namedZoneOrNone(zoneID);
    }
    if (!zone)
        return std::nullopt;
    if (event.isAllDay) {
        changes.startDay = event.start;
        changes.endDay = event.end;
    } else {
        const auto start = VeltraneUI::ZonedDay::instant(event.start, event.startMinutes, *zone);
        const auto end = VeltraneUI::ZonedDay::instant(event.end, event.endMinutes, *zone);
        if (!start || !end)
            return std::nullopt;
        changes.startInstant = *start;
        changes.endInstant = *end;
        changes.zoneID = zoneID;
    }
    changes.location = event.location;
    changes.notes = event.notes;
    if (event.url) {
        // Only a strictly valid address with a scheme is passed on; other text stays in the app
        // and leaves the field unset.
        const QUrl url(QString::fromStdString(*event.url), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            changes.url = event.url;
    }
    using Repeat = Platform::SystemEventChanges::Repeat;
    switch (event.recurrence) {
    case EventItem::Recurrence::none: changes.repeat = Repeat::none; break;
    case EventItem::Recurrence::daily: changes.repeat = Repeat::daily; break;
    case EventItem::Recurrence::weekly: changes.repeat = Repeat::weekly; break;
    case EventItem::Recurrence::monthly: changes.repeat = Repeat::monthly; break;
    case EventItem::Recurrence::yearly: changes.repeat = Repeat::yearly; break;
    // `custom` stands for a rule that mappedBack could not express, so the system's own rule is
    // kept instead of being replaced. For the same reason no end day is sent with it below.
    case EventItem::Recurrence::custom: changes.repeat = Repeat::keep; break;
    }
    if (changes.repeat != Repeat::none && changes.repeat != Repeat::keep)
        changes.repeatUntil = event.repeatUntil;
    // The limit is 365 days either way (365 × 1440 = 525600 minutes). Clamping before the
    // multiplication also keeps the seconds from overflowing.
    if (event.alarmOffsetMinutes)
        changes.alarmOffsetSeconds = std::clamp<std::int64_t>(*event.alarmOffsetMinutes, -525600, 525600) * 60;
    return changes;
}

// A system series read back onto `base`: the mapped fields replaced, then tidied.
EventItem mappedBack(const Platform::SystemEvent& system, const EventItem& base, const std::string& currentZoneID)
{
    // What the system side does not supply, such as the identifier, the category and the excluded
    // days, comes from the base.
    EventItem item = base;
    item.title = system.title.value_or(base.title);
    item.isAllDay = system.isAllDay;
    if (system.isAllDay) {
        item.start = system.startDay;
        item.end = system.endDay;
    } else {
        std::string zoneID = system.zoneID.empty() ? currentZoneID : system.zoneID;
        auto zone = namedZoneOrNone(zoneID);
        if (!zone) {
            zoneID = currentZoneID;
            zone = namedZoneOrNone(zoneID);
        }
        if (zone) {
            // An instant without a calendar date leaves the base's day and minutes in place.
            if (const auto start = VeltraneUI::ZonedDay::civilDateAndMinutes(system.startInstant, *zone)) {
                item.start = start->date;
                item.startMinutes = start->minutes;
            }
            if (const auto end = VeltraneUI::ZonedDay::civilDateAndMinutes(system.endInstant, *zone)) {
                item.end = end->date;
                item.endMinutes = end->minutes;
            }
            item.timeZoneID = zoneID;
        }
    }
    item.location = system.location;
    item.notes = system.notes;
    item.url = system.url;
    item.recurrence = EventItem::Recurrence::none;
    item.repeatUntil.reset();
    if (system.rule) {
        using F = Platform::SystemEvent::Frequency;
        // A rule with more to it than a frequency and an end counts as `other`, whatever its
        // frequency, and so becomes `custom`.
        switch (system.rule->plain ? system.rule->frequency : F::other) {
        case F::daily: item.recurrence = EventItem::Recurrence::daily; break;
        case F::weekly: item.recurrence = EventItem::Recurrence::weekly; break;
        case F::monthly: item.recurrence = EventItem::Recurrence::monthly; break;
        case F::yearly: item.recurrence = EventItem::Recurrence::yearly; break;
        case F::other: item.recurrence = EventItem::Recurrence::custom; break;
        }
        item.repeatUntil = system.rule->untilDay;
    }
    item.alarmOffsetMinutes.reset();
    // Part minutes are cut and negative offsets become 0: 930 seconds give 15 minutes, -600 give
    // 0.
    if (system.alarmOffsetSeconds)
        item.alarmOffsetMinutes = std::max<std::int64_t>(*system.alarmOffsetSeconds / 60, 0);
    // `write` compares this result with event.normalized(), so both sides must be tidied the same
    // way or equal events would look different.
    return item.normalized();
}

// Gives mappedBack valid values to start from, with 09:00 to 10:00 as the times (540 and 600
// minutes). The alarm of 15 minutes does not survive, since mappedBack clears it and takes the
// system's.
EventItem newEventBase(const QUuid& id, const std::string& currentZoneID)
{
    EventItem item;
    item.id = id;
    item.source = EventItem::Source::local;
    item.start = {2026, 1, 1};
    item.startMinutes = 540;
    item.end = {2026, 1, 1};
    item.endMinutes = 600;
    item.timeZoneID = currentZoneID;
    item.alarmOffsetMinutes = 15;
    item.category = EventItem::Category::personal;
    return item;
}

// A stored dictionary read whole: empty when it is missing or any value is not of type T.
template <class T>
std::map<std::string, T> readDictionary(const Platform::Defaults& defaults, std::string_view key)
{
    std::map<std::string, T> out;
    const auto stored = defaults.dictionary(key);
    if (!stored)
        return out;
    for (const auto& [name, value] : stored->items()) {
        const bool fits = std::is_same_v<T, std::string> ? value.is_string() : value.is_number();
        if (!fits)
            return {};
        out[name] = value.template get<T>();
    }
    return out;
}

} // namespace

// An empty zoneID takes the current zone at construction. As m_store may be built from m_defaults,
// m_defaults has to be initialised first.
SystemCalendarWriter::SystemCalendarWriter(Platform::Defaults defaults, std::unique_ptr<Platform::SystemCalendarStore> store,
                                           std::string zoneID)
    : m_defaults(std::move(defaults))
    , m_store(store ? std::move(store) : std::make_unique<Platform::SystemCalendarStore>(m_defaults))
    , m_zoneID(zoneID.empty() ? currentZoneID() : std::move(zoneID))
{
}

bool SystemCalendarWriter::requestAccess(const std::function<bool()>& askUser)
{
    return m_store->requestAccess(askUser) == Platform::CalendarAuthorization::fullAccess;
}

std::string_view SystemCalendarWriter::calendarTitle(VeltraneUI::Language language) noexcept
{
    static constexpr VeltraneUI::LocalizedText title{"辰冊", {}, "辰册", "Veltrane", "辰帖", "Veltrane"};
    return title(language);
}

// The identifier depends on the item alone, so a series reported again before the app has stored
// it comes with the same one and does not become a second event.
QUuid SystemCalendarWriter::takenInID(std::string_view itemID)
{
    const std::string key = "taken-in|" + std::string(itemID);
    return QUuid::fromString(QString::fromStdString(Platform::SystemCalendarText::nameBasedUuid(key)));
}

std::vector<SystemCalendarWriter::Inbound> SystemCalendarWriter::sync(std::span<const EventItem> events,
                                                                      const std::map<QUuid, ReferenceTime::Seconds>& updatedAt,
                                                                      std::string_view title)
{
    if (m_store->authorization() != Platform::CalendarAuthorization::fullAccess)
        return {};

    // The write calendar: renamed when the title changed, made when it is gone from a root that is there.
    bool madeNew = false;
    std::string calendarID;
    if (const auto stored = m_defaults.string(writeCalendarIDKey)) {
        Platform::SystemCalendar found;
        const auto lookup = m_store->calendar(*stored, &found);
        // A failed lookup does not prove that the calendar is gone; going on would make a second
        // one.
        if (lookup == Platform::Lookup::error)
            return {};
        if (lookup == Platform::Lookup::found) {
            calendarID = *stored;
            if (found.title != title)
                (void)m_store->renameCalendar(calendarID, title);
        }
    }
    if (calendarID.empty()) {
        const auto made = m_store->createCalendar(calendarAccount, calendarFolder, title);
        // Without its stored identifier the next sync could not find this calendar and would make
        // another, so the sync stops here.
        if (!made || m_defaults.setString(writeCalendarIDKey, *made))
            return {};
        calendarID = *made;
        madeNew = true;
    }

    // A new calendar starts without links. With the old ones, each linked item would be absent
    // from it and be reported as deleted, which would empty the app.
    Map map = madeNew ? Map{} : readDictionary<std::string>(m_defaults, writeMapKey);
    Seen seen = madeNew ? Seen{} : readDictionary<double>(m_defaults, writeSeenKey);
    std::map<std::string, const EventItem*> byID;
    // If two events share an identifier, the first one counts; the loop over unlinked events skips
    // the later ones by comparing addresses.
    for (const auto& event : events)
        byID.try_emplace(idText(event.id), &event);
    const auto appStamp = [&](const EventItem& event) {
        const auto found = updatedAt.find(event.id);
        // An event without an update time is older than any system stamp. The other stamps are
        // moved from the reference epoch to 1970 to be comparable with lastModified.
        return found == updatedAt.end() ? -std::numeric_limits<double>::infinity()
                                        : found->second + static_cast<double>(ReferenceTime::epochSince1970);
    };
    // Writes the app's version and removes its excluded days; gives the system side's stamp after.
    // A series that already reads as the app's event is not saved: only an edit in the app rewrites
    // a file, so that what the app cannot express there stays as it was.
    const auto write = [&](const EventItem& event, const std::string& itemID,
                           const Platform::SystemEvent* current) -> std::optional<Platform::SystemEvent> {
        std::optional<Platform::SystemEvent> saved;
        if (current && mappedBack(*current, event, m_zoneID) == event.normalized()) {
            saved = *current;
        } else {
            const auto changes = changesOf(event, m_zoneID);
            if (!changes)
                return std::nullopt;
            saved = m_store->save(calendarID, itemID, *changes, m_zoneID);
        }
        if (!saved)
            return std::nullopt;
        bool removed = false;
        if (event.recurrence != EventItem::Recurrence::none)
            for (const auto& day : event.excludedDates)
                removed = m_store->remove(saved->itemID, Platform::SystemCalendarStore::Span::thisEvent, day) || removed;
        if (removed)
            (void)m_store->event(saved->itemID, m_zoneID, &*saved);
        return saved;
    };

    std::vector<Inbound> changes;
    std::set<std::string> deleted;
    // Goes over a copy, because the loop erases entries from `map`.
    for (const auto& [appID, itemID] : Map(map)) {
        Platform::SystemEvent system;
        const auto lookup = m_store->event(itemID, m_zoneID, &system);
        const auto app = byID.find(appID);
        if (lookup == Platform::Lookup::error)
            continue;   // unreadable or unavailable: neither a deletion nor a reason to overwrite
        if (app == byID.end()) {
            // Deleted in the app. A removal that failed keeps the link, to be tried again, so that
            // the event is not taken in as new.
            if (lookup == Platform::Lookup::found
                && !m_store->remove(itemID, Platform::SystemCalendarStore::Span::futureEvents))
                continue;
            map.erase(appID);
            seen.erase(appID);
            continue;
        }
        const EventItem& event = *app->second;
        if (lookup == Platform::Lookup::absent) {
            changes.push_back(Delete{event.id});
            // The app still lists this event until the caller applies the Delete; without this
            // note the loop over unlinked events would write it back as new.
            deleted.insert(appID);
            map.erase(appID);
            seen.erase(appID);
            continue;
        }
        const double seenStamp = seen.contains(appID) ? seen[appID] : 0.0;
        // One second of slack: with 1000 seen, a stamp of 1001 counts as unchanged and 1002 as an
        // edit.
        const bool systemChanged = system.lastModified > seenStamp + 1;
        // If both sides changed, the later edit wins and a tie goes to the app. With 1000 seen and
        // the system at 1500, an app stamp of 1400 yields an Upsert, while 1600 writes the app's
        // version.
        if (systemChanged && system.lastModified > appStamp(event)) {
            changes.push_back(Upsert{mappedBack(system, event, m_zoneID)});
            seen[appID] = system.lastModified;
        } else if (const auto written = write(event, itemID, &system)) {
            seen[appID] = written->lastModified;
        } else {
            // The write failed. Noting the current stamp makes the next sync try the app's version
            // again, unless the system side is edited in between.
            seen[appID] = system.lastModified;
        }
    }

    // Events taken in at an earlier sync are linked once the app has stored them.
    std::set<std::string> known;
    // Holds the system items that have a link, so that neither the next loop nor the final search
    // treats them as new.
    for (const auto& [appID, itemID] : map)
        known.insert(itemID);
    int unreadable = 0;
    for (const auto& system : m_store->series(calendarID, m_zoneID, &unreadable)) {
        if (known.contains(system.itemID))
            continue;
        const std::string appID = idText(takenInID(system.itemID));
        const auto app = byID.find(appID);
        // Skips a series whose event the app has not stored, which may be reported again below.
        // Linking has to come before the loop over unlinked events, which would otherwise write a
        // stored one as a second series.
        if (app == byID.end() || map.contains(appID))
            continue;
        map[appID] = system.itemID;
        const double stored = appStamp(*app->second);
        // The earlier stamp is noted so that an edit made after the app stored the event is not
        // missed: stored at 1200 and changed at 1500 gives 1200, and the next sync sees a system
        // edit.
        seen[appID] = std::isfinite(stored) ? std::min(stored, system.lastModified) : system.lastModified;
        known.insert(system.itemID);
    }

    for (const auto& event : events) {
        const std::string appID = idText(event.id);
        if (map.contains(appID) || deleted.contains(appID) || byID[appID] != &event)
            continue;
        // An empty item identifier asks for a new series. If the write fails, the event stays
        // without a link and is tried again at the next sync.
        if (const auto written = write(event, {}, nullptr)) {
            map[appID] = written->itemID;
            seen[appID] = written->lastModified;
            known.insert(written->itemID);
        }
    }

    // New events in the write calendar, one per series, reported but not linked yet.
    const std::int64_t now = static_cast<std::int64_t>(unixNow());
    // The window runs from 366 days ago to 732 days ahead; an unknown series with no occurrence in
    // it is not reported.
    const std::int64_t windowStart = now - 366LL * 86400;
    const std::int64_t windowEnd = now + 2 * 366LL * 86400;
    std::set<std::string> taken;
    // Only which series show in the window matters: one look at each shared entry.
    const Platform::SystemOccurrences shown = m_store->occurrenceRecords({calendarID}, windowStart, windowEnd, m_zoneID);
    for (const auto& occurrence : shown.series) {
        if (known.contains(occurrence.itemID) || !taken.insert(occurrence.itemID).second)
            continue;
        Platform::SystemEvent series;
        if (m_store->event(occurrence.itemID, m_zoneID, &series) != Platform::Lookup::found)
            continue;
        changes.push_back(Upsert{mappedBack(series, newEventBase(takenInID(occurrence.itemID), m_zoneID), m_zoneID)});
    }

    (void)m_store->commit();
    // Both dictionaries are replaced as a whole, so erased links disappear from the settings too.
    // The early returns above leave the stored links as they were.
    nlohmann::json mapJson = nlohmann::json::object();
    for (const auto& [key, value] : map)
        mapJson[key] = value;
    nlohmann::json seenJson = nlohmann::json::object();
    for (const auto& [key, value] : seen)
        seenJson[key] = value;
    (void)m_defaults.setDictionary(writeMapKey, mapJson);
    (void)m_defaults.setDictionary(writeSeenKey, seenJson);
    return changes;
}

// The settings are cleared even when the calendar was not found. The next sync then makes a new
// calendar and writes the app's events into it.
void SystemCalendarWriter::removeCalendar()
{
    if (const auto stored = m_defaults.string(writeCalendarIDKey))
        if (m_store->calendar(*stored) == Platform::Lookup::found)
            (void)m_store->removeCalendar(*stored);
    (void)m_defaults.remove(writeCalendarIDKey);
    (void)m_defaults.remove(writeMapKey);
    (void)m_defaults.remove(writeSeenKey);
}

} // namespace Veltrane
