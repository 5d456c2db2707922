#pragma once

#include "Foundation/EventAlerts.h"
#include "Schedule/ReminderRule.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

class LunarLookup;

// The reminder editor's rule book: how a rule is prepared for editing, how its date follows a change of
// kind or calendar, how far its date picker reaches and whether it may be saved. Every function takes a
// rule and gives a new one; the editor owns the only state, a `KindMemory`, for as long as it is open.
// The lunar and Gregorian date fields sit side by side and are never converted into each other.
namespace ReminderForm {

// The seven date fields of a rule, under the rule's own names.
struct DateFields {
    bool usesLunarCalendar = true;
    std::optional<std::int64_t> lunarMonth;
    std::optional<std::int64_t> lunarDay;
    bool isLeapMonth = false;
    LeapFallback leapFallback = LeapFallback::sameDayInNormalMonth;
    ShortMonthFallback shortMonthFallback = ShortMonthFallback::lastDayOfMonth;
    std::optional<CivilDate> gregorianAnchor;

    [[nodiscard]] static DateFields of(const ReminderRule& rule);
    void applyTo(ReminderRule& rule) const;

    friend bool operator==(const DateFields&, const DateFields&) = default;
};

// What the editor remembers across changes of kind while it is open.
struct KindMemory {
    std::map<ReminderKind, DateFields> dates;   // the date last left under each kind
    std::optional<DateFields> enteredWith;      // what the form showed right after the last change of kind

    friend bool operator==(const KindMemory&, const KindMemory&) = default;
};

// Why a rule may not be saved, first failing check first.
enum class Issue {
    emptyTitle,
    titleTooLong,
    missingDate,
    outOfRange,
    countdownNotInFuture,
    leadPassesToday,
    noUpcomingDate,
};

[[nodiscard]] constexpr std::string_view rawValue(Issue issue) noexcept;

// The years the date picker and the lunar tables cover.
inline constexpr std::int64_t firstYear = 1901;
inline constexpr std::int64_t lastYear = 2100;

// A closed range of instants (seconds since 1970); `lower <= upper` always.
struct InstantRange {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
    friend bool operator==(const InstantRange&, const InstantRange&) = default;
};

// The rule with its missing date filled: a countdown without anchor gets today plus
// max(lead + 1, 30) days; a lunar rule the 7th month, 11th day; a Gregorian rule today.
[[nodiscard]] ReminderRule filledForEditing(const ReminderRule& rule, const CivilDate& today);

// The rule under `kind`, its date settled for that kind. With memory, a date left untouched since the
// last change of kind gives each kind back its own last date; a date the user changed carries over.
[[nodiscard]] ReminderRule switching(const ReminderRule& rule, ReminderKind kind, const CivilDate& today,
                                     KindMemory& memory);
[[nodiscard]] ReminderRule switching(const ReminderRule& rule, ReminderKind kind, const CivilDate& today);

// Birthdays and anniversaries switch between lunar and Gregorian entry, each side keeping what was
// last entered on it; other kinds come back unchanged.
enum class Entry { gregorian, lunar };
[[nodiscard]] ReminderRule usingCalendar(const ReminderRule& rule, Entry entry, const CivilDate& today);

// The days the Gregorian picker offers: from tomorrow for a countdown, else 1901-01-01, to 2100-12-31.
// From the last covered day on the range closes on that day rather than inverting.
struct DayRange {
    CivilDate first;
    CivilDate last;   // never before `first`
    friend bool operator==(const DayRange&, const DayRange&) = default;
};
[[nodiscard]] DayRange pickerDays(ReminderKind kind, const CivilDate& today);

// The Gregorian picker's bounds at 12:00 in `zone`: from tomorrow for a countdown, else 1901-01-01,
// to 2100-12-31. When today is already at the end, the range shrinks to that last day rather than
// inverting.
[[nodiscard]] InstantRange pickerRange(ReminderKind kind, const CivilDate& today, const CalendarCore::TimeZone& zone);

// 12:00 of `date` in `zone`; the 1970 epoch when that instant cannot be formed.
[[nodiscard]] std::int64_t instantOf(const CivilDate& date, const CalendarCore::TimeZone& zone);
// The civil day of `instant` in `zone`; 1970-01-01 when it cannot be read.
[[nodiscard]] CivilDate civilOf(std::int64_t instant, const CalendarCore::TimeZone& zone);

// The first reason the edited rule may not be saved, or nothing. `original` is the rule as the editor
// opened it (already filled); an edit that leaves kind, dates and lead days as they were is accepted
// even when those dates have meanwhile run out.
[[nodiscard]] std::optional<Issue> issue(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup,
                                         const std::optional<ReminderRule>& original = std::nullopt);

// Implementation

constexpr std::string_view rawValue(Issue issue) noexcept
{
    switch (issue) {
    case Issue::emptyTitle: return "emptyTitle";
    case Issue::titleTooLong: return "titleTooLong";
    case Issue::missingDate: return "missingDate";
    case Issue::outOfRange: return "outOfRange";
    case Issue::countdownNotInFuture: return "countdownNotInFuture";
    case Issue::leadPassesToday: return "leadPassesToday";
    case Issue::noUpcomingDate: return "noUpcomingDate";
    }
    return "emptyTitle";
}

} // namespace ReminderForm

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::ReminderForm::Issue>
    : CalendarCore::RawValueBeside<VeltraneUI::ReminderForm::Issue, std::string_view> {
    using Issue = VeltraneUI::ReminderForm::Issue;
    static constexpr std::array allCases{Issue::emptyTitle,      Issue::titleTooLong,         Issue::missingDate,
                                         Issue::outOfRange,      Issue::countdownNotInFuture, Issue::leadPassesToday,
                                         Issue::noUpcomingDate};
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::ReminderForm::Issue>());
