#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <string>
#include <string_view>

namespace VeltraneUI::SiteLinks {

// The web site's origin (scheme and host, no trailing slash): a build setting of the deployment.
inline constexpr std::string_view origin = VELTRANE_SITE_ORIGIN;

enum class Page { privacy, terms, accessibility };

// The home page in a language: origin + "/" + language + "/".
[[nodiscard]] std::string home(Language language);
// A page in a language: origin + "/" + language + "/" + page + "/".
[[nodiscard]] std::string url(Page page, Language language);

[[nodiscard]] constexpr std::string_view rawValue(Page page) noexcept
{
    switch (page) {
    case Page::privacy: return "privacy";
    case Page::terms: return "terms";
    case Page::accessibility: return "accessibility";
    }
    return "privacy";
}

static_assert(origin.starts_with("https://") && !origin.ends_with('/'),
              "VELTRANE_SITE_ORIGIN must be an https origin without a trailing slash");

} // namespace VeltraneUI::SiteLinks

template <>
struct CalendarCore::EnumTraits<VeltraneUI::SiteLinks::Page>
    : RawValueBeside<VeltraneUI::SiteLinks::Page, std::string_view> {
    using E = VeltraneUI::SiteLinks::Page;
    static constexpr std::array allCases{E::privacy, E::terms, E::accessibility};
};
