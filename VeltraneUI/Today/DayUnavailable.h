#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <string>
#include <vector>

namespace VeltraneUI {

// What stands in place of a day that cannot be shown: why, and the way out that fits the reason.
struct DayUnavailable {
    enum class Reason {
        outOfRange,   // the year lies outside 1901-2100
        failed,       // a supported day whose computation failed
    };
    enum class Action { today, retry, report };

    struct Button {
        Action action = Action::today;
        std::string text;
        bool prominent = false;   // bordered, tinted with the accent
        friend bool operator==(const Button&, const Button&) = default;
    };

    std::string title;
    std::string systemImage;
    std::string description;
    std::vector<Button> buttons;

    [[nodiscard]] static DayUnavailable make(Reason reason, Language language);

    // failed for a day of 1901-2100, outOfRange for any other.
    [[nodiscard]] static Reason reason(const CivilDate& day) noexcept;
};

} // namespace VeltraneUI
