#include "Today/GradePills.h"

#include "Foundation/LocalizedText.h"
#include "Today/DayDetail.h"

namespace VeltraneUI {

namespace {
constexpr LocalizedText gradePrefixText{"今日評等", {}, "今日评等", "Today's rating", "本日の評価", "오늘의 등급"};
constexpr LocalizedText dayGradePrefixText{"當日評等", {}, "当日评等", "This day's rating", "この日の評価", "이날의 등급"};
}

std::string_view GradePills::gradePrefix(Language language, bool isToday) noexcept
{
    return isToday ? gradePrefixText(language) : dayGradePrefixText(language);
}

GradePills GradePills::make(AlmanacDayPresenter::Tier current, Language language, bool isToday)
{
    GradePills result;
    for (std::size_t i = 0; i < DayDetail::tiers.size(); ++i) {
        const auto tier = DayDetail::tiers[i];
        result.pills[i] = Pill{tier, std::string(AlmanacDayPresenter::tierName(tier, language)), tier == current};
    }
    result.accessibleLabel = std::string(gradePrefix(language, isToday)) + " " +
                             std::string(AlmanacDayPresenter::tierName(current, language));
    return result;
}

} // namespace VeltraneUI
