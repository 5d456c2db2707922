#include "CalendarCore/FixedOffsetTimeZone.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace CalendarCore;

// Far-out years come back as the library's range error instead of ending the process.
TEST(RangeGuard, termSearchRefusesYearsJulianDaysCannotHold)
{
    for (const std::int64_t year : {std::int64_t{1'000'001}, std::int64_t{-1'000'001}, std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()}) {
        const auto error = errorOf([year] { (void)SolarTermCalculator::termJDE(year, 270.0); });
        ASSERT_TRUE(error) << year;
        EXPECT_EQ(error->kind(), CalendarCoreError::Kind::valueOutOfRange) << year;
        EXPECT_EQ(error->requested(), year);
    }
    EXPECT_NEAR(SolarTermCalculator::termJDE(2024, 270.0), 2460665.9, 0.1);   // 2024-12-21
}

TEST(RangeGuard, fixedOffsetSaturatesAtTheEndsOfTheInstantType)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t offset;
        std::int64_t wall;
        std::int64_t instant;
    };
    for (const Case& c : {Case{-1, most, most}, Case{-86'400, most - 10, most}, Case{1, least, least},
                          Case{86'400, least + 5, least}, Case{-1, most - 1, most}, Case{3'600, 7'200, 3'600},
                          Case{0, most, most}}) {
        const auto local = FixedOffsetTimeZone(c.offset).localTime(c.wall);
        EXPECT_EQ(local, (TimeZone::LocalTime{TimeZone::LocalTime::Kind::unique, c.instant, c.instant}))
            << c.offset << " " << c.wall;
    }
}
