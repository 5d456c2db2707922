#pragma once

#include "Platform/SystemCalendarStore.h"

#include <CalendarCore/TimeZone.h>

#include <libical/ical.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Reading and writing the iCalendar text of one file with libical: events as wall times in their
// zones, the shown fields, and the app's changes applied so that what it cannot express stays as
// the file has it. Any thread; one parsed calendar belongs to one thread at a time.
namespace Platform::SystemCalendarCodec {

struct IcalComponentFree {
    void operator()(icalcomponent* c) const noexcept { icalcomponent_free(c); }
};
using IcalPointer = std::unique_ptr<icalcomponent, IcalComponentFree>;

// The calendar of a file, or none when it is unreadable (cut short, stray lines, no VCALENDAR).
[[nodiscard]] IcalPointer parseCalendar(const std::string& bytes);
// The text a file gets: libical's text with the escapes of TEXT-valued X- properties kept.
[[nodiscard]] std::string fileText(icalcomponent* calendar);
// Whether bytes are UTF-8 throughout: a field that is not cannot be written back as it was.
[[nodiscard]] bool isUtf8(std::string_view bytes) noexcept;
// The UIDs of a file's series, in file order; none when it cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> uidsOfText(const std::string& bytes);

// Days since 1970-01-01 and back, for the years iCalendar can name.
[[nodiscard]] std::int64_t unixDays(const CalendarCore::CivilDate& day);
[[nodiscard]] CalendarCore::CivilDate dayOfUnixDays(std::int64_t days);
[[nodiscard]] std::int64_t floorDivide(std::int64_t a, std::int64_t b);

// Wall-clock seconds (as if the zone were UTC) of a libical time's fields, and back.
[[nodiscard]] std::int64_t wallSeconds(const icaltimetype& t);
[[nodiscard]] icaltimetype icalTimeOfWall(std::int64_t wall, bool isDate);
[[nodiscard]] bool saneTime(const icaltimetype& t);
[[nodiscard]] icaltimetype utcTime(std::int64_t seconds);

// The zone a date-time is meant in.
struct EventZone {
    std::shared_ptr<const CalendarCore::TimeZone> zone;
    std::string id;   // IANA name; "UTC"; empty when floating or defined by the file alone
};

[[nodiscard]] std::shared_ptr<const CalendarCore::TimeZone> namedZone(const std::string& name);
[[nodiscard]] std::shared_ptr<const CalendarCore::TimeZone> utcZone();
[[nodiscard]] EventZone readingZone(const std::string& readingZoneID);
// The zone of a DTSTART-like property: UTC, a TZID we can name, the file's own VTIMEZONE, or the
// reading zone for floating times.
[[nodiscard]] EventZone zoneOf(icalproperty* property, const icaltimetype& t, const EventZone& reading);
[[nodiscard]] std::int64_t instantOfWall(std::int64_t wall, const CalendarCore::TimeZone& zone);
[[nodiscard]] std::int64_t wallOfInstant(std::int64_t instant, const CalendarCore::TimeZone& zone);

// One VEVENT read as times: its start in wall-clock seconds of its zone, its length.
struct ReadEvent {
    icalcomponent* component = nullptr;
    bool isDate = false;
    EventZone zone;
    std::int64_t startWall = 0;
    std::int64_t durationSeconds = 0;   // all-day: whole days times 86400
    bool valid = false;
};

[[nodiscard]] ReadEvent readEvent(icalcomponent* event, const EventZone& reading);
// Wall-clock second of a RECURRENCE-ID, EXDATE or RDATE value in the series' zone; dates stay dates.
[[nodiscard]] std::int64_t wallInSeries(icalproperty* property, const icaltimetype& t, const ReadEvent& series);

struct SeriesParts {
    std::string uid;
    icalcomponent* master = nullptr;
    std::vector<icalcomponent*> overrides;
};

// The VEVENTs of a calendar grouped by UID, in file order.
[[nodiscard]] std::vector<SeriesParts> seriesOf(icalcomponent* calendar);

[[nodiscard]] bool hasByParts(const icalrecurrencetype& rule);
[[nodiscard]] bool isPlainRule(const icalrecurrencetype& rule);

// The times of an occurrence that starts at `startWall` in the event's own zone (series index 0).
[[nodiscard]] SystemOccurrence timesAt(const ReadEvent& read, std::int64_t startWall, const EventZone& reading);
// Gives an event the times of an occurrence.
void placeAt(SystemEvent& out, const SystemOccurrence& times);
[[nodiscard]] SystemEvent eventFields(const ReadEvent& read, std::int64_t startWall, const std::string& itemID,
                                      const std::string& calendarID, const EventZone& reading,
                                      std::int64_t fileModifiedSeconds);
// A series' own fields with its rule as far as the app can express it.
[[nodiscard]] SystemEvent seriesFields(const SeriesParts& parts, const ReadEvent& master, const std::string& calendarID,
                                       const EventZone& reading, std::int64_t modifiedSeconds);

void removeAll(icalcomponent* component, icalproperty_kind kind);
[[nodiscard]] icalproperty* dateProperty(icalproperty_kind kind, const CalendarCore::CivilDate& day);
// The text of an event without the stamps that every save renews, to tell a real change.
[[nodiscard]] std::string comparableText(icalcomponent* event);
// Writes `changes` into `event`; a property whose meaning the change keeps stays as it was.
void applyChanges(icalcomponent* calendar, icalcomponent* event, const SystemEventChanges& changes,
                  const EventZone& reading);

} // namespace Platform::SystemCalendarCodec
