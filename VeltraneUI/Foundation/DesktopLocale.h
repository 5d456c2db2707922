#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// The desktop's language and region settings as BCP 47 tags, the way the language defaults read them.
struct DesktopLocale {
    std::vector<std::string> preferredLanguages;   // most preferred first, no repeats
    std::optional<std::string> regionCode;         // of the current locale; none for "C"

    // Reads LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES and LANG in that order, then the
    // languages Qt reports for the system locale.
    [[nodiscard]] static DesktopLocale current();

    // The same from a variable lookup (none when unset), Qt's ui languages and its system locale name.
    [[nodiscard]] static DesktopLocale read(const std::function<std::optional<std::string>(const char*)>& variable,
                                            std::span<const std::string> uiLanguages,
                                            std::string_view systemLocaleName);
};

// A POSIX locale name or a language tag as a BCP 47 tag: "zh_CN.UTF-8" is "zh-CN", "sr_RS@latin" is
// "sr-RS", "zh_hant_tw" is "zh-Hant-TW". None for "C", "POSIX", the empty string and anything that is
// not made of letters, digits and separators.
[[nodiscard]] std::optional<std::string> languageTag(std::string_view locale);

// The region subtag of a BCP 47 tag ("zh-Hant-TW" gives "TW"), none when it has none.
[[nodiscard]] std::optional<std::string> regionSubtag(std::string_view tag);

} // namespace VeltraneUI
