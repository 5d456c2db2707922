#pragma once

#include "Foundation/Language.h"

#include <string>
#include <string_view>

namespace VeltraneUI::AlmanacDayPresenter {

// The three-step grade of a day, from the engine's grading level: best for 0 and 1, good for 2 and 3,
// plain for every other level. Screens list the tiers in this order.
enum class Tier { best, good, plain };

// The tier of a grading level; never fails.
[[nodiscard]] constexpr Tier tier(long long level) noexcept
{
    if (level == 0 || level == 1)
        return Tier::best;
    if (level == 2 || level == 3)
        return Tier::good;
    return Tier::plain;
}

static_assert(tier(-1) == Tier::plain && tier(1) == Tier::best && tier(3) == Tier::good && tier(4) == Tier::plain);

// The name of a day's grade tier; Japanese uses the Chinese names.
[[nodiscard]] std::string_view tierName(Tier tier, Language language) noexcept;

// The month-command line of an earthly branch character (寅): "月令 寅月"; in English the branch's
// pinyin (the character itself when it has none), in Korean its hangul reading.
[[nodiscard]] std::string monthCommand(std::string_view branch, Language language);

} // namespace VeltraneUI::AlmanacDayPresenter
