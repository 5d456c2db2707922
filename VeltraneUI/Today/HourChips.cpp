#include "Today/HourChips.h"

#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

namespace {

constexpr LocalizedText goodHourWord{"吉", {}, "吉", "Good", "吉", "길"};
constexpr LocalizedText badHourWord{"凶", {}, "凶", "Bad", "凶", "흉"};
constexpr LocalizedText nowHourWord{"現", {}, "现", "Now", "今", "지금"};

} // namespace

HourChips HourChips::make(const std::vector<HourLuck>& hours, std::optional<int> current, Language language)
{
    HourChips result{.chips = {}, .nowWord = std::string(nowHourWord(language))};
    result.chips.reserve(hours.size());
    for (std::size_t i = 0; i < hours.size(); ++i) {
        const HourLuck& hour = hours[i];
        Chip chip{
            .branch = hour.branch,
            .auspicious = hour.auspicious,
            .word = std::string(hour.auspicious ? goodHourWord(language) : badHourWord(language)),
            .current = current && static_cast<std::size_t>(*current) == i,
            .accessibleLabel = {},
        };
        // The branch is followed by 時 in every language: it names the double-hour.
        chip.accessibleLabel = chip.branch + "時 " + chip.word;
        if (chip.current)
            chip.accessibleLabel += " " + result.nowWord;
        result.chips.push_back(std::move(chip));
    }
    return result;
}

} // namespace VeltraneUI
