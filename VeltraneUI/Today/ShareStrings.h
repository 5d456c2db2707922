#pragma once

#include "Foundation/Language.h"

#include <string>
#include <string_view>

namespace VeltraneUI {

// The texts of sharing a day and of the day's agenda, in one language. zhHK takes the zhHant text.
struct ShareStrings {
    Language language = Language::en;

    explicit constexpr ShareStrings(Language language) noexcept : language(language) {}

    [[nodiscard]] std::string_view share() const noexcept;
    [[nodiscard]] std::string_view agendaTitle() const noexcept;
    [[nodiscard]] std::string_view reportError() const noexcept;
    [[nodiscard]] std::string_view allDay() const noexcept;
    [[nodiscard]] std::string_view reminder() const noexcept;
    [[nodiscard]] std::string_view scanToVisit() const noexcept;
    [[nodiscard]] std::string_view brand() const noexcept;
    // The web site's host, then " · " and the product's CJK name where the language has one.
    [[nodiscard]] std::string siteCaption() const;

    // The host of the web site's origin: no scheme, no trailing slash.
    [[nodiscard]] static std::string_view siteHost() noexcept;
};

} // namespace VeltraneUI
