/*
 * Turns locale identifiers and region codes into one of the interface languages by ordered tests
 * on case-folded text. deviceDefaultLanguage reads the desktop locale and passes it to
 * systemDefaultLanguage, which gives the first identifier of an offered language to
 * derivedLanguage and turns to the region table only when there is none.
 */
#include "Foundation/Language.h"

#include "Foundation/Ascii.h"
#include "Foundation/DesktopLocale.h"

#include <array>

namespace VeltraneUI {

namespace {

bool anyPrefix(std::string_view text, std::initializer_list<std::string_view> prefixes)
{
    for (const std::string_view prefix : prefixes)
        if (text.starts_with(prefix))
            return true;
    return false;
}

} // namespace

Language derivedLanguage(std::string_view identifier)
{
    const std::string t = asciiLowercased(identifier);
    // Simplified first, so that zh-Hans-HK stays simplified.
    if (anyPrefix(t, {"zh-hans", "zh-cn", "zh-sg", "zh-my"}))
        return Language::zhHans;
    // Must come before the general zh test, or "zh-hant-hk" would end as zhHant.
    if (t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos || t.starts_with("yue"))
        return Language::zhHK;
    if (t.starts_with("zh"))
        return Language::zhHant;
    if (t.starts_with("ja"))
        return Language::ja;
    if (t.starts_with("ko"))
        return Language::ko;
    return Language::en;
}

LanguageChoice systemDefaultLanguage(std::span<const std::string> preferred,
                                     std::optional<std::string_view> regionCode)
{
    // derivedLanguage answers English for unknown languages, so this filter has to run first:
    // {"fr-FR", "ja-JP"} skips French and gives ja, where an unfiltered call would stop at
    // English.
    for (const std::string& identifier : preferred)
        if (anyPrefix(asciiLowercased(identifier), {"en", "zh", "yue", "ja", "ko"}))
            return {derivedLanguage(identifier), true};

    struct RegionRow {
        std::string_view code;
        Language language;
    };
    static constexpr std::array<RegionRow, 8> regionRows{{
        {"CN", Language::zhHans}, {"SG", Language::zhHans}, {"MY", Language::zhHans},
        {"TW", Language::zhHant},
        {"HK", Language::zhHK}, {"MO", Language::zhHK},
        {"JP", Language::ja},
        {"KR", Language::ko},
    }};
    // An absent region code matches no row and ends as unmatched English.
    const std::string code = asciiUppercased(regionCode.value_or(""));
    for (const RegionRow& row : regionRows)
        if (row.code == code)
            return {row.language, true};
    return {Language::en, false};
}

Language deviceDefaultLanguage()
{
    const DesktopLocale locale = DesktopLocale::current();
    return systemDefaultLanguage(locale.preferredLanguages, locale.regionCode).language;
}

} // namespace VeltraneUI
