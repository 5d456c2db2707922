#pragma once

#include "Foundation/Language.h"

#include <string_view>

namespace VeltraneUI {

// One fixed text in every interface language, in the `Language` order. A table without a Hong Kong
// text of its own leaves `zhHK` empty and gives the zhHant text.
struct LocalizedText {
    std::string_view zhHant;
    std::string_view zhHK;
    std::string_view zhHans;
    std::string_view en;
    std::string_view ja;
    std::string_view ko;

    [[nodiscard]] constexpr std::string_view operator()(Language language) const noexcept
    {
        switch (language) {
        case Language::zhHant: return zhHant;
        case Language::zhHK: return zhHK.empty() ? zhHant : zhHK;
        case Language::zhHans: return zhHans;
        case Language::en: return en;
        case Language::ja: return ja;
        case Language::ko: return ko;
        }
        return en;
    }
};

} // namespace VeltraneUI
