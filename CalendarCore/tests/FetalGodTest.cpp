#include <CalendarCore/FetalGod.h>

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <string>

using namespace CalendarCore;

namespace {

// The direction runs as printed: run, direction, number of days, indices.
constexpr std::string_view runGrid = R"(
| 1 | "外東南" | 2 | 0-1 |
| 2 | "外正南" | 5 | 2-6 |
| 3 | "外西南" | 6 | 7-12 |
| 4 | "外正西" | 5 | 13-17 |
| 5 | "外西北" | 6 | 18-23 |
| 6 | "外正北" | 5 | 24-28 |
| 7 | "房內北" | 5 | 29-33 |
| 8 | "房內中" | 2 | 34-35 |
| 9 | "房內南" | 4 | 36-39 |
| 10 | "房內東" | 5 | 40-44 |
| 11 | "外東北" | 6 | 45-50 |
| 12 | "外正東" | 5 | 51-55 |
| 13 | "外東南" | 4 | 56-59 |
)";

} // namespace

TEST(FetalGodTest, directionTableRebuildsThePrintedRuns)
{
    const auto rows = GridText::rows(runGrid);
    ASSERT_EQ(rows.size(), FetalGod::directionRuns.size());
    int first = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto cells = GridText::cells(rows[r]);
        ASSERT_EQ(cells.size(), 4u);
        SCOPED_TRACE(cells[0]);
        // Extent of the run in the expanded 60-day table, read back from the table itself.
        int last = first;
        while (last + 1 < 60 && FetalGod::direction(last + 1) == FetalGod::direction(first))
            ++last;
        EXPECT_EQ("\"" + std::string(FetalGod::direction(first)) + "\"", cells[1]);
        EXPECT_EQ(std::to_string(last - first + 1), cells[2]);
        EXPECT_EQ(std::to_string(first) + "-" + std::to_string(last), cells[3]);
        first = last + 1;
    }
    EXPECT_EQ(first, 60);
}

TEST(FetalGodTest, describeADay)
{
    struct Case {
        std::int64_t index;
        std::string_view expected;
    };
    constexpr Case cases[] = {
        {0, "占門碓 外東南"},  {15, "占大門 外正西"}, {45, "占大門 外東北"}, {10, "門雞栖 外西南"},
        {40, "門雞栖 房內東"}, {29, "占房床 房內北"}, {59, "占房床 外東南"}, {34, "房床栖 房內中"},
        {36, "占碓磨 房內南"}, {25, "占門廁 外正北"}, {1, "碓磨廁 外東南"},  {2, "廚灶爐 外正南"},
        {54, "房床碓 外正東"}, {-1, "占房床 外東南"}, {60, "占門碓 外東南"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FetalGod::describe(c.index), c.expected) << c.index;
    EXPECT_EQ(FetalGod::describe({2000, 1, 1}), "房床碓 外正東");
    EXPECT_EQ(FetalGod::place(INT64_MIN), FetalGod::place(floorMod(INT64_MIN, 60)));
}
