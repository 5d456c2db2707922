#include "CalendarCore/Vsop87Earth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

using namespace CalendarCore;
using SolarTermCalculator::SeriesTerm;

namespace {

struct Vsop87Case {
    std::string_view name;
    std::span<const SeriesTerm> series;
    std::size_t count;
    SeriesTerm first;
    SeriesTerm last;
};

void expectTerm(const SeriesTerm& actual, const SeriesTerm& expected)
{
    EXPECT_EQ(actual.amplitude, expected.amplitude);
    EXPECT_EQ(actual.phase, expected.phase);
    EXPECT_EQ(actual.frequency, expected.frequency);
}

// The value as printed with six significant digits, the precision of the shared CSV.
double sixDigits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::stod(text);
}

} // namespace

TEST(Vsop87Earth, termCountsAndEndTerms)
{
    const Vsop87Case cases[] = {
        {"L0", Vsop87Earth::l0, 64, {175347046, 0, 0}, {25, 3.16, 4690.48}},
        {"L1", Vsop87Earth::l1, 34, {628331966747, 0, 0}, {6, 4.67, 4690.48}},
        {"L2", Vsop87Earth::l2, 20, {52919, 0, 0}, {2, 3.75, 0.98}},
        {"L3", Vsop87Earth::l3, 7, {289, 5.844, 6283.076}, {1, 5.97, 242.73}},
        {"L4", Vsop87Earth::l4, 3, {114, 3.142, 0}, {1, 3.84, 12566.15}},
        {"L5", Vsop87Earth::l5, 1, {1, 3.14, 0}, {1, 3.14, 0}},
        {"R0", Vsop87Earth::r0, 33, {100013989, 0, 0}, {36, 1.67, 12036.46}},
        {"R1", Vsop87Earth::r1, 10, {103019, 1.10749, 6283.07585}, {9, 0.27, 5486.78}},
        {"R2", Vsop87Earth::r2, 6, {4359, 5.7846, 6283.0758}, {3, 5.47, 18849.23}},
    };
    for (const Vsop87Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.series.size(), c.count);
        expectTerm(c.series.front(), c.first);
        expectTerm(c.series.back(), c.last);
    }
    // Second terms pin the row order.
    expectTerm(Vsop87Earth::l0[1], {3341656, 4.6692568, 6283.07585});
    expectTerm(Vsop87Earth::l1[1], {206059, 2.678235, 6283.07585});
    expectTerm(Vsop87Earth::r0[1], {1670700, 3.0984635, 6283.07585});
}

TEST(Vsop87Earth, everyTermRoundsToThePublishedSeries)
{
    std::ifstream csv(VELTRANE_TEST_DATA_DIR "/vsop87-earth-meeus.csv");
    ASSERT_TRUE(csv.is_open());
    const std::map<std::string, std::span<const SeriesTerm>> tables = {
        {"L0", Vsop87Earth::l0}, {"L1", Vsop87Earth::l1}, {"L2", Vsop87Earth::l2},
        {"L3", Vsop87Earth::l3}, {"L4", Vsop87Earth::l4}, {"L5", Vsop87Earth::l5},
        {"R0", Vsop87Earth::r0}, {"R1", Vsop87Earth::r1}, {"R2", Vsop87Earth::r2},
    };
    std::string line;
    std::getline(csv, line);   // header
    std::size_t rows = 0;
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        std::string series, row, a, b, c;
        std::getline(fields, series, ',');
        std::getline(fields, row, ',');
        std::getline(fields, a, ',');
        std::getline(fields, b, ',');
        std::getline(fields, c, ',');
        SCOPED_TRACE(line);
        const auto& table = tables.at(series);
        const std::size_t index = std::stoul(row) - 1;
        ASSERT_LT(index, table.size());
        EXPECT_EQ(sixDigits(table[index].amplitude), std::stod(a));
        EXPECT_EQ(sixDigits(table[index].phase), std::stod(b));
        EXPECT_EQ(sixDigits(table[index].frequency), std::stod(c));
        ++rows;
    }
    EXPECT_EQ(rows, 178u);
}
