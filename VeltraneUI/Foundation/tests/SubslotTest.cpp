#include "Foundation/Subslot.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(Subslot, picksTheFirstEnabledAndPresentText)
{
    using Text = std::optional<std::string_view>;
    struct Case {
        std::string_view name;
        Text term, festival, month, day;
        std::function<void(AppPreferences&)> change;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"termFirst", "冬至", "冬節", std::nullopt, "初一", [](AppPreferences&) {}, "冬至"},
        {"termSwitchedOff", "冬至", "冬節", std::nullopt, "初一", [](AppPreferences& p) { p.showSolarTermName = false; }, "冬節"},
        {"emptyTerm", "", "冬節", std::nullopt, "初一", [](AppPreferences&) {}, "冬節"},
        {"monthBeforeDay", std::nullopt, std::nullopt, "臘月", "初一", [](AppPreferences&) {}, "臘月"},
        {"dayLast", std::nullopt, "", std::nullopt, "初二", [](AppPreferences&) {}, "初二"},
        {"festivalSwitchedOff", std::nullopt, "冬節", std::nullopt, "初二", [](AppPreferences& p) { p.showFestivalAbbr = false; }, "初二"},
        {"lunarOffNothing", std::nullopt, std::nullopt, "臘月", "初一", [](AppPreferences& p) { p.showLunarDay = false; }, std::nullopt},
        {"lunarOffTermStays", "小寒", std::nullopt, "臘月", "初一", [](AppPreferences& p) { p.showLunarDay = false; }, "小寒"},
        {"allAbsent", std::nullopt, std::nullopt, std::nullopt, std::nullopt, [](AppPreferences&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppPreferences preferences;
        c.change(preferences);
        EXPECT_EQ(Subslot::pick(c.term, c.festival, c.month, c.day, preferences), c.expected);
    }
    EXPECT_EQ(CalendarCore::fromRawValue<Subslot::Candidate>("lunarMonthName"), Subslot::Candidate::lunarMonthName);
}

} // namespace
