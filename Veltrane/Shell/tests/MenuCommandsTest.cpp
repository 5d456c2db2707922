#include "Shell/MenuCommands.h"

#include <gtest/gtest.h>

namespace {

using Veltrane::VeltraneCommandActions;
using VeltraneUI::Language;
namespace MenuCommands = Veltrane::MenuCommands;
using Item = Veltrane::MenuCommands::Item;

TEST(MenuCommands, titlesFollowTheLanguage)
{
    struct MenuTitleCase {
        const char* name;
        std::optional<Language> language;
        std::array<std::string_view, 10> titles;   // the menu, then the items in `allItems` order
    };
    const MenuTitleCase cases[] = {
        {"noActions", std::nullopt,
         {"Go", "New Event", "Settings…", "Today", "Previous Day", "Next Day", "Go to Date…", "Search…", "Export…", "Import…"}},
        {"english", Language::en,
         {"Go", "New Event", "Settings…", "Today", "Previous Day", "Next Day", "Go to Date…", "Search…", "Export…", "Import…"}},
        {"traditional", Language::zhHant, {"前往", "新增日程", "設定…", "今天", "前一天", "後一天", "跳轉日期…", "搜尋…", "資料匯出…", "資料匯入…"}},
        {"hongKong", Language::zhHK, {"前往", "新增日程", "設定…", "今天", "前一天", "後一天", "跳轉日期…", "搜尋…", "資料匯出…", "資料匯入…"}},
        {"simplified", Language::zhHans, {"前往", "新建日程", "设置…", "今天", "前一天", "后一天", "跳转日期…", "搜索…", "数据导出…", "数据导入…"}},
        {"japanese", Language::ja, {"移動", "新規イベント", "設定…", "今日", "前日", "翌日", "日付へ移動…", "検索…", "データの書き出し…", "データの読み込み…"}},
        {"korean", Language::ko, {"이동", "새 일정", "설정…", "오늘", "전날", "다음 날", "날짜로 이동…", "검색…", "데이터 내보내기…", "데이터 가져오기…"}},
    };
    for (const MenuTitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuCommands::menuTitle(c.language), c.titles[0]);
        for (std::size_t i = 0; i < MenuCommands::allItems.size(); ++i)
            EXPECT_EQ(MenuCommands::title(MenuCommands::allItems[i], c.language), c.titles[i + 1]);
    }
}

TEST(MenuCommands, todayAndGoToDateShareTheirKeyButNotTheModifiers)
{
    EXPECT_EQ(MenuCommands::shortcut(Item::today).key(), Qt::Key_T);
    EXPECT_EQ(MenuCommands::shortcut(Item::jump).key(), Qt::Key_T);
    EXPECT_EQ(MenuCommands::shortcut(Item::today).keyboardModifiers(), Qt::ControlModifier);
    EXPECT_EQ(MenuCommands::shortcut(Item::jump).keyboardModifiers(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(MenuCommands::shortcut(Item::previousDay).key(), Qt::Key_Left);
    EXPECT_EQ(MenuCommands::shortcut(Item::settings).key(), Qt::Key_Comma);
}

TEST(MenuCommands, anItemIsEnabledExactlyWhenItsActionIsThereAndItsParentIs)
{
    int todays = 0;
    VeltraneCommandActions actions;
    actions.language = Language::ko;
    actions.today = [&] { ++todays; };
    struct EnabledCase {
        const char* name;
        const VeltraneCommandActions* actions;
        Item item;
        bool inherited;
        bool enabled;
    };
    const EnabledCase cases[] = {
        {"noActions", nullptr, Item::today, true, false},
        {"present", &actions, Item::today, true, true},
        {"absent", &actions, Item::search, true, false},
        {"parentDisabled", &actions, Item::today, false, false},
    };
    for (const EnabledCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuCommands::isEnabled(c.actions, c.item, c.inherited), c.enabled);
    }
    MenuCommands::trigger(&actions, Item::today);
    MenuCommands::trigger(&actions, Item::search);
    MenuCommands::trigger(nullptr, Item::today);
    EXPECT_EQ(todays, 1);
}

} // namespace
