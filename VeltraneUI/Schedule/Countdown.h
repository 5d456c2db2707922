#pragma once

#include <CalendarCore/EnumTraits.h>

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/SolarTerm.h>

#include <QUuid>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class LunarLookup;
struct EventItem;
struct ReminderRule;

// Which days are counted down to, and the lines that count them. `targets` gathers titled days from
// the stores (the widget gets them inside its snapshot); `lines` turns targets into lines for a day,
// in the app and in the widget alike.
namespace Countdown {

inline constexpr std::int64_t todayLimit = 3;    // lines the Today screen shows
inline constexpr std::int64_t widgetLimit = 1;   // lines the widget declares

// A titled day to count down to.
struct Target {
    enum class Kind { reminder, event, solarTerm };

    std::string title;   // already trimmed
    std::string date;    // "%04d-%02d-%02d"
    Kind kind = Kind::reminder;

    [[nodiscard]] static Target make(std::string title, const CivilDate& date, Kind kind);

    // The day of `date` (see `CivilDate::fromDashedNumbers`), unchecked; nothing unless it holds three numbers.
    [[nodiscard]] std::optional<CivilDate> civil() const;

    // {"title", "date", "kind"}; reading needs all three as strings and a known kind, else nothing.
    [[nodiscard]] nlohmann::json json() const;
    [[nodiscard]] static std::optional<Target> fromJson(const nlohmann::json& value);

    friend bool operator==(const Target&, const Target&) = default;
};

struct Line {
    std::string title;
    CivilDate date;
    std::int64_t days = 0;   // from the day asked about to `date`, 0 or more
    Target::Kind kind = Target::Kind::reminder;
    friend bool operator==(const Line&, const Line&) = default;
};

// The targets of enabled reminders that are countdowns or pinned (their next one or two target days
// from `today`), then those of pinned local events (their next two occurrences within 400 days).
[[nodiscard]] std::vector<Target> targets(const std::set<QUuid>& pinnedIDs, std::span<const ReminderRule> reminders,
                                          std::span<const EventItem> events, const CivilDate& today,
                                          LunarLookup& lookup);

// The first term beginning on or after `after`, titled in `language`; nothing past 2100.
[[nodiscard]] std::optional<Target> nextSolarTerm(const CivilDate& after, Language language,
                                                  CalendarCore::CalendarBasis basis);

[[nodiscard]] std::string_view termName(CalendarCore::SolarTerm term, Language language) noexcept;

// One line per kind and title (the soonest day), targets before `today` or without a day left out,
// by days left and then title; at most `limit`.
[[nodiscard]] std::vector<Line> lines(std::span<const Target> targets, const CivilDate& today, std::int64_t limit);

[[nodiscard]] constexpr std::string_view rawValue(Target::Kind kind) noexcept
{
    switch (kind) {
    case Target::Kind::reminder: return "reminder";
    case Target::Kind::event: return "event";
    case Target::Kind::solarTerm: return "solarTerm";
    }
    return "reminder";
}

} // namespace Countdown

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::Countdown::Target::Kind> : CalendarCore::RawValueBeside<VeltraneUI::Countdown::Target::Kind, std::string_view> {
    using K = VeltraneUI::Countdown::Target::Kind;
    static constexpr std::array allCases{K::reminder, K::event, K::solarTerm};
};

namespace VeltraneUI {

static_assert(CalendarCore::rawValuesAreUnique<Countdown::Target::Kind>());

// The texts of countdown lines and of the controls that pin an item or add the next solar term.
struct CountdownStrings {
    Language language = Language::en;

    [[nodiscard]] std::string days(std::int64_t count) const;        // "In 5 days", "Tomorrow", "Today"
    [[nodiscard]] std::string shortDays(std::int64_t count) const;   // "5d", "Today"
    [[nodiscard]] std::string_view sectionTitle() const noexcept;
    [[nodiscard]] std::string_view pinToggle() const noexcept;
    [[nodiscard]] std::string_view pinFooter() const noexcept;
    [[nodiscard]] std::string_view nextTermSetting() const noexcept;
};

} // namespace VeltraneUI
