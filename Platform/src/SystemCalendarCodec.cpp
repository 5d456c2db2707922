#include "SystemCalendarCodec.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace Platform::SystemCalendarCodec {

using CalendarCore::CivilDate;


std::string icalText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

IcalPointer parseCalendar(const std::string& bytes)
{
    static const bool quiet = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)quiet;
    // A file cut short (a writer that died, a sync in progress) or with stray lines at the top is
    // unreadable, not an empty calendar: libical would parse what it can.
    const QByteArray upper = QByteArray::fromStdString(bytes).toUpper();
    if (!upper.contains("END:VCALENDAR"))
        return nullptr;
    IcalPointer root(icalparser_parse_string(bytes.c_str()));
    if (!root || icalcomponent_get_first_property(root.get(), ICAL_XLICERROR_PROPERTY))
        return nullptr;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT)
        return root;
    // Several top-level components come wrapped in an XROOT: keep the first calendar.
    icalcomponent* inner = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
    if (!inner)
        return nullptr;
    icalcomponent_remove_component(root.get(), inner);
    return IcalPointer(inner);
}

std::optional<std::string> textProperty(icalcomponent* event, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(event, kind);
    if (!property)
        return std::nullopt;
    const char* value = icalproperty_get_value_as_string(property);
    if (!value)
        return std::nullopt;
    // The value as written, unescaped by the typed getters for the common text properties.
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY: value = icalproperty_get_summary(property); break;
    case ICAL_LOCATION_PROPERTY: value = icalproperty_get_location(property); break;
    case ICAL_DESCRIPTION_PROPERTY: value = icalproperty_get_description(property); break;
    case ICAL_UID_PROPERTY: value = icalproperty_get_uid(property); break;
    default: break;
    }
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::int64_t unixDays(const CivilDate& day)
{
    return day.dayNumber().value_or(CalendarCore::unixEpochDayNumber) - CalendarCore::unixEpochDayNumber;
}

CivilDate dayOfUnixDays(std::int64_t days)
{
    return CivilDate::fromDayNumber(days + CalendarCore::unixEpochDayNumber).value_or(CivilDate{1970, 1, 1});
}

std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    return CalendarCore::floorDiv(a, b);
}

// Wall-clock seconds (as if the zone were UTC) of a libical time's fields.
std::int64_t wallSeconds(const icaltimetype& t)
{
    const std::int64_t days = unixDays({t.year, t.month, t.day});
    return t.is_date ? days * 86400 : days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

icaltimetype icalTimeOfWall(std::int64_t wall, bool isDate)
{
    const std::int64_t days = floorDivide(wall, 86400);
    const std::int64_t secondOfDay = wall - days * 86400;
    const CivilDate day = dayOfUnixDays(days);
    icaltimetype t = icaltime_null_time();
    t.year = static_cast<int>(day.year);
    t.month = static_cast<int>(day.month);
    t.day = static_cast<int>(day.day);
    t.is_date = isDate ? 1 : 0;
    if (!isDate) {
        t.hour = static_cast<int>(secondOfDay / 3600);
        t.minute = static_cast<int>(secondOfDay / 60 % 60);
        t.second = static_cast<int>(secondOfDay % 60);
    }
    return t;
}

bool saneTime(const icaltimetype& t)
{
    return !icaltime_is_null_time(t) && t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1
        && t.day <= 31;
}


std::shared_ptr<const CalendarCore::TimeZone> namedZone(const std::string& name)
{
    if (auto zone = CalendarCore::SystemTimeZone::named(name))
        return zone;
    return nullptr;
}

std::shared_ptr<const CalendarCore::TimeZone> utcZone()
{
    static const auto zone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
    return zone;
}

// A zone defined by a file's own VTIMEZONE, read through libical. libical expands a zone's
// changes lazily, so every reading holds the zone's lock.
class FileTimeZone final : public CalendarCore::TimeZone {
public:
    explicit FileTimeZone(icalcomponent* vtimezone)
        : m_zone(icaltimezone_new())
    {
        icaltimezone_set_component(m_zone, icalcomponent_new_clone(vtimezone));
    }
    ~FileTimeZone() override { icaltimezone_free(m_zone, 1); }
    FileTimeZone(const FileTimeZone&) = delete;
    FileTimeZone& operator=(const FileTimeZone&) = delete;

    [[nodiscard]] std::int64_t offsetSeconds(std::int64_t instant) const override
    {
        const std::lock_guard lock(m_mutex);
        return offsetLocked(instant);
    }

    [[nodiscard]] LocalTime localTime(std::int64_t wall) const override
    {
        const std::lock_guard lock(m_mutex);
        // At most one change lies within a day of any wall time the calendars name.
        const std::int64_t before = offsetLocked(wall - 86400);
        const std::int64_t after = offsetLocked(wall + 86400);
        std::vector<std::int64_t> instants;
        for (const std::int64_t offset : {before, after})
            if (offsetLocked(wall - offset) == offset
                && std::find(instants.begin(), instants.end(), wall - offset) == instants.end())
                instants.push_back(wall - offset);
        std::sort(instants.begin(), instants.end());
        if (instants.size() == 1)
            return {LocalTime::Kind::unique, instants[0], instants[0]};
        if (instants.size() == 2)
            return {LocalTime::Kind::repeated, instants[0], instants[1]};
        // In a gap: the first instant of the later offset, found between the two readings.
        std::int64_t low = wall - after;
        std::int64_t high = wall - before;
        if (low > high)
            std::swap(low, high);
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (offsetLocked(middle) == after)
                high = middle;
            else
                low = middle + 1;
        }
        return {LocalTime::Kind::skipped, wall - before, low};
    }

private:
    std::int64_t offsetLocked(std::int64_t instant) const
    {
        icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(instant), 0, icaltimezone_get_utc_timezone());
        int daylight = 0;
        return icaltimezone_get_utc_offset_of_utc_time(m_zone, &t, &daylight);
    }

    icaltimezone* m_zone;
    mutable std::mutex m_mutex;
};

