#include "NewMoonExceptions.h"

#include <gtest/gtest.h>

using namespace CalendarCore;

TEST(NewMoonExceptionsTest, rowsKeepTheirTexts)
{
    const NewMoonExceptions::Override& first = NewMoonExceptions::all[0];
    EXPECT_EQ(first.k, -1053);
    EXPECT_EQ(first.promulgatedDay, "1914-11-17");
    EXPECT_EQ(first.computed, "1914-11-18T00:01:42");
    EXPECT_EQ(first.affects, "1914-11-17 \u2026 1914-12-16 共 30 天");
    EXPECT_EQ(first.reason, "1929 年前颁行历基准差异；朔距 UTC+8 零点 1 分 42 秒");
    EXPECT_EQ(NewMoonExceptions::all[1].k, -1038);
    EXPECT_EQ(NewMoonExceptions::all[2].k, -979);
    EXPECT_EQ(NewMoonExceptions::all[2].affects, "1920-11-10 … 1920-12-09 共 30 天");
}

TEST(NewMoonExceptionsTest, dayAnswersOnlyTheThreeLunations)
{
    EXPECT_EQ(NewMoonExceptions::day(-1053), "1914-11-17");
    EXPECT_EQ(NewMoonExceptions::day(-1038), "1916-02-03");
    EXPECT_EQ(NewMoonExceptions::day(-979), "1920-11-10");
    int matches = 0;
    for (std::int64_t k = -1300; k <= 1300; ++k) {
        matches += NewMoonExceptions::day(k).has_value() ? 1 : 0;
    }
    EXPECT_EQ(matches, 3);
    EXPECT_FALSE(NewMoonExceptions::day(0));
    EXPECT_FALSE(NewMoonExceptions::day(-1052));
}
