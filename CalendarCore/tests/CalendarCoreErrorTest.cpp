#include "CalendarCore/CalendarCoreError.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <string>

using namespace CalendarCore;

TEST(CalendarCoreError, casesCarryTheirPayloads)
{
    const auto outOfRange = CalendarCoreError::yearOutOfRange(1900, {1901, 2100});
    EXPECT_EQ(outOfRange.kind(), CalendarCoreError::Kind::yearOutOfRange);
    EXPECT_EQ(outOfRange.requested(), 1900);
    EXPECT_EQ(outOfRange.supported(), (ClosedRange{1901, 2100}));

    const auto invalid = CalendarCoreError::invalidGregorianDate({2024, 2, 30});
    EXPECT_EQ(invalid.kind(), CalendarCoreError::Kind::invalidGregorianDate);
    EXPECT_EQ(invalid.year(), 2024);
    EXPECT_EQ(invalid.month(), 2);
    EXPECT_EQ(invalid.day(), 30);
    EXPECT_NE(std::string(invalid.what()), "");
}

TEST(CalendarCoreError, leapMonthNotFoundText)
{
    const auto error = CalendarCoreError::leapMonthNotFound(2000);
    EXPECT_EQ(error.kind(), CalendarCoreError::Kind::internalInconsistency);
    EXPECT_EQ(error.text(), "岁 2000：13 个农历月却找不到无中气月");
    EXPECT_EQ(CalendarCoreError::leapMonthNotFound(-5).text(), "岁 -5：13 个农历月却找不到无中气月");
}

TEST(CalendarCoreError, equalityComparesKindAndPayload)
{
    EXPECT_EQ(CalendarCoreError::yearOutOfRange(1900, {1901, 2100}),
              CalendarCoreError::yearOutOfRange(1900, {1901, 2100}));
    EXPECT_NE(CalendarCoreError::yearOutOfRange(1900, {1901, 2100}),
              CalendarCoreError::yearOutOfRange(2101, {1901, 2100}));
    EXPECT_NE(CalendarCoreError::invalidGregorianDate({2024, 2, 30}),
              CalendarCoreError::invalidGregorianDate({2024, 2, 31}));
    EXPECT_NE(CalendarCoreError::internalInconsistency("a"), CalendarCoreError::internalInconsistency("b"));
    // Same numbers, different case.
    EXPECT_NE(CalendarCoreError::yearOutOfRange(2024, {0, 0}), CalendarCoreError::invalidGregorianDate({2024, 0, 0}));
}

TEST(CalendarCoreError, isCatchableAsStandardException)
{
    try {
        throw CalendarCoreError::yearOutOfRange(2101, {1901, 2100});
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "year 2101 is out of range [1901, 2100]");
    }
}

TEST(CalendarCoreError, valueOutOfRangeNamesTheArgument)
{
    const auto error = CalendarCoreError::valueOutOfRange("lunation", -5000, {-1250, 1880});
    EXPECT_EQ(error.kind(), CalendarCoreError::Kind::valueOutOfRange);
    EXPECT_EQ(error.requested(), -5000);
    EXPECT_EQ(error.supported(), (ClosedRange{-1250, 1880}));
    EXPECT_EQ(std::string(error.what()), "lunation -5000 is out of range [-1250, 1880]");
    EXPECT_NE(error, CalendarCoreError::yearOutOfRange(-5000, {-1250, 1880}));
}
