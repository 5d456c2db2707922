#pragma once

#include "DayPresentation/DisplayItem.h"
#include "Foundation/Language.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// What the sheet on an almanac item's origin shows, top to bottom; absent parts are not shown.
struct ProvenanceContent {
    struct DerivedFrom {
        std::string heading;
        std::string sources;   // each source in the language's script, joined by "、"
        std::string note;      // the final decision follows the day's rating and the posting rules
        friend bool operator==(const DerivedFrom&, const DerivedFrom&) = default;
    };

    std::string heading;                        // the item's text
    std::optional<DerivedFrom> derivedFrom;     // only when the item has sources
    std::optional<std::string> provenance;
    std::optional<std::string> editorialNote;   // before the uncertain-reading note
    std::optional<std::string> uncertainNote;

    [[nodiscard]] static ProvenanceContent make(const DisplayItem& item, Language language);

    // The sources as the language writes them, joined by "、" in every language: simplified Chinese
    // takes a known activity's simplified form, else each character's; Japanese each character's
    // Japanese form; the other languages keep the traditional words.
    [[nodiscard]] static std::string sourcesText(const std::vector<std::string>& sources, Language language);

    // The title of the button that closes either note sheet.
    [[nodiscard]] static std::string_view doneText(Language language) noexcept;
};

} // namespace VeltraneUI