// The zone a file's VTIMEZONE defines, one object per distinct definition while any event uses it.
std::shared_ptr<const CalendarCore::TimeZone> fileZone(icalcomponent* vtimezone)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const CalendarCore::TimeZone>> known;
    const std::string text = icalText(vtimezone);
    const std::lock_guard lock(mutex);
    if (auto found = known[text].lock())
        return found;
    std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
    auto zone = std::make_shared<const FileTimeZone>(vtimezone);
    known[text] = zone;
    return zone;
}

// The VTIMEZONE of the calendar that holds `property` whose TZID is `name`.
icalcomponent* vtimezoneOf(icalproperty* property, const std::string& name)
{
    icalcomponent* calendar = icalproperty_get_parent(property);
    while (calendar && icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        calendar = icalcomponent_get_parent(calendar);
    if (!calendar)
        return nullptr;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* tzid = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
        if (tzid && icalproperty_get_tzid(tzid) && name == icalproperty_get_tzid(tzid)
            && icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT))
            return c;
    }
    return nullptr;
}

EventZone zoneOf(icalproperty* property, const icaltimetype& t, const EventZone& reading)
{
    if (icaltime_is_utc(t))
        return {utcZone(), "UTC"};
    icalparameter* tzid = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    if (!tzid || !icalparameter_get_tzid(tzid))
        return reading;
    const std::string name = icalparameter_get_tzid(tzid);
    if (auto iana = SystemCalendarText::ianaZone(name))
        if (auto zone = namedZone(*iana))
            return {zone, *iana == "Etc/UTC" ? "UTC" : *iana};
    if (icalcomponent* vtimezone = vtimezoneOf(property, name))
        return {fileZone(vtimezone), ""};
    return reading;
}

std::int64_t instantOfWall(std::int64_t wall, const CalendarCore::TimeZone& zone)
{
    return zone.localTime(wall).earlier;
}

std::int64_t wallOfInstant(std::int64_t instant, const CalendarCore::TimeZone& zone)
{
    return instant + zone.offsetSeconds(instant);
}


