#pragma once

#include "Foundation/CivilDate.h"

#include <type_traits>
#include <variant>

namespace VeltraneUI {

// What the user chose to delete of a repeating event: one occurrence, an occurrence and every later
// one, or the whole series. `EventItem::applying` turns the choice into the event that remains.
struct EventDeletion {
    struct OnlyThis {
        CivilDate day;   // the occurrence to remove
        friend constexpr bool operator==(const OnlyThis&, const OnlyThis&) = default;
    };
    struct ThisAndFollowing {
        CivilDate day;   // the first occurrence to remove
        friend constexpr bool operator==(const ThisAndFollowing&, const ThisAndFollowing&) = default;
    };
    struct All {
        friend constexpr bool operator==(const All&, const All&) = default;
    };

    std::variant<OnlyThis, ThisAndFollowing, All> choice;

    [[nodiscard]] static constexpr EventDeletion onlyThis(const CivilDate& day) noexcept { return {OnlyThis{day}}; }
    [[nodiscard]] static constexpr EventDeletion thisAndFollowing(const CivilDate& day) noexcept
    {
        return {ThisAndFollowing{day}};
    }
    [[nodiscard]] static constexpr EventDeletion all() noexcept { return {All{}}; }

    friend constexpr bool operator==(const EventDeletion&, const EventDeletion&) = default;
};

static_assert(std::is_trivially_copyable_v<EventDeletion>);
static_assert(EventDeletion::onlyThis({2026, 1, 5}) != EventDeletion::thisAndFollowing({2026, 1, 5}));
static_assert(EventDeletion::all() == EventDeletion::all());

} // namespace VeltraneUI
