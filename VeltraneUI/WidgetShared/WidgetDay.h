#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include "Schedule/Countdown.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// One day as the desktop widget draws it: every text final, in `language`.
struct WidgetDay {
    // One coming event: its title unchanged and a day-and-time text ("Tomorrow 09:05", "3/9 全天").
    struct Upcoming {
        std::string title;
        std::string when;
        friend bool operator==(const Upcoming&, const Upcoming&) = default;
    };

    CivilDate date;
    std::string dayNumber;                   // "7", "23"
    std::string monthText;                   // "Mar", "3月", "3월"
    std::string weekday;
    std::optional<std::string> lunar;        // none when no lunar date can be shown
    std::optional<std::string> termToday;    // the solar term that begins on the day
    std::vector<std::string> yi;             // at most three favourable activities
    std::vector<std::string> ji;             // at most three unfavourable activities
    std::optional<Countdown::Line> nextTerm; // the first term after the day
    std::vector<Countdown::Line> countdowns; // at most three
    std::string moonSymbol;                  // "moonphase.full.moon" ...
    std::vector<Upcoming> upcoming;          // at most two
    Language language = Language::en;

    friend bool operator==(const WidgetDay&, const WidgetDay&) = default;
};

} // namespace VeltraneUI