ReadEvent readEvent(icalcomponent* event, const EventZone& reading)
{
    ReadEvent out;
    out.component = event;
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        return out;
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    if (!saneTime(start))
        return out;
    out.isDate = start.is_date != 0;
    out.zone = out.isDate ? reading : zoneOf(startProperty, start, reading);
    out.startWall = wallSeconds(start);
    const std::int64_t startInstant = out.isDate ? 0 : instantOfWall(out.startWall, *out.zone.zone);
    if (icalproperty* endProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = icalproperty_get_dtend(endProperty);
        if (saneTime(end)) {
            if (out.isDate || end.is_date)
                out.durationSeconds = (floorDivide(wallSeconds(end), 86400) - floorDivide(out.startWall, 86400)) * 86400;
            else {
                const EventZone endZone = zoneOf(endProperty, end, out.zone);
                out.durationSeconds = instantOfWall(wallSeconds(end), *endZone.zone) - startInstant;
            }
        }
    } else if (icalproperty* durationProperty = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        out.durationSeconds = icaldurationtype_as_int(icalproperty_get_duration(durationProperty));
    } else if (out.isDate) {
        out.durationSeconds = 86400;
    }
    if (out.isDate && out.durationSeconds < 86400)
        out.durationSeconds = 86400;
    out.durationSeconds = std::clamp<std::int64_t>(out.durationSeconds, 0, 366LL * 86400 * 100);
    out.valid = true;
    return out;
}

// Wall-clock second of a RECURRENCE-ID, EXDATE or RDATE value in the series' zone; dates stay dates.
std::int64_t wallInSeries(icalproperty* property, const icaltimetype& t, const ReadEvent& series)
{
    if (t.is_date || series.isDate)
        return floorDivide(wallSeconds(t), 86400) * 86400;
    const EventZone zone = zoneOf(property, t, series.zone);
    if (zone.zone == series.zone.zone)
        return wallSeconds(t);
    return wallOfInstant(instantOfWall(wallSeconds(t), *zone.zone), *series.zone.zone);
}


// The VEVENTs of a calendar grouped by UID, in file order.
std::vector<SeriesParts> seriesOf(icalcomponent* calendar)
{
    std::vector<SeriesParts> all;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const auto uid = textProperty(c, ICAL_UID_PROPERTY);
        if (!uid || uid->empty())
            continue;
        auto found = std::find_if(all.begin(), all.end(), [&](const SeriesParts& s) { return s.uid == *uid; });
        if (found == all.end()) {
            all.push_back({*uid, nullptr, {}});
            found = all.end() - 1;
        }
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            found->overrides.push_back(c);
        else if (!found->master)
            found->master = c;
    }
    return all;
}

std::optional<std::int64_t> firstAlarmOffset(icalcomponent* event, std::int64_t startInstant)
{
    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    if (!alarm)
        return std::nullopt;
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!trigger)
        return std::nullopt;
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(value.time))
        return startInstant - static_cast<std::int64_t>(icaltime_as_timet_with_zone(value.time, icaltimezone_get_utc_timezone()));
    return -static_cast<std::int64_t>(icaldurationtype_as_int(value.duration));
}

bool hasByParts(const icalrecurrencetype& rule)
{
    const auto unused = [](const short* values) { return values[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    return !(unused(rule.by_second) && unused(rule.by_minute) && unused(rule.by_hour) && unused(rule.by_day)
             && unused(rule.by_month_day) && unused(rule.by_year_day) && unused(rule.by_week_no)
             && unused(rule.by_month) && unused(rule.by_set_pos));
}


bool isPlainRule(const icalrecurrencetype& rule)
{
    return rule.interval <= 1 && rule.count == 0 && !hasByParts(rule);
}

SystemEvent::Frequency frequencyOf(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_DAILY_RECURRENCE: return SystemEvent::Frequency::daily;
    case ICAL_WEEKLY_RECURRENCE: return SystemEvent::Frequency::weekly;
    case ICAL_MONTHLY_RECURRENCE: return SystemEvent::Frequency::monthly;
    case ICAL_YEARLY_RECURRENCE: return SystemEvent::Frequency::yearly;
    default: return SystemEvent::Frequency::other;
    }
}

double lastModifiedOf(icalcomponent* event, std::int64_t fileModifiedSeconds)
{
    double stamp = static_cast<double>(fileModifiedSeconds);
    if (icalproperty* property = icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY)) {
        const icaltimetype t = icalproperty_get_lastmodified(property);
        if (saneTime(t))
            stamp = std::max(stamp, static_cast<double>(icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone())));
    }
    return stamp;
}

