#pragma once

#include "DayPresentation/DisplayItem.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// The day's favourable and unfavourable activities as two columns under coloured headers.
struct YiJiColumns {
    struct Row {
        DisplayItem item;
        std::string accessibleLabel;   // the column title, a space, the item's text
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Column {
        std::string title;
        DesignTokens::ColorPair fill;   // the header's capsule: auspicious green or inauspicious red
        bool showsEmptyMark = false;    // "—" under the header: the column's whole list is empty
        std::vector<Row> rows;          // the first `limit` items, or all
    };

    Column good;
    Column bad;

    static constexpr std::string_view emptyMark = "—";

    // `limit`: how many items each column shows; none shows every item.
    [[nodiscard]] static YiJiColumns make(const std::vector<DisplayItem>& good, const std::vector<DisplayItem>& bad,
                                          Language language, std::optional<std::size_t> limit);

    [[nodiscard]] static std::string_view goodTitle(Language language) noexcept;
    [[nodiscard]] static std::string_view badTitle(Language language) noexcept;
};

} // namespace VeltraneUI
