#include <CalendarCore/PengZu.h>
#include <CalendarCore/SexagenaryCycle.h>

#include <gtest/gtest.h>

using namespace CalendarCore;

TEST(PengZuTest, taboosOfADay)
{
    EXPECT_EQ(PengZu::taboos(0), (PengZu::Taboos{"甲不開倉財物耗散", "子不問卜自惹禍殃"}));
    EXPECT_EQ(PengZu::taboos(54), (PengZu::Taboos{"戊不受田田主不祥", "午不苫蓋屋主更張"}));
    EXPECT_EQ(PengZu::taboos({2000, 1, 1}), PengZu::taboos(54));
    EXPECT_EQ(PengZu::taboos(-1), PengZu::taboos(59));
    EXPECT_EQ(PengZu::taboos(60), PengZu::taboos(0));
    EXPECT_EQ(PengZu::taboos(INT64_MIN), PengZu::taboos(floorMod(INT64_MIN, 60)));
    // Each saying opens with its own stem or branch: a shifted row would show here.
    for (int s = 0; s < 10; ++s)
        EXPECT_TRUE(PengZu::stemTaboos[s].starts_with(SexagenaryCycle::stems[s])) << s;
    for (int b = 0; b < 12; ++b)
        EXPECT_TRUE(PengZu::branchTaboos[b].starts_with(SexagenaryCycle::branches[b])) << b;
}
