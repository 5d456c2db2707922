#pragma once

#include "Foundation/DesignTokens.h"
#include "Foundation/Language.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// The cards of the gallery that picks the colour theme (and, unreached, an app icon).
namespace ThemeGallery {
enum class Kind { themes, appIcons };

struct Item {
    std::string key;    // what choosing the card writes
    std::string name;
    DesignTokens::ColorPair ink;
    DesignTokens::ColorPair paper;
    DesignTokens::ColorPair accent;

    friend bool operator==(const Item&, const Item&) = default;
};

// One card per palette, in the palette table's order.
[[nodiscard]] std::vector<Item> themeItems(Language language);
// The same cards with "system" keyed "default" and named as icons.
[[nodiscard]] std::vector<Item> iconItems(Language language);
// A key outside the table comes back unchanged.
[[nodiscard]] std::string_view themeName(std::string_view key, Language language) noexcept;
[[nodiscard]] std::string_view iconName(std::string_view key, Language language) noexcept;
[[nodiscard]] std::string_view title(Kind kind, Language language) noexcept;
[[nodiscard]] std::string_view inUse(Language language) noexcept;
[[nodiscard]] std::string_view available(Language language) noexcept;
// The card's spoken label: name, "，", status.
[[nodiscard]] std::string accessibleLabel(const Item& item, bool inUse, Language language);
// How many columns of at least 120 with 12 between fit in `width` (at least one).
[[nodiscard]] int columns(int width) noexcept;
} // namespace ThemeGallery

// Icon keys and their asset names; the key is only stored, the running app's icon never changes.
namespace AppIconCatalog {
inline constexpr std::string_view defaultKey = "default";
[[nodiscard]] std::optional<std::string_view> resolved(std::string_view key) noexcept;
[[nodiscard]] bool needsChange(std::optional<std::string_view> current, std::optional<std::string_view> target) noexcept;
} // namespace AppIconCatalog

} // namespace VeltraneUI
