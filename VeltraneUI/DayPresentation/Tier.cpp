#include "DayPresentation/Tier.h"

#include "Foundation/CharacterForms.h"
#include "Foundation/Romanization.h"

namespace VeltraneUI::AlmanacDayPresenter {

std::string_view tierName(Tier tier, Language language) noexcept
{
    switch (language) {
    case Language::en:
        return tier == Tier::best ? "Very favourable" : tier == Tier::good ? "Moderately favourable" : "Neutral";
    case Language::ko:
        return tier == Tier::best ? "상길" : tier == Tier::good ? "중길" : "평";
    default:
        return tier == Tier::best ? "上吉" : tier == Tier::good ? "中吉" : "平";
    }
}

std::string monthCommand(std::string_view branch, Language language)
{
    switch (language) {
    case Language::en: return "Month command " + Romanization::branch(branch).value_or(std::string(branch));
    case Language::ko: return "월령 " + ScriptConversion::hangulReading(branch) + "월";
    default: return "月令 " + std::string(branch) + "月";
    }
}

} // namespace VeltraneUI::AlmanacDayPresenter