// The shown fields of one VEVENT starting at `startWall` (the series' own start or an occurrence's).
// Sets the times of an event that starts at `startWall` in its own zone.
SystemOccurrence timesAt(const ReadEvent& read, std::int64_t startWall, const EventZone& reading)
{
    SystemOccurrence out;
    if (read.isDate) {
        const std::int64_t firstDay = floorDivide(startWall, 86400);
        const std::int64_t days = std::max<std::int64_t>(1, read.durationSeconds / 86400);
        out.startDays = firstDay;
        out.endDays = firstDay + days - 1;
        out.startInstant = instantOfWall(firstDay * 86400, *reading.zone);
        out.endInstant = instantOfWall((firstDay + days) * 86400, *reading.zone);
    } else {
        out.startInstant = instantOfWall(startWall, *read.zone.zone);
        out.endInstant = out.startInstant + read.durationSeconds;
        out.startDays = floorDivide(startWall, 86400);
        out.endDays = floorDivide(wallOfInstant(out.endInstant, *read.zone.zone), 86400);
    }
    return out;
}

void placeAt(SystemEvent& out, const SystemOccurrence& times)
{
    out.startInstant = times.startInstant;
    out.endInstant = times.endInstant;
    out.startDay = times.startDay();
    out.endDay = times.endDay();
}

SystemEvent eventFields(const ReadEvent& read, std::int64_t startWall, const std::string& itemID,
                        const std::string& calendarID, const EventZone& reading, std::int64_t fileModifiedSeconds)
{
    SystemEvent out;
    out.itemID = itemID;
    out.calendarID = calendarID;
    out.title = textProperty(read.component, ICAL_SUMMARY_PROPERTY);
    out.isAllDay = read.isDate;
    out.location = textProperty(read.component, ICAL_LOCATION_PROPERTY);
    out.notes = textProperty(read.component, ICAL_DESCRIPTION_PROPERTY);
    if (icalproperty* url = icalcomponent_get_first_property(read.component, ICAL_URL_PROPERTY))
        if (const char* value = icalproperty_get_url(url))
            out.url = value;
    if (!read.isDate)
        out.zoneID = read.zone.id;
    placeAt(out, timesAt(read, startWall, reading));
    out.alarmOffsetSeconds = firstAlarmOffset(read.component, out.startInstant);
    out.lastModified = lastModifiedOf(read.component, fileModifiedSeconds);
    return out;
}
EventZone readingZone(const std::string& readingZoneID)
{
    if (auto zone = namedZone(readingZoneID))
        return {zone, readingZoneID};
    return {utcZone(), "UTC"};
}

icaltimetype utcTime(std::int64_t seconds)
{
    return icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0, icaltimezone_get_utc_timezone());
}

void removeAll(icalcomponent* component, icalproperty_kind kind)
{
    while (icalproperty* p = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, p);
        icalproperty_free(p);
    }
}

std::optional<std::string> urlProperty(icalcomponent* event)
{
    if (icalproperty* url = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY))
        if (const char* value = icalproperty_get_url(url))
            return std::string(value);
    return std::nullopt;
}

// Replaces a text property unless it already holds `value`, so that its place and parameters stay.
void setText(icalcomponent* event, icalproperty_kind kind, const std::optional<std::string>& value)
{
    const auto current = kind == ICAL_URL_PROPERTY ? urlProperty(event) : textProperty(event, kind);
    icalproperty* first = icalcomponent_get_first_property(event, kind);
    if (current == value && (!first || !icalcomponent_get_next_property(event, kind)))
        return;
    removeAll(event, kind);
    if (!value)
        return;
    icalproperty* property = nullptr;
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY: property = icalproperty_new_summary(value->c_str()); break;
    case ICAL_LOCATION_PROPERTY: property = icalproperty_new_location(value->c_str()); break;
    case ICAL_DESCRIPTION_PROPERTY: property = icalproperty_new_description(value->c_str()); break;
    case ICAL_URL_PROPERTY: property = icalproperty_new_url(value->c_str()); break;
    default: return;
    }
    icalcomponent_add_property(event, property);
}

// Adds a VTIMEZONE for `iana` to the calendar unless one is there; false when libical has none.
bool ensureTimezone(icalcomponent* calendar, const std::string& iana)
{
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* tzid = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
        if (tzid && icalproperty_get_tzid(tzid) && iana == icalproperty_get_tzid(tzid))
            return true;
    }
    icaltimezone* builtin = icaltimezone_get_builtin_timezone(iana.c_str());
    if (!builtin)
        return false;
    icalcomponent* source = icaltimezone_get_component(builtin);
    if (!source)
        return false;
    icalcomponent* copy = icalcomponent_new_clone(source);
    removeAll(copy, ICAL_TZID_PROPERTY);
    icalcomponent_add_property(copy, icalproperty_new_tzid(iana.c_str()));
    // VTIMEZONEs go before the events that use them.
    icalcomponent* firstEvent = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    icalcomponent_add_component(calendar, copy);
    if (firstEvent) {
        icalcomponent_remove_component(calendar, firstEvent);
        icalcomponent_add_component(calendar, firstEvent);
        // Keep the remaining events after it in their order.
        std::vector<icalcomponent*> rest;
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            if (c != firstEvent)
                rest.push_back(c);
        for (icalcomponent* c : rest) {
            icalcomponent_remove_component(calendar, c);
            icalcomponent_add_component(calendar, c);
        }
    }
    return true;
}

