#pragma once

#include "Foundation/CivilDate.h"
#include "Foundation/Language.h"
#include "Schedule/NotificationText.h"

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/SolarTerm.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Alerts on the days new solar terms begin, in the civil time of one reckoning.
namespace VeltraneUI::SolarTermAlerts {

inline constexpr std::string_view notificationNamespace = "solarterm-";

struct Scheduled {
    CalendarCore::SolarTerm term = CalendarCore::SolarTerm::minorCold;
    CivilDate date;   // the civil day the term begins

    // "solarterm-", the term's index 0-23, "-", the day as "%04d-%02d-%02d" (…2-2026-02-04).
    [[nodiscard]] std::string id() const;

    friend bool operator==(const Scheduled&, const Scheduled&) = default;
};

// The next terms from `today` (a term beginning today included), by day, at most `capacity`: this
// year's terms, and next year's while this year's leave room. Years outside 1901-2100 give nothing;
// switched off gives nothing and computes nothing. Never throws.
[[nodiscard]] std::vector<Scheduled> plan(bool enabled, const CivilDate& today, std::int64_t capacity,
                                          CalendarCore::CalendarBasis basis);

// "節氣 · 立春" / "今日交節：立春" and the like, in the interface language.
[[nodiscard]] NotificationText notificationText(const Scheduled& scheduled, Language language);

} // namespace VeltraneUI::SolarTermAlerts
