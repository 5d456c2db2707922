#include "Today/GradePills.h"

#include "Foundation/LocalizedText.h"
#include "Today/DayDetail.h"

namespace VeltraneUI {

namespace {
constexpr LocalizedText gradePrefixText{"今日評等", {}, "今日评等", "Today's rating", "本日の評価", "오늘의 등급"};
}

std::string_view GradePills::gradePrefix(Language language) noexcept
{
    return gradePrefixText(language);
}

GradePills GradePills::make(AlmanacDayPresenter::Tier current, Language language)
{
    GradePills result;
    for (std::size_t i = 0; i < DayDetail::tiers.size(); ++i) {
        const auto tier = DayDetail::tiers[i];
        result.pills[i] = Pill{tier, std::string(AlmanacDayPresenter::tierName(tier, language)), tier == current};
    }
    result.accessibleLabel = std::string(gradePrefix(language)) + " " +
                             std::string(AlmanacDayPresenter::tierName(current, language));
    return result;
}

} // namespace VeltraneUI
