#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/YearBoundaryGap.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The almanac month and year of a civil date: the month changes at each of the twelve sectional
// solar terms and the year at the start of spring (立春), not at new moons.
//
// Every date, hour and term instant is read on the clock of UTC+8 (the reckoning of China),
// whatever reckoning the caller displays. Two families:
// - exact: branch, lichunYear, index, name take an hour of the civil day (13.5 is 13:30) and
//   switch at the term's instant; a moment equal to the instant already belongs to the new month;
// - almanac: the civil day on which a term falls belongs wholly to the new month or year.
//
// Every operation that takes a date throws CalendarCoreError::yearOutOfRange(year, 1901...2100)
// for a year outside 1901...2100, before any other work. An impossible month or day is not
// rejected: it runs through the Julian-day formula (month 13 is January of the next year).
// Components so large that the formula would overflow (see Detail::isFormable), and an hour that
// is not finite, throw CalendarCoreError::invalidGregorianDate. Dates in early January of 1901
// are in the 子 month that began in December 1900, and their start-of-spring year is 1900.
namespace CalendarCore::MonthPillar {

// Branch (寅 = 2) of the month that a sectional term starts; nullopt for a principal term.
[[nodiscard]] std::optional<int> branch(SolarTerm startedBy) noexcept;

// Month branch 0...11 at a civil moment.
[[nodiscard]] int branch(CivilDate date, double hour);

// The year whose start of spring is at or before the civil moment: year or year − 1.
[[nodiscard]] std::int64_t lichunYear(CivilDate date, double hour);

// Sexagenary index 0...59 of the month pillar at the civil moment, and its two-character name.
[[nodiscard]] int index(CivilDate date, double hour);
[[nodiscard]] std::string_view name(CivilDate date, double hour);

// Month branch 0...11 of the civil day.
[[nodiscard]] int almanacBranch(CivilDate date);

// Start-of-spring year of the civil day, and that year's index 0...59 and name.
[[nodiscard]] std::int64_t almanacLichunYear(CivilDate date);
[[nodiscard]] int almanacYearIndex(CivilDate date);
[[nodiscard]] std::string_view almanacYearName(CivilDate date);

// Month pillar of the civil day: index 0...59 and name.
[[nodiscard]] int almanacIndex(CivilDate date);
[[nodiscard]] std::string_view almanacName(CivilDate date);

// True when the start of spring of the date's year comes before lunarNewYear (a Gregorian date,
// in practice the lunar new year of the same year, used unchanged) and the day lies from the
// start of spring up to, not including, lunarNewYear.
[[nodiscard]] bool isBetweenLichunAndLunarNewYear(CivilDate date,
                                                  CivilDate lunarNewYear);

// yearGodAhead in the gap above; zodiacAhead from an earlier lunarNewYear up to, not including,
// the start of spring; none on every other day and when both fall on one day.
[[nodiscard]] YearBoundaryGap yearBoundaryGap(CivilDate date,
                                              CivilDate lunarNewYear);

} // namespace CalendarCore::MonthPillar
