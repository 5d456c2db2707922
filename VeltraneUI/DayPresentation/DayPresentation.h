#pragma once

#include "DayPresentation/DateHeader.h"
#include "DayPresentation/DisplayItem.h"
#include "DayPresentation/Tier.h"
#include "Foundation/EventAlerts.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// The luck of one double-hour.
struct HourLuck {
    std::string branch{};   // 子 to 亥
    bool auspicious = false;

    friend bool operator==(const HourLuck&, const HourLuck&) = default;
};

// Everything one day screen shows, every text final and in the user's language. Built by
// `AlmanacDayPresenter::present`; screens only read it, except the regional section, which a screen
// may replace.
struct DayPresentation {
    DateHeader dateHeader{};
    // Computed facts: date, lunar date, solar term, month command, year, pillars (as present).
    std::vector<DisplayItem> astronomical{};
    CivilDate civilDate{};
    std::optional<DisplayItem> officer{};
    std::vector<DisplayItem> auspicious{};
    std::vector<DisplayItem> inauspicious{};
    DisplayItem grade{};
    AlmanacDayPresenter::Tier gradeTier = AlmanacDayPresenter::Tier::plain;
    // The engine's level name in Chinese; a sentence on the day's disposition in the other languages.
    std::optional<std::string> rawGrade{};
    DisplayItem clash{};
    std::vector<HourLuck> hours{};
    std::vector<DisplayItem> hourItems{};
    std::vector<DisplayItem> advanced{};
    std::string verificationNote{};
    std::string disclaimer{};
    // Empty when spirit names are hidden.
    std::vector<DisplayItem> spirits{};
    std::optional<std::string> provenanceFooter{};
    // The regional almanac section (Japan or Korea); none and empty elsewhere.
    std::optional<std::string> localTitle{};
    std::vector<std::string> localNotes{};
};

} // namespace VeltraneUI
