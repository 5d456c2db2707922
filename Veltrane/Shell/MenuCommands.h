#pragma once

#include "Foundation/Language.h"

#include <QKeyCombination>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace Veltrane {

// What the window's menu may do at the moment: the interface language of its titles and one action
// per item, absent while the item is not available (while any sheet of the window is open).
struct VeltraneCommandActions {
    using Action = std::function<void()>;

    VeltraneUI::Language language = VeltraneUI::Language::en;
    Action today;
    Action previousDay;
    Action nextDay;
    Action jump;
    Action search;
    Action newEvent;
    Action settings;
    Action exportData;
    Action importData;
};

// The menu bar's own items: New Event (in place of New), Settings…, Export… and Import…, and the "Go" menu.
namespace MenuCommands {

enum class Item { newEvent, settings, today, previousDay, nextDay, jump, search, exportData, importData };

inline constexpr std::array allItems{Item::newEvent, Item::settings, Item::today,  Item::previousDay, Item::nextDay,
                                     Item::jump,     Item::search,   Item::exportData, Item::importData};

// The title of the "Go" menu; English without actions.
[[nodiscard]] std::string_view menuTitle(std::optional<VeltraneUI::Language> language) noexcept;
// The File menu's title and its Quit item.
[[nodiscard]] std::string_view fileMenuTitle(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view quitTitle(VeltraneUI::Language language) noexcept;
// An item's title in the actions' language; English without actions.
[[nodiscard]] std::string_view title(Item item, std::optional<VeltraneUI::Language> language) noexcept;
[[nodiscard]] QKeyCombination shortcut(Item item) noexcept;

// The item's action, or null when there are no actions or this one is absent.
[[nodiscard]] const VeltraneCommandActions::Action* action(const VeltraneCommandActions* actions, Item item) noexcept;
// Enabled exactly when the inherited state is enabled and the item's action is present.
[[nodiscard]] bool isEnabled(const VeltraneCommandActions* actions, Item item, bool inheritedEnabled = true) noexcept;
// Calls the item's action when it is present; nothing otherwise.
void trigger(const VeltraneCommandActions* actions, Item item);

} // namespace MenuCommands

} // namespace Veltrane