// A date-time property of an instant in a zone: TZID and wall time, or UTC when the zone is UTC,
// unknown or has no VTIMEZONE.
icalproperty* timeProperty(icalcomponent* calendar, icalproperty_kind kind, std::int64_t instant, const std::string& zoneID)
{
    std::shared_ptr<const CalendarCore::TimeZone> zone;
    if (!zoneID.empty() && zoneID != "UTC" && zoneID != "Etc/UTC")
        zone = namedZone(zoneID);
    const bool zoned = zone && ensureTimezone(calendar, zoneID);
    icaltimetype t = zoned ? icalTimeOfWall(wallOfInstant(instant, *zone), false) : utcTime(instant);
    icalproperty* property = kind == ICAL_DTSTART_PROPERTY ? icalproperty_new_dtstart(t)
                           : kind == ICAL_DTEND_PROPERTY   ? icalproperty_new_dtend(t)
                                                           : icalproperty_new_exdate(t);
    if (zoned)
        icalproperty_add_parameter(property, icalparameter_new_tzid(zoneID.c_str()));
    return property;
}

icalproperty* dateProperty(icalproperty_kind kind, const CivilDate& day)
{
    icaltimetype t = icalTimeOfWall(unixDays(day) * 86400, true);
    icalproperty* property = kind == ICAL_DTSTART_PROPERTY ? icalproperty_new_dtstart(t)
                           : kind == ICAL_DTEND_PROPERTY   ? icalproperty_new_dtend(t)
                                                           : icalproperty_new_exdate(t);
    return property;
}

icalrecurrencetype_frequency icalFrequency(SystemEventChanges::Repeat repeat)
{
    switch (repeat) {
    case SystemEventChanges::Repeat::daily: return ICAL_DAILY_RECURRENCE;
    case SystemEventChanges::Repeat::weekly: return ICAL_WEEKLY_RECURRENCE;
    case SystemEventChanges::Repeat::monthly: return ICAL_MONTHLY_RECURRENCE;
    case SystemEventChanges::Repeat::yearly: return ICAL_YEARLY_RECURRENCE;
    default: return ICAL_NO_RECURRENCE;
    }
}

// The text of an event without the stamps that every save renews, to tell a real change.
std::string comparableText(icalcomponent* event)
{
    IcalPointer copy(icalcomponent_new_clone(event));
    removeAll(copy.get(), ICAL_LASTMODIFIED_PROPERTY);
    removeAll(copy.get(), ICAL_DTSTAMP_PROPERTY);
    removeAll(copy.get(), ICAL_SEQUENCE_PROPERTY);
    // Rewritten properties move to the end: compare the lines, not their order.
    const std::string text = icalText(copy.get());
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines)
        out += line + '\n';
    return out;
}

// Whether the event already has the times of `changes`, read as the app reads them. Its own way of
// writing them (a zone only the file defines, a floating time, DURATION) then stays.
bool sameTimes(const ReadEvent& read, const SystemEventChanges& changes, const EventZone& reading)
{
    if (!read.valid || read.isDate != changes.isAllDay)
        return false;
    if (read.isDate) {
        const std::int64_t firstDay = floorDivide(read.startWall, 86400);
        const std::int64_t days = std::max<std::int64_t>(1, read.durationSeconds / 86400);
        const CivilDate lastDay = changes.endDay < changes.startDay ? changes.startDay : changes.endDay;
        return dayOfUnixDays(firstDay) == changes.startDay && dayOfUnixDays(firstDay + days - 1) == lastDay;
    }
    const EventZone& zone = read.zone.zone ? read.zone : reading;
    const std::int64_t start = instantOfWall(read.startWall, *zone.zone);
    const bool utc = changes.zoneID.empty() || changes.zoneID == "UTC" || changes.zoneID == "Etc/UTC";
    const bool sameZone = read.zone.id.empty() || read.zone.id == changes.zoneID || (utc && read.zone.id == "UTC");
    return sameZone && start == changes.startInstant
        && start + read.durationSeconds == std::max(changes.endInstant, changes.startInstant);
}

