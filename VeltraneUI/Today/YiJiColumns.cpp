#include "Today/YiJiColumns.h"

#include "Foundation/LocalizedText.h"

#include <algorithm>

namespace VeltraneUI {

namespace {

constexpr LocalizedText goodColumnTitle{"宜", {}, "宜", "Favourable", "宜", "길(宜)"};
constexpr LocalizedText badColumnTitle{"忌", {}, "忌", "Unfavourable", "忌", "흉(忌)"};

YiJiColumns::Column column(std::string_view title, DesignTokens::ColorPair fill, const std::vector<DisplayItem>& items,
                           std::optional<std::size_t> limit)
{
    YiJiColumns::Column result{.title = std::string(title), .fill = fill, .showsEmptyMark = items.empty(), .rows = {}};
    const std::size_t shown = std::min(items.size(), limit.value_or(items.size()));
    result.rows.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i)
        result.rows.push_back({items[i], result.title + " " + items[i].text});
    return result;
}

} // namespace

std::string_view YiJiColumns::goodTitle(Language language) noexcept
{
    return goodColumnTitle(language);
}

std::string_view YiJiColumns::badTitle(Language language) noexcept
{
    return badColumnTitle(language);
}

YiJiColumns YiJiColumns::make(const std::vector<DisplayItem>& good, const std::vector<DisplayItem>& bad,
                              Language language, std::optional<std::size_t> limit)
{
    return {
        .good = column(goodTitle(language), DesignTokens::semanticAuspicious.colors, good, limit),
        .bad = column(badTitle(language), DesignTokens::semanticInauspicious.colors, bad, limit),
    };
}

} // namespace VeltraneUI
