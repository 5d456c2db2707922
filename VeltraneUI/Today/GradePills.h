#pragma once

#include "DayPresentation/Tier.h"
#include "Foundation/Language.h"

#include <array>
#include <string>

namespace VeltraneUI {

// The day's grade as three pills, best to plain, the day's own tier current.
struct GradePills {
    struct Pill {
        AlmanacDayPresenter::Tier tier = AlmanacDayPresenter::Tier::plain;
        std::string text;
        bool current = false;   // filled with the accent, bold, announced as selected
        friend bool operator==(const Pill&, const Pill&) = default;
    };

    std::array<Pill, 3> pills;
    // The whole group as one element: the grade prefix, a space, the current tier's name.
    std::string accessibleLabel;

    [[nodiscard]] static GradePills make(AlmanacDayPresenter::Tier current, Language language, bool isToday = true);
    // "今日評等", "Today's rating", ...: also the title of the grade block. Another day than today has
    // its own words ("當日評等", "This day's rating").
    [[nodiscard]] static std::string_view gradePrefix(Language language, bool isToday = true) noexcept;
};

} // namespace VeltraneUI
