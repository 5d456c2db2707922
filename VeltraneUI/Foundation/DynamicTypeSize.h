#pragma once

#include "Foundation/AppPreferences.h"

#include <array>
#include <cstddef>

namespace VeltraneUI {

// The ordered text sizes a window can be set in, smallest first, the accessibility sizes last.
// `large` is the desktop's own size; the user's text size moves whole steps along this list.
enum class DynamicTypeSize {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5,
};

inline constexpr std::array<DynamicTypeSize, 12> allDynamicTypeSizes{
    DynamicTypeSize::xSmall,         DynamicTypeSize::small,          DynamicTypeSize::medium,
    DynamicTypeSize::large,          DynamicTypeSize::xLarge,         DynamicTypeSize::xxLarge,
    DynamicTypeSize::xxxLarge,       DynamicTypeSize::accessibility1, DynamicTypeSize::accessibility2,
    DynamicTypeSize::accessibility3, DynamicTypeSize::accessibility4, DynamicTypeSize::accessibility5,
};

// Factor on the text-style sizes at each size: the body sizes of the Apple dynamic type ramp
// (14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53 points) over the default 17.
[[nodiscard]] constexpr double scaleFactor(DynamicTypeSize size) noexcept
{
    constexpr std::array<double, 12> bodyPoints{14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53};
    return bodyPoints[static_cast<std::size_t>(size)] / 17.0;
}

// The size `steps` places further along the list, clamped to its ends.
[[nodiscard]] constexpr DynamicTypeSize applyingSteps(DynamicTypeSize size, int steps) noexcept
{
    constexpr int last = static_cast<int>(allDynamicTypeSizes.size()) - 1;
    const int position = static_cast<int>(size);
    // Clamp the step first so that no sum can overflow.
    const int clampedSteps = steps < -last ? -last : (steps > last ? last : steps);
    const int moved = position + clampedSteps;
    return allDynamicTypeSizes[static_cast<std::size_t>(moved < 0 ? 0 : (moved > last ? last : moved))];
}

// The user's text size applied to a size: its steps further along the list, clamped to the largest.
[[nodiscard]] constexpr DynamicTypeSize apply(AppPreferences::TextSize textSize, DynamicTypeSize size) noexcept
{
    return applyingSteps(size, steps(textSize));
}

static_assert(scaleFactor(DynamicTypeSize::large) == 1.0);
static_assert(applyingSteps(DynamicTypeSize::accessibility5, 2) == DynamicTypeSize::accessibility5);
static_assert(applyingSteps(DynamicTypeSize::large, 4) == DynamicTypeSize::accessibility1);

} // namespace VeltraneUI
