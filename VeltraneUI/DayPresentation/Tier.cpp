#include "DayPresentation/Tier.h"

#include "Foundation/CharacterForms.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/Romanization.h"

#include <array>
#include <cstddef>

namespace VeltraneUI::AlmanacDayPresenter {

std::string_view tierName(Tier tier, Language language) noexcept
{
    // In `Tier` order.
    static constexpr std::array<LocalizedText, 3> tierNames{{
        {"上吉", {}, "上吉", "Very favourable", "上吉", "상길"},
        {"中吉", {}, "中吉", "Moderately favourable", "中吉", "중길"},
        {"平", {}, "平", "Neutral", "平", "평"},
    }};
    return tierNames[static_cast<std::size_t>(tier)](language);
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
