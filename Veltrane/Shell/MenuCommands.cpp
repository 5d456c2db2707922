#include "Shell/MenuCommands.h"

#include "Foundation/LocalizedText.h"

namespace Veltrane {

namespace {

using VeltraneUI::Language;

using VeltraneUI::LocalizedText;

// One row per item: its title and its key.
struct MenuItemRow {
    MenuCommands::Item item;
    LocalizedText title;
    QKeyCombination key;
};

constexpr auto commandModifier = Qt::ControlModifier;   // the Command key of other desktops

constexpr LocalizedText goMenuTitle{"前往", {}, "前往", "Go", "移動", "이동"};
constexpr LocalizedText fileMenuText{"檔案", {}, "文件", "File", "ファイル", "파일"};
constexpr LocalizedText quitText{"結束 Veltrane", {}, "退出 Veltrane", "Quit Veltrane", "Veltrane を終了", "Veltrane 종료"};

const std::array<MenuItemRow, 9>& menuRows()
{
    using Item = MenuCommands::Item;
    static const std::array<MenuItemRow, 9> rows{{
        {Item::newEvent, {"新增日程", {}, "新建日程", "New Event", "新規イベント", "새 일정"}, QKeyCombination(commandModifier, Qt::Key_N)},
        {Item::settings, {"設定…", {}, "设置…", "Settings…", "設定…", "설정…"}, QKeyCombination(commandModifier, Qt::Key_Comma)},
        {Item::today, {"今天", {}, "今天", "Today", "今日", "오늘"}, QKeyCombination(commandModifier, Qt::Key_T)},
        {Item::previousDay, {"前一天", {}, "前一天", "Previous Day", "前日", "전날"}, QKeyCombination(commandModifier, Qt::Key_Left)},
        {Item::nextDay, {"後一天", {}, "后一天", "Next Day", "翌日", "다음 날"}, QKeyCombination(commandModifier, Qt::Key_Right)},
        {Item::jump, {"跳轉日期…", {}, "跳转日期…", "Go to Date…", "日付へ移動…", "날짜로 이동…"},
         QKeyCombination(commandModifier | Qt::ShiftModifier, Qt::Key_T)},
        {Item::search, {"搜尋…", {}, "搜索…", "Search…", "検索…", "검색…"}, QKeyCombination(commandModifier, Qt::Key_F)},
        // The privacy centre's words for the two actions.
        {Item::exportData, {"資料匯出…", {}, "数据导出…", "Export…", "データの書き出し…", "데이터 내보내기…"}, QKeyCombination()},
        {Item::importData, {"資料匯入…", {}, "数据导入…", "Import…", "データの読み込み…", "데이터 가져오기…"}, QKeyCombination()},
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

} // namespace

std::string_view MenuCommands::menuTitle(std::optional<Language> language) noexcept
{
    return goMenuTitle(language.value_or(Language::en));
}

std::string_view MenuCommands::fileMenuTitle(Language language) noexcept
{
    return fileMenuText(language);
}

std::string_view MenuCommands::quitTitle(Language language) noexcept
{
    return quitText(language);
}

std::string_view MenuCommands::title(Item item, std::optional<Language> language) noexcept
{
    return menuRowOf(item).title(language.value_or(Language::en));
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
