#include "Platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

double systemSecondsForClockTest()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TEST(Clock, RunsWithTheSystemClockWhenNothingHoldsIt)
{
    const double before = systemSecondsForClockTest();
    const double read = Platform::Clock::unixSeconds();
    const double after = systemSecondsForClockTest();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    const auto whole = Platform::Clock::wholeUnixSeconds();
    EXPECT_GE(whole, static_cast<std::int64_t>(before));
    EXPECT_LE(whole, static_cast<std::int64_t>(after) + 1);
}

TEST(Clock, AHoldPinsBothReadingsAndMovesOnlyWhenAdvanced)
{
    Platform::Clock::Hold hold(1'800'000'000.75);
    EXPECT_DOUBLE_EQ(Platform::Clock::unixSeconds(), 1'800'000'000.75);
    EXPECT_EQ(Platform::Clock::wholeUnixSeconds(), 1'800'000'000);
    hold.advance(3600);
    EXPECT_DOUBLE_EQ(Platform::Clock::unixSeconds(), 1'800'003'600.75);
}

TEST(Clock, WholeSecondsFloorBeforeTheEpoch)
{
    const Platform::Clock::Hold hold(-0.5);
    EXPECT_EQ(Platform::Clock::wholeUnixSeconds(), -1);
}

TEST(Clock, NestedHoldsGiveBackTheOuterInstantThenTheRunningClock)
{
    {
        const Platform::Clock::Hold outer(100.0);
        {
            const Platform::Clock::Hold inner(200.0);
            EXPECT_DOUBLE_EQ(Platform::Clock::unixSeconds(), 200.0);
        }
        EXPECT_DOUBLE_EQ(Platform::Clock::unixSeconds(), 100.0);
    }
    EXPECT_GT(Platform::Clock::unixSeconds(), 1'000'000'000.0);
}

} // namespace
