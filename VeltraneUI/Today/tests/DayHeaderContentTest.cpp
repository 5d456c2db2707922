#include "Today/DayHeaderContent.h"

#include <gtest/gtest.h>

namespace {
using VeltraneUI::DayHeaderContent;
using VeltraneUI::Language;
using Role = DayHeaderContent::Button::Role;
} // namespace

TEST(DayHeaderContentTest, stepsExistWithinTheSupportedYears)
{
    struct StepsCase {
        std::string_view name;
        VeltraneUI::CivilDate shown;
        bool previous;
        bool next;
    };
    constexpr StepsCase cases[] = {
        {"firstDay", {1901, 1, 1}, false, true},
        {"secondDay", {1901, 1, 2}, true, true},
        {"ordinaryDay", {2026, 3, 5}, true, true},
        {"leapDay", {2024, 2, 29}, true, true},
        {"lastDay", {2100, 12, 31}, true, false},
        {"dayBeforeLast", {2100, 12, 30}, true, true},
    };
    for (const StepsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto actions = DayHeaderContent::actions(c.shown, true);
        EXPECT_EQ(actions.previous, c.previous);
        EXPECT_EQ(actions.next, c.next);
        EXPECT_TRUE(actions.today);
    }
}

TEST(DayHeaderContentTest, buttonsByStateAndLanguage)
{
    struct HeaderCase {
        std::string_view name;
        Language language;
        bool isToday;
        DayHeaderContent::Actions actions;
        std::vector<DayHeaderContent::Button> buttons;
    };
    const HeaderCase cases[] = {
        {"noActionsNoRow", Language::en, false, {}, {}},
        {"todayIsCurrent", Language::en, true, {true, true, true},
         {{Role::previous, "‹ Previous", false, true, false}, {Role::today, "Today", true, false, false},
          {Role::next, "Next ›", false, true, false}}},
        {"firstDayKeepsPreviousInPlace", Language::ko, false, {false, true, true},
         {{Role::previous, "‹ 전날", false, false, true}, {Role::today, "오늘", false, true, false},
          {Role::next, "다음 날 ›", false, true, false}}},
        {"simplifiedNext", Language::zhHans, false, {true, false, true},
         {{Role::previous, "‹ 前一日", false, true, false}, {Role::today, "今日", false, false, true},
          {Role::next, "后一日 ›", false, true, false}}},
        {"hongKongNext", Language::zhHK, false, {true, true, false},
         {{Role::previous, "‹ 前一日", false, true, false}, {Role::today, "今日", false, true, false},
          {Role::next, "後一日 ›", false, false, true}}},
        {"japanese", Language::ja, true, {true, true, true},
         {{Role::previous, "‹ 前日", false, true, false}, {Role::today, "今日", true, false, false},
          {Role::next, "翌日 ›", false, true, false}}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = DayHeaderContent::make("March 5", "meta", c.isToday, std::nullopt, c.actions, c.language);
        EXPECT_EQ(content.buttons, c.buttons);
        EXPECT_EQ(content.title, "March 5");
        EXPECT_FALSE(content.distance.has_value());
    }
}
