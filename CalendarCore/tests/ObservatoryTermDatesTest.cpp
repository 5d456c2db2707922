#include "CalendarCore/ObservatoryTermDates.h"

#include "CalendarCore/ObservatoryOverrides.h"
#include "CalendarCore/SolarTermCalculator.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace CalendarCore;

TEST(ObservatoryTermDates, knownRows)
{
    const auto dates = observatoryTermDates();
    ASSERT_EQ(dates.size(), 6u);
    EXPECT_EQ(dates[0], (ObservatoryTermDate{1912, SolarTerm::minorSnow, {1912, 11, 23}, {1912, 11, 22}}));
    EXPECT_EQ(dates[2], (ObservatoryTermDate{1917, SolarTerm::majorSnow, {1917, 12, 7}, {1917, 12, 8}}));
    EXPECT_EQ(dates[3], (ObservatoryTermDate{1927, SolarTerm::whiteDew, {1927, 9, 8}, {1927, 9, 9}}));
    EXPECT_EQ(dates[5], (ObservatoryTermDate{1979, SolarTerm::majorCold, {1979, 1, 21}, {1979, 1, 20}}));
}

TEST(ObservatoryTermDates, asManyAsTheOverrideCountInYearOrder)
{
    const auto dates = observatoryTermDates();
    EXPECT_EQ(dates.size(), solarTermOverrideCount());
    for (std::size_t i = 1; i < dates.size(); ++i)
        EXPECT_LT(dates[i - 1].year, dates[i].year);
}

// The calendar shows the Observatory's date in the china reckoning, and the computed instant still
// falls on the other day.
TEST(ObservatoryTermDates, agreeWithTheCalculator)
{
    for (const ObservatoryTermDate& row : observatoryTermDates()) {
        SCOPED_TRACE(row.date.description());
        EXPECT_EQ(row.date.year, row.year);
        EXPECT_EQ(SolarTermCalculator::date(row.year, row.term, CalendarBasis::china), row.date);
        EXPECT_EQ(SolarTermCalculator::moment(row.year, row.term, CalendarBasis::china).date(), row.computed);
        const std::int64_t apart = *row.date.dayNumber() - *row.computed.dayNumber();
        EXPECT_TRUE(apart == 1 || apart == -1) << apart;
    }
}