// The last day on which a rule's UNTIL still lets an occurrence start, in the series' zone: an
// UNTIL earlier in the day than the start ends the series the day before.
std::optional<CivilDate> untilDayOf(const icalrecurrencetype& rule, const ReadEvent& series)
{
    if (icaltime_is_null_time(rule.until) || !saneTime(rule.until))
        return std::nullopt;
    std::int64_t wall = wallSeconds(rule.until);
    if (icaltime_is_utc(rule.until) && !series.isDate)
        wall = wallOfInstant(wall, *series.zone.zone);
    const std::int64_t startOfDay = series.isDate ? 0 : series.startWall - floorDivide(series.startWall, 86400) * 86400;
    return dayOfUnixDays(floorDivide(wall - startOfDay, 86400));
}

void applyChanges(icalcomponent* calendar, icalcomponent* event, const SystemEventChanges& changes,
                  const EventZone& reading)
{
    const ReadEvent before = readEvent(event, reading);
    setText(event, ICAL_SUMMARY_PROPERTY, changes.title);
    const CivilDate lastDay = changes.endDay < changes.startDay ? changes.startDay : changes.endDay;
    const std::int64_t endInstant = std::max(changes.endInstant, changes.startInstant);
    if (!sameTimes(before, changes, reading)) {
        removeAll(event, ICAL_DTSTART_PROPERTY);
        removeAll(event, ICAL_DTEND_PROPERTY);
        removeAll(event, ICAL_DURATION_PROPERTY);
        if (changes.isAllDay) {
            icalcomponent_add_property(event, dateProperty(ICAL_DTSTART_PROPERTY, changes.startDay));
            icalcomponent_add_property(event, dateProperty(ICAL_DTEND_PROPERTY, dayOfUnixDays(unixDays(lastDay) + 1)));
        } else {
            icalcomponent_add_property(event, timeProperty(calendar, ICAL_DTSTART_PROPERTY, changes.startInstant, changes.zoneID));
            // An end equal to the start is no DTEND at all: DTEND must lie after DTSTART.
            if (endInstant > changes.startInstant)
                icalcomponent_add_property(event, timeProperty(calendar, ICAL_DTEND_PROPERTY, endInstant, changes.zoneID));
        }
    }
    setText(event, ICAL_LOCATION_PROPERTY, changes.location);
    setText(event, ICAL_DESCRIPTION_PROPERTY, changes.notes);
    setText(event, ICAL_URL_PROPERTY, changes.url);

    if (changes.repeat == SystemEventChanges::Repeat::none) {
        removeAll(event, ICAL_RRULE_PROPERTY);
    } else if (changes.repeat != SystemEventChanges::Repeat::keep) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = icalFrequency(changes.repeat);
        if (changes.repeatUntil) {
            if (changes.isAllDay) {
                rule.until = icalTimeOfWall(unixDays(*changes.repeatUntil) * 86400, true);
            } else {
                // 23:59 on the last day in the event's zone, written in UTC as a zoned DTSTART asks.
                auto untilZone = namedZone(changes.zoneID);
                const std::int64_t wall = unixDays(*changes.repeatUntil) * 86400 + 23 * 3600 + 59 * 60;
                rule.until = utcTime(untilZone ? instantOfWall(wall, *untilZone) : wall);
            }
        }
        icalproperty* existing = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        // A plain rule of the same kind that ends on the same day stays as written: its UNTIL may end
        // the day earlier than the 23:59 the app writes, and widening it would add an occurrence.
        const bool same = existing && icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY) == nullptr && [&] {
            const icalrecurrencetype old = icalproperty_get_rrule(existing);
            return isPlainRule(old) && old.freq == rule.freq && before.valid
                && untilDayOf(old, before) == changes.repeatUntil;
        }();
        if (!same) {
            removeAll(event, ICAL_RRULE_PROPERTY);
            icalcomponent_add_property(event, icalproperty_new_rrule(rule));
        }
    }

    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    if (changes.alarmOffsetSeconds) {
        const icaltriggertype trigger{icaltime_null_time(),
                                      icaldurationtype_from_int(static_cast<int>(std::clamp<std::int64_t>(
                                          -*changes.alarmOffsetSeconds, -366LL * 86400, 366LL * 86400)))};
        if (!alarm) {
            alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(alarm, icalproperty_new_description(changes.title.c_str()));
            icalcomponent_add_component(event, alarm);
        }
        icalproperty* existing = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        const bool same = existing && [&] {
            const icaltriggertype old = icalproperty_get_trigger(existing);
            return icaltime_is_null_time(old.time) && !icalproperty_get_first_parameter(existing, ICAL_RELATED_PARAMETER)
                && icaldurationtype_as_int(old.duration) == icaldurationtype_as_int(trigger.duration);
        }();
        if (!same) {
            removeAll(alarm, ICAL_TRIGGER_PROPERTY);
            icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        }
    } else if (alarm) {
        icalcomponent_remove_component(event, alarm);
        icalcomponent_free(alarm);
    }
}

