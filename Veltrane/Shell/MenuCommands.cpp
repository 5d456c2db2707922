#include "Shell/MenuCommands.h"

namespace Veltrane {

namespace {

using VeltraneUI::Language;

// One row per item: its titles in English, Traditional Chinese (both variants), Simplified Chinese,
// Japanese and Korean, and its key.
struct MenuItemRow {
    MenuCommands::Item item;
    std::string_view en;
    std::string_view zhHant;
    std::string_view zhHans;
    std::string_view ja;
    std::string_view ko;
    QKeyCombination key;
};

constexpr auto commandModifier = Qt::ControlModifier;   // the Command key of other desktops

// The "Go" menu's own title; its item and key are unused.
const MenuItemRow goMenuRow{MenuCommands::Item::today, "Go", "前往", "前往", "移動", "이동", QKeyCombination()};

const std::array<MenuItemRow, 9>& menuRows()
{
    using Item = MenuCommands::Item;
    static const std::array<MenuItemRow, 9> rows{{
        {Item::newEvent, "New Event", "新增日程", "新建日程", "新規イベント", "새 일정", QKeyCombination(commandModifier, Qt::Key_N)},
        {Item::settings, "Settings…", "設定…", "设置…", "設定…", "설정…", QKeyCombination(commandModifier, Qt::Key_Comma)},
        {Item::today, "Today", "今天", "今天", "今日", "오늘", QKeyCombination(commandModifier, Qt::Key_T)},
        {Item::previousDay, "Previous Day", "前一天", "前一天", "前日", "전날", QKeyCombination(commandModifier, Qt::Key_Left)},
        {Item::nextDay, "Next Day", "後一天", "后一天", "翌日", "다음 날", QKeyCombination(commandModifier, Qt::Key_Right)},
        {Item::jump, "Go to Date…", "跳轉日期…", "跳转日期…", "日付へ移動…", "날짜로 이동…",
         QKeyCombination(commandModifier | Qt::ShiftModifier, Qt::Key_T)},
        {Item::search, "Search…", "搜尋…", "搜索…", "検索…", "검색…", QKeyCombination(commandModifier, Qt::Key_F)},
        // The privacy centre's words for the two actions.
        {Item::exportData, "Export…", "資料匯出…", "数据导出…", "データの書き出し…", "데이터 내보내기…", QKeyCombination()},
        {Item::importData, "Import…", "資料匯入…", "数据导入…", "データの読み込み…", "데이터 가져오기…", QKeyCombination()},
    }};
    return rows;
}

const MenuItemRow& menuRowOf(MenuCommands::Item item)
{
    for (const MenuItemRow& row : menuRows())
        if (row.item == item)
            return row;
    return menuRows().front();
}

std::string_view menuTitleIn(const MenuItemRow& row, std::optional<Language> language)
{
    switch (language.value_or(Language::en)) {
    case Language::zhHant:
    case Language::zhHK: return row.zhHant;
    case Language::zhHans: return row.zhHans;
    case Language::en: return row.en;
    case Language::ja: return row.ja;
    case Language::ko: return row.ko;
    }
    return row.en;
}

} // namespace

std::string_view MenuCommands::menuTitle(std::optional<Language> language) noexcept
{
    return menuTitleIn(goMenuRow, language);
}

std::string_view MenuCommands::title(Item item, std::optional<Language> language) noexcept
{
    return menuTitleIn(menuRowOf(item), language);
}

QKeyCombination MenuCommands::shortcut(Item item) noexcept
{
    return menuRowOf(item).key;
}

const VeltraneCommandActions::Action* MenuCommands::action(const VeltraneCommandActions* actions, Item item) noexcept
{
    if (!actions)
        return nullptr;
    const VeltraneCommandActions::Action* found = nullptr;
    switch (item) {
    case Item::newEvent: found = &actions->newEvent; break;
    case Item::settings: found = &actions->settings; break;
    case Item::today: found = &actions->today; break;
    case Item::previousDay: found = &actions->previousDay; break;
    case Item::nextDay: found = &actions->nextDay; break;
    case Item::jump: found = &actions->jump; break;
    case Item::search: found = &actions->search; break;
    case Item::exportData: found = &actions->exportData; break;
    case Item::importData: found = &actions->importData; break;
    }
    return found && *found ? found : nullptr;
}

bool MenuCommands::isEnabled(const VeltraneCommandActions* actions, Item item, bool inheritedEnabled) noexcept
{
    return inheritedEnabled && action(actions, item) != nullptr;
}

void MenuCommands::trigger(const VeltraneCommandActions* actions, Item item)
{
    if (const auto* found = action(actions, item))
        (*found)();
}

} // namespace Veltrane
