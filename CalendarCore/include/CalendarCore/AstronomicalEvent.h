#pragma once

#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/LunarPhaseAngle.h"
#include "CalendarCore/SolarTerm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CalendarCore {

class TimeZone;

// The notable sky events of a Gregorian year as civil dates: equinoxes and solstices (the china
// reckoning's term dates), new and full moons and supermoons (dated in a caller's time zone).
namespace AstronomicalEvent {

// What a user can ask to be told about.
enum class Kind {
    solsticesAndEquinoxes,
    supermoon,
    newAndFullMoon,
};

// Which event an occurrence is.
enum class Detail {
    springEquinox,
    summerSolstice,
    autumnEquinox,
    winterSolstice,
    newMoon,
    fullMoon,
    supermoon,
};

struct Occurrence {
    Kind kind = Kind::solsticesAndEquinoxes;
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;
    Detail detail = Detail::springEquinox;

    // "<kind>-<year>-<month>-<day>-<detail>" with plain decimal numbers, for example
    // "solsticesAndEquinoxes-2024-3-20-springEquinox". Scheduled notifications are keyed by it,
    // so its form must never change.
    [[nodiscard]] std::string id() const;

    friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

using Kinds = std::set<Kind>;

// The solar terms that are the four season events, in year order.
inline constexpr std::array<std::pair<SolarTerm, Detail>, 4> seasonTerms{{
    {SolarTerm::springEquinox, Detail::springEquinox},
    {SolarTerm::summerSolstice, Detail::summerSolstice},
    {SolarTerm::autumnEquinox, Detail::autumnEquinox},
    {SolarTerm::winterSolstice, Detail::winterSolstice},
}};

// The lunar phases that are listed.
inline constexpr std::array<std::pair<LunarPhaseAngle::Phase, Detail>, 2> moonPhases{{
    {LunarPhaseAngle::Phase::newMoon, Detail::newMoon},
    {LunarPhaseAngle::Phase::fullMoon, Detail::fullMoon},
}};

// Ascending by date; on one day by the detail's raw value as text ("autumnEquinox" < "fullMoon"
// < "newMoon" < "springEquinox" < "summerSolstice" < "supermoon" < "winterSolstice").
[[nodiscard]] bool occurrenceOrder(const Occurrence& a, const Occurrence& b) noexcept;

// The events of `kinds` in a Gregorian year, sorted by occurrenceOrder. Moon events are dated on
// the civil clock of `timeZone` (daylight-saving time included); the four season events are the
// china reckoning's dates whatever the zone. A full moon at supermoonThresholdKm or closer is
// listed once, as a supermoon, when `kinds` holds supermoon, else as a full moon.
// Empty for a year outside 1901...2100 or empty kinds. Never throws for want of data.
[[nodiscard]] std::vector<Occurrence> occurrences(std::int64_t year, const Kinds& kinds, const TimeZone& timeZone);

} // namespace AstronomicalEvent

template <>
struct EnumTraits<AstronomicalEvent::Kind> {
    using Raw = std::string_view;
    using Kind = AstronomicalEvent::Kind;
    static constexpr std::array allCases{Kind::solsticesAndEquinoxes, Kind::supermoon, Kind::newAndFullMoon};
    static constexpr Raw rawValue(Kind kind) noexcept
    {
        switch (kind) {
        case Kind::solsticesAndEquinoxes: return "solsticesAndEquinoxes";
        case Kind::supermoon: return "supermoon";
        case Kind::newAndFullMoon: return "newAndFullMoon";
        }
        return "solsticesAndEquinoxes";
    }
};
static_assert(rawValuesAreUnique<AstronomicalEvent::Kind>());

template <>
struct EnumTraits<AstronomicalEvent::Detail> {
    using Raw = std::string_view;
    using Detail = AstronomicalEvent::Detail;
    static constexpr std::array allCases{Detail::springEquinox, Detail::summerSolstice, Detail::autumnEquinox,
                                         Detail::winterSolstice, Detail::newMoon,        Detail::fullMoon,
                                         Detail::supermoon};
    static constexpr Raw rawValue(Detail detail) noexcept
    {
        switch (detail) {
        case Detail::springEquinox: return "springEquinox";
        case Detail::summerSolstice: return "summerSolstice";
        case Detail::autumnEquinox: return "autumnEquinox";
        case Detail::winterSolstice: return "winterSolstice";
        case Detail::newMoon: return "newMoon";
        case Detail::fullMoon: return "fullMoon";
        case Detail::supermoon: return "supermoon";
        }
        return "springEquinox";
    }
};
static_assert(rawValuesAreUnique<AstronomicalEvent::Detail>());

} // namespace CalendarCore

// Feeds the kind's raw value, year, month, day and the detail's raw value, in that order.
template <>
struct std::hash<CalendarCore::AstronomicalEvent::Occurrence> {
    std::size_t operator()(const CalendarCore::AstronomicalEvent::Occurrence& occurrence) const noexcept;
};
