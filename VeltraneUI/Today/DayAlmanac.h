#pragma once

#include "DayPresentation/DayPresentation.h"
#include "Foundation/Language.h"
#include "Foundation/Region.h"
#include "Today/DayDetail.h"
#include "Today/GradePills.h"
#include "Today/HourChips.h"
#include "Today/YiJiColumns.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// The traditional almanac of a day as its reference card shows it: the source line, the four blocks
// in the product region's order, the verification note and the folded advanced section; and what
// each tap in it leads to. Pure; rebuilt on every change of its inputs.
struct DayAlmanac {
    enum class TrailingAction { openGradeProvenance, toggleYiJi };

    struct Trailing {
        std::string label;   // shown followed by " ›"
        TrailingAction action = TrailingAction::toggleYiJi;
        friend bool operator==(const Trailing&, const Trailing&) = default;
    };

    struct Block {
        DayDetail::Block kind = DayDetail::Block::grade;
        std::string title;
        std::optional<Trailing> trailing;
        friend bool operator==(const Block&, const Block&) = default;
    };

    // The view's state and the screen's offers that the card depends on.
    struct State {
        bool yiJiExpanded = false;
        std::optional<int> currentHour{};   // DayDetail::currentHourIndex of the shown day
        bool offersTerms = false;         // the screen opens activity-term pages
        bool offersFullSpirits = false;   // the screen opens the full spirit list
        bool isToday = true;              // false: the titles speak of "this day", not "today"
    };

    // What a tap on an activity, a row, a chip or a trailing link leads to.
    struct Tap {
        enum class Kind { provenance, term };
        Kind kind = Kind::provenance;
        DisplayItem item;      // the provenance sheet's item
        std::string termKey;   // for `term`
        friend bool operator==(const Tap&, const Tap&) = default;
    };

    // The container.
    std::string sourceLabel;
    std::string sourceName;
    std::string basisLabel;   // shown followed by " ›"; opens the note on sources
    std::string verification;
    std::vector<Block> blocks;

    // The blocks' contents.
    GradePills grade;
    YiJiColumns yiji;
    DisplayItem clash;
    HourChips hours;

    // The advanced section, folded by default.
    std::string advancedTitle;
    std::vector<DisplayItem> advanced;
    std::vector<DisplayItem> spirits;
    std::optional<std::string> rawGrade;
    std::optional<std::string> fullSpiritsLink;   // only when the screen opens the list

    [[nodiscard]] static DayAlmanac make(const DayPresentation& presentation, Region productRegion, Language language,
                                         const State& state);

    // A favourable or unfavourable item opens its term page when it has a term and the screen offers
    // term pages, otherwise its provenance.
    [[nodiscard]] static Tap activityTap(const DisplayItem& item, bool offersTerms);
    // The provenance item of hour chip `index`; none for an index outside the day's hour items.
    [[nodiscard]] static std::optional<DisplayItem> hourTap(const DayPresentation& presentation, int index);
};

} // namespace VeltraneUI
