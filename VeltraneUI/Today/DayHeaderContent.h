#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// What the head of a day page shows: the day's title, a line of facts, how far the day lies from
// today, and the previous / today / next buttons with their states.
struct DayHeaderContent {
    struct Button {
        enum class Role { previous, today, next };
        Role role = Role::today;
        std::string text;
        bool current = false;          // drawn filled: only the today button on today
        bool reactsToClicks = false;   // an action exists and the button is not current
        bool dimmed = false;           // no action: secondary text colour, disabled
        friend bool operator==(const Button&, const Button&) = default;
    };

    // Which actions the screen offers; an absent one leaves its button in place, disabled.
    struct Actions {
        bool previous = false;
        bool today = false;
        bool next = false;
    };

    std::string title;
    std::string meta;
    std::optional<std::string> distance;
    // Previous, today and next, in that order; empty when no action at all is offered.
    std::vector<Button> buttons;

    [[nodiscard]] static DayHeaderContent make(std::string title, std::string meta, bool isToday,
                                               std::optional<std::string> distance, Actions actions, Language language);

    // The day steps that exist from `shown`: none before 1901-01-01 and none after 2100-12-31.
    [[nodiscard]] static Actions actions(const CivilDate& shown, bool offersToday) noexcept;

    [[nodiscard]] static std::string_view buttonText(Button::Role role, Language language) noexcept;
};

} // namespace VeltraneUI
