#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Interface languages. The declared order is the order every per-language text table follows.
// zhHant is Traditional Chinese with Taiwan wording, zhHK Traditional Chinese with Hong Kong wording.
enum class Language { zhHant, zhHK, zhHans, en, ja, ko };

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::Language> : RawValueBeside<VeltraneUI::Language, std::string_view> {
    using E = VeltraneUI::Language;
    static constexpr std::array allCases{E::zhHant, E::zhHK, E::zhHans, E::en, E::ja, E::ko};
};

namespace VeltraneUI {

// Locale-style raw values: "zh-Hant", "zh-HK", "zh-Hans", "en", "ja", "ko".
[[nodiscard]] constexpr std::string_view rawValue(Language language) noexcept;

// The locale handed to the typesetting-language setting of views.
[[nodiscard]] constexpr std::string_view typesettingIdentifier(Language language) noexcept;
[[nodiscard]] constexpr bool isChinese(Language language) noexcept;
// The language whose text a table gives when it has none of its own: zhHant for zhHK, else none.
[[nodiscard]] constexpr std::optional<Language> fallback(Language language) noexcept;
// English and Korean renderings of almanac words are editorial translations.
[[nodiscard]] constexpr bool hasEditorialTranslations(Language language) noexcept;

// The interface language a locale identifier ("zh-Hant-HK", "en-US", "yue") stands for; never fails.
// Anything unrecognised is English. An identifier with a Hong Kong or Macau region part gives zhHK
// whatever its language part, so "en-HK" is zhHK.
[[nodiscard]] Language derivedLanguage(std::string_view identifier);

struct LanguageChoice {
    Language language = Language::en;
    bool matched = false;   // a preferred language or the region code decided
    friend constexpr bool operator==(const LanguageChoice&, const LanguageChoice&) = default;
};

// The default interface language from the preferred language identifiers (most preferred first) and
// the device's region code (absent when the locale has none). The first identifier of a language we
// offer decides; other languages are skipped. Without one, the region code decides; else English,
// unmatched.
[[nodiscard]] LanguageChoice systemDefaultLanguage(std::span<const std::string> preferred,
                                                   std::optional<std::string_view> regionCode);

// `systemDefaultLanguage` of this desktop's preferred languages and locale region (see
// `DesktopLocale`), read at the moment of the call.
[[nodiscard]] Language deviceDefaultLanguage();

// Implementation

constexpr std::string_view rawValue(Language language) noexcept
{
    switch (language) {
    case Language::zhHant: return "zh-Hant";
    case Language::zhHK: return "zh-HK";
    case Language::zhHans: return "zh-Hans";
    case Language::en: return "en";
    case Language::ja: return "ja";
    case Language::ko: return "ko";
    }
    return "en";
}

constexpr std::string_view typesettingIdentifier(Language language) noexcept
{
    switch (language) {
    case Language::zhHant: return "zh-Hant-TW";
    case Language::zhHK: return "zh-Hant-HK";
    case Language::zhHans:
    case Language::en:
    case Language::ja:
    case Language::ko: break;
    }
    return rawValue(language);
}

constexpr bool isChinese(Language language) noexcept
{
    return language == Language::zhHant || language == Language::zhHK || language == Language::zhHans;
}

constexpr std::optional<Language> fallback(Language language) noexcept
{
    if (language == Language::zhHK)
        return Language::zhHant;
    return std::nullopt;
}

constexpr bool hasEditorialTranslations(Language language) noexcept
{
    return language == Language::en || language == Language::ko;
}

static_assert(CalendarCore::rawValuesAreUnique<Language>());
static_assert(CalendarCore::fromRawValue<Language>("zh-HK") == Language::zhHK);
static_assert(!CalendarCore::fromRawValue<Language>("zh-hant"));

} // namespace VeltraneUI
