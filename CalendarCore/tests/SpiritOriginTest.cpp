#include "CalendarCore/SpiritOrigin.h"

#include "CalendarCore/ExtraSpirits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace CalendarCore;

TEST(SpiritOriginTest, RawValues)
{
    EXPECT_EQ(allCases<SpiritOrigin>.size(), 13U);
    EXPECT_EQ(allCases<SpiritOrigin>.front(), SpiritOrigin::monthAndDayPillar);
    EXPECT_EQ(allCases<SpiritOrigin>.back(), SpiritOrigin::mansionAndSeason);
    for (const auto origin : allCases<SpiritOrigin>) {
        SCOPED_TRACE(rawValue(origin));
        EXPECT_EQ(fromRawValue<SpiritOrigin>(rawValue(origin)), origin);
    }
    struct Case {
        std::string_view text;
        std::optional<SpiritOrigin> expected;
    };
    const Case cases[] = {
        {"lunarDay", SpiritOrigin::lunarDay},
        {"LunarDay", std::nullopt},
        {"DayPillar", std::nullopt},
        {"monthAndDay", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromRawValue<SpiritOrigin>(c.text), c.expected);
    }
}

TEST(SpiritOriginTest, ExtraSpiritsByTable)
{
    struct Case {
        std::string_view name;
        std::optional<SpiritOrigin> expected;
    };
    const Case cases[] = {
        {"五合", SpiritOrigin::dayBranch},
        {"天恩", SpiritOrigin::dayPillar},
        {"月空", SpiritOrigin::monthAndDayStem},
        {"天喜", SpiritOrigin::monthAndDayBranch},
        {"陰錯", SpiritOrigin::monthAndDayPillar},
        {"天德", std::nullopt},   // a monthly spirit
        {"復日", std::nullopt},   // has an override, but is not an extra spirit
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spiritOriginForExtraSpirit(c.name), c.expected);
    }
    for (const auto name : ExtraSpirits::allNames) {
        EXPECT_TRUE(spiritOriginForExtraSpirit(name).has_value()) << name;
    }
}

TEST(SpiritOriginTest, Overrides)
{
    const auto& overrides = spiritOriginOverrides();
    EXPECT_EQ(overrides.size(), 15U);
    EXPECT_EQ(overrides.at("復日"), SpiritOrigin::monthAndDayStem);
    EXPECT_EQ(overrides.at("月忌日"), SpiritOrigin::lunarDay);
    EXPECT_EQ(overrides.at("觸水龍"), SpiritOrigin::dayPillar);
    EXPECT_EQ(overrides.at("地轉"), SpiritOrigin::seasonAndDayPillar);
    EXPECT_FALSE(overrides.contains("月忌"));   // the assembly's own lunar-day test gives its origin
    for (const auto name : ExtraSpirits::allNames) {
        EXPECT_FALSE(overrides.contains(name)) << name;
    }
}
