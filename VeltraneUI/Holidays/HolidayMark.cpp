/*
 * Chooses which language's text to show for a holiday name or a source title when the wanted
 * language may be missing. Both searches start with own() and end with smallest(); in between, a
 * name tries the fallback languages of the mark's region, while a title tries only English. name()
 * and forName() both go through pickName(), so a day and the holiday it belongs to follow the same
 * rules.
 */
#include "Holidays/HolidayMark.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace VeltraneUI {

namespace {

std::optional<std::string> nonEmpty(const HolidayData::LocalizedText& texts, std::string_view language)
{
    const auto found = texts.find(std::string(language));
    if (found == texts.end() || found->second.empty())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> own(const HolidayData::LocalizedText& texts, Language language)
{
    if (auto text = nonEmpty(texts, rawValue(language)))
        return text;
    if (language == Language::zhHK)
        return nonEmpty(texts, rawValue(Language::zhHant));
    return std::nullopt;
}

// Compares the texts, not the language codes: {"de": "B", "fr": "A"} gives "A".
std::string smallest(const HolidayData::LocalizedText& texts)
{
    if (texts.empty())
        return {};
    return std::ranges::min_element(texts, {}, [](const auto& entry) { return entry.second; })->second;
}

std::span<const std::string_view> fallbackLanguages(RegionCode region)
{
    // The returned span only points at these arrays, so they must be static to outlive the call.
    static constexpr std::array<std::string_view, 1> hant{"zh-Hant"};
    static constexpr std::array<std::string_view, 3> hongKong{"zh-Hant", "en", "zh-Hans"};
    static constexpr std::array<std::string_view, 1> hans{"zh-Hans"};
    static constexpr std::array<std::string_view, 1> ja{"ja"};
    static constexpr std::array<std::string_view, 1> ko{"ko"};
    static constexpr std::array<std::string_view, 1> en{"en"};
    switch (region) {
    case RegionCode::TW:
    case RegionCode::MO: return hant;
    case RegionCode::HK: return hongKong;
    case RegionCode::CN: return hans;
    case RegionCode::JP: return ja;
    case RegionCode::KR: return ko;
    default: return en;
    }
}

} // namespace

std::string HolidaySource::title(Language language) const
{
    if (auto text = own(titles, language))
        return *text;
    if (const auto english = titles.find("en"); english != titles.end())
        return english->second;
    return smallest(titles);
}

std::string HolidayMark::pickName(const HolidayData::LocalizedText& names, Language language, RegionCode region)
{
    if (auto text = own(names, language))
        return *text;
    // A Japanese reader of a Hong Kong mark that has only "en" and "zh-Hans" names gets the "en"
    // one.
    for (const std::string_view fallback : fallbackLanguages(region))
        if (auto text = nonEmpty(names, fallback))
            return *text;
    return smallest(names);
}

std::string HolidayMark::name(Language language) const
{
    return pickName(names, language, region);
}

std::optional<std::string> HolidayMark::forName(Language language) const
{
    if (!forNames)
        return std::nullopt;
    return pickName(*forNames, language, region);
}

} // namespace VeltraneUI