SystemEvent seriesFields(const SeriesParts& parts, const ReadEvent& master, const std::string& calendarID,
                         const EventZone& reading, std::int64_t modifiedSeconds)
{
    SystemEvent event = eventFields(master, master.startWall, calendarID + "|" + parts.uid, calendarID, reading,
                                    modifiedSeconds);
    if (icalproperty* rrule = icalcomponent_get_first_property(master.component, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        SystemEvent::Rule out{.frequency = frequencyOf(rule.freq), .plain = isPlainRule(rule), .untilDay = {}};
        out.untilDay = untilDayOf(rule, master);
        event.rule = out;
    }
    for (icalcomponent* o : parts.overrides)
        event.lastModified = std::max(event.lastModified, lastModifiedOf(o, modifiedSeconds));
    return event;
}


namespace {

// The value of an X- property line whose value is TEXT with the escapes of ';' and ',' put back:
// libical reads them but writes its value with newlines and backslashes escaped only. None when
// the line is something else.
std::optional<std::string> escapedExtensionLine(const std::string& line)
{
    if (line.size() < 3 || (line[0] != 'X' && line[0] != 'x') || line[1] != '-')
        return std::nullopt;
    // The value starts after the first ':' outside quoted parameter values.
    std::size_t colon = std::string::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos)
        return std::nullopt;
    const QByteArray name = QByteArray::fromStdString(line.substr(0, colon)).toUpper();
    if (name.contains(";VALUE=") && !name.contains(";VALUE=TEXT"))
        return std::nullopt;
    std::string out = line.substr(0, colon + 1);
    for (std::size_t i = colon + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line[i];
            out += line[++i];
            continue;
        }
        if (line[i] == ';' || line[i] == ',')
            out += '\\';
        out += line[i];
    }
    return out;
}

// A content line folded after at most 75 octets, never inside a UTF-8 sequence.
std::string foldedLine(const std::string& line)
{
    std::string out;
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
        if (width >= 74 && !continuation) {
            out += "\r\n ";
            width = 1;
        }
        out += line[i];
        ++width;
    }
    return out;
}

} // namespace

std::string fileText(icalcomponent* calendar)
{
    const std::string text = icalText(calendar);
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        // One logical line: its physical lines up to a break not followed by a space or tab.
        std::size_t end = from;
        std::string logical;
        for (;;) {
            const std::size_t lineEnd = text.find("\r\n", end);
            if (lineEnd == std::string::npos) {
                logical += text.substr(end);
                end = text.size();
                break;
            }
            logical += text.substr(end, lineEnd - end);
            end = lineEnd + 2;
            if (end >= text.size() || (text[end] != ' ' && text[end] != '\t'))
                break;
            ++end;
        }
        const auto escaped = escapedExtensionLine(logical);
        if (escaped && *escaped != logical)
            out += foldedLine(*escaped) + "\r\n";
        else
            out += text.substr(from, end - from);
        from = end;
    }
    return out;
}

bool isUtf8(std::string_view bytes) noexcept
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) >= bytes.size())
            return false;
        for (int k = 1; k <= length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        const std::uint32_t least = length == 1 ? 0x80 : length == 2 ? 0x800 : 0x10000;
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length) + 1;
    }
    return true;
}

std::optional<std::vector<std::string>> uidsOfText(const std::string& bytes)
{
    IcalPointer calendar = parseCalendar(bytes);
    if (!calendar)
        return std::nullopt;
    std::vector<std::string> uids;
    for (const auto& series : seriesOf(calendar.get()))
        uids.push_back(series.uid);
    return uids;
}

} // namespace Platform::SystemCalendarCodec
