/*
 * Gives the words for a day's grade tier and for its month-command line, each picked from
 * localized texts by language.
 */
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
    // The enum value is the index, so a tier added or moved in the enum needs the same change in
    // the table: Tier::plain is 2 and gives 平.
    return tierNames[static_cast<std::size_t>(tier)](language);
}

std::string monthCommand(std::string_view branch, Language language)
{
    static constexpr LocalizedText text{"月令 {}月", {}, "月令 {}月", "Month command {}", "月令 {}月", "월령 {}월"};
    // The branch as the language writes it: romanized in English, read in hangul in Korean.
    std::string shown(branch);
    // The Chinese languages and Japanese keep the character as passed in; in English a branch
    // without a romanization falls back to it too.
    switch (language) {
    case Language::en: shown = Romanization::branch(branch).value_or(shown); break;
    case Language::ko: shown = ScriptConversion::hangulReading(branch); break;
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans:
    case Language::ja: break;
    }
    return fillIn(text(language), shown);
}

} // namespace VeltraneUI::AlmanacDayPresenter
