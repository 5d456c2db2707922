#include "CalendarCore/LunarPhaseAngle.h"

#include "MoonPhase.h"
#include "CalendarCore/SolarTermCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace CalendarCore;
using LunarPhaseAngle::Phase;

namespace {

constexpr double minutesPerDay = 1440.0;

double julianDayTT(int year, int month, double day)
{
    return SolarTermCalculator::julianDay(year, month, day) + SolarTermCalculator::deltaT(year, month) / 86400.0;
}

} // namespace

TEST(LunarPhaseAngleTest, phaseRawValuesAreTargetElongations)
{
    EXPECT_EQ(fromRawValue<Phase>(90), Phase::firstQuarter);
    EXPECT_EQ(fromRawValue<Phase>(45), std::nullopt);
    EXPECT_EQ(rawValue(Phase::fullMoon), 180);
    EXPECT_EQ(LunarPhaseAngle::degrees(Phase::fullMoon), 180.0);
    EXPECT_EQ(LunarPhaseAngle::degrees(Phase::lastQuarter), 270.0);
    EXPECT_EQ(allCases<Phase>.front(), Phase::newMoon);
    EXPECT_EQ(LunarPhaseAngle::supermoonThresholdKm, 361524.0);
}

TEST(LunarPhaseAngleTest, termTablesSkipTheRowsWithoutTheirCoefficient)
{
    const auto has = [](const auto& terms, int d, int m, int mPrime, int f) {
        return std::ranges::any_of(terms, [&](const LunarPhaseAngle::PeriodicTerm& t) {
            return t.d == d && t.m == m && t.mPrime == mPrime && t.f == f;
        });
    };
    EXPECT_FALSE(has(LunarPhaseAngle::longitudeTerms, 2, 0, -1, -2));   // the last row, Σl = 0
    EXPECT_FALSE(has(LunarPhaseAngle::distanceTerms, 0, 0, 1, 2));
    EXPECT_FALSE(has(LunarPhaseAngle::distanceTerms, 2, 0, -1, 2));
    EXPECT_TRUE(has(LunarPhaseAngle::distanceTerms, 2, -1, -2, 0));     // row 30 of the book
    EXPECT_FALSE(has(LunarPhaseAngle::distanceTerms, 0, 1, 2, 0));      // row 33: beyond the first 30
}

// Meeus, Astronomical Algorithms, example 47.a: 1992-04-12 0h TD, apparent longitude 133.167265
// and distance 368409.7 km with his full series. Without the three additive terms and with 30
// distance rows, the values stay within a few thousandths of a degree and a few tens of km.
TEST(LunarPhaseAngleTest, positionMatchesMeeusWorkedExample)
{
    const double jde = 2448724.5;
    const auto a = LunarPhaseAngle::fundamentalArguments(jde);
    EXPECT_NEAR(a.meanLongitude - 360.0 * std::floor(a.meanLongitude / 360.0), 134.290182, 1e-6);
    EXPECT_NEAR(a.elongation - 360.0 * std::floor(a.elongation / 360.0), 113.842304, 1e-6);
    EXPECT_NEAR(a.eccentricity, 1.000194, 1e-6);
    EXPECT_NEAR(LunarPhaseAngle::apparentLunarLongitude(jde), 133.167265, 0.01);
    EXPECT_NEAR(LunarPhaseAngle::distanceKm(jde), 368409.7, 30.0);
}

TEST(LunarPhaseAngleTest, ageAndIlluminationAtTheExtremes)
{
    EXPECT_EQ(LunarPhaseAngle::ageAndIlluminationAtElongation(0.0), (LunarPhaseAngle::AgeAndIllumination{0.0, 0.0}));
    const auto full = LunarPhaseAngle::ageAndIlluminationAtElongation(180.0);
    EXPECT_DOUBLE_EQ(full.illumination, 1.0);
    EXPECT_NEAR(full.age, 14.7652944305, 1e-10);
    const auto quarter = LunarPhaseAngle::ageAndIlluminationAtElongation(90.0);
    EXPECT_NEAR(quarter.illumination, 0.5, 1e-15);
}

// The supermoon of 2016-11-14 13:52 UT, the closest full moon of its decade (about 356 500 km).
TEST(LunarPhaseAngleTest, fullMoonOfNovember2016IsASupermoon)
{
    const double fullMoon = LunarPhaseAngle::next(Phase::fullMoon, julianDayTT(2016, 11, 10.0));
    const double expected = julianDayTT(2016, 11, 14.0 + (13.0 + 52.0 / 60.0) / 24.0);
    EXPECT_NEAR((fullMoon - expected) * minutesPerDay, 0.0, 2.0);
    EXPECT_NEAR(LunarPhaseAngle::elongation(fullMoon), 180.0, 1e-7);
    EXPECT_NEAR(LunarPhaseAngle::distanceKm(fullMoon), 356509.0, 40.0);
    EXPECT_TRUE(LunarPhaseAngle::isSupermoon(fullMoon));
    EXPECT_NEAR(LunarPhaseAngle::ageAndIllumination(fullMoon).illumination, 1.0, 1e-12);
}

TEST(LunarPhaseAngleTest, supermoonThresholdIsInclusive)
{
    // After the perigee of 2016-11-14 the distance grows through the threshold: bisect to it.
    double near = julianDayTT(2016, 11, 14.5);
    double far = near + 5.0;
    ASSERT_LT(LunarPhaseAngle::distanceKm(near), LunarPhaseAngle::supermoonThresholdKm);
    ASSERT_GT(LunarPhaseAngle::distanceKm(far), LunarPhaseAngle::supermoonThresholdKm);
    for (int i = 0; i < 200 && far - near > 0.0; ++i) {
        const double middle = near + (far - near) / 2.0;
        if (middle == near || middle == far)
            break;
        (LunarPhaseAngle::distanceKm(middle) <= LunarPhaseAngle::supermoonThresholdKm ? near : far) = middle;
    }
    EXPECT_NEAR(LunarPhaseAngle::distanceKm(near), LunarPhaseAngle::supermoonThresholdKm, 1e-6);
    EXPECT_TRUE(LunarPhaseAngle::isSupermoon(near));
    EXPECT_FALSE(LunarPhaseAngle::isSupermoon(far));
}

TEST(LunarPhaseAngleTest, nextStepsPastTheInstantItWasGiven)
{
    const double fullMoon = LunarPhaseAngle::next(Phase::fullMoon, julianDayTT(2024, 1, 1.0));
    EXPECT_NEAR(LunarPhaseAngle::next(Phase::fullMoon, fullMoon - 0.1), fullMoon, 1e-6);
    EXPECT_GT(LunarPhaseAngle::next(Phase::fullMoon, fullMoon - 0.04), fullMoon + 29.0);

    const double newMoon = LunarPhaseAngle::next(Phase::newMoon, fullMoon);
    const double following = LunarPhaseAngle::next(Phase::newMoon, newMoon);
    EXPECT_GT(following - newMoon, 29.2);
    EXPECT_LT(following - newMoon, 29.9);
}

// The phase search against the chapter 49 new-moon series, which is independent of this one:
// every 7th lunation over 1900-2100 agrees within two minutes.
TEST(LunarPhaseAngleTest, newMoonsAgreeWithTheNewMoonSeries)
{
    double worstMinutes = 0.0;
    for (std::int64_t k = -1240; k <= 1260; k += 7) {
        const double expected = MoonPhase::newMoonJDE(k);
        const double found = LunarPhaseAngle::next(Phase::newMoon, expected - 3.0);
        worstMinutes = std::max(worstMinutes, std::fabs(found - expected) * minutesPerDay);
        EXPECT_NEAR(std::remainder(LunarPhaseAngle::elongation(found), 360.0), 0.0, 1e-7) << "lunation " << k;
    }
    EXPECT_LT(worstMinutes, 2.0);
}

TEST(LunarPhaseAngleTest, quartersLieBetweenTheirNeighbours)
{
    double t = julianDayTT(1999, 12, 31.0);
    const Phase order[] = {Phase::newMoon, Phase::firstQuarter, Phase::fullMoon, Phase::lastQuarter};
    double previous = LunarPhaseAngle::next(Phase::newMoon, t);
    t = previous;
    for (int lunation = 0; lunation < 3; ++lunation) {
        for (int i = 1; i <= 4; ++i) {
            const Phase phase = order[i % 4];
            const double instant = LunarPhaseAngle::next(phase, t);
            EXPECT_GT(instant - previous, 6.0);
            EXPECT_LT(instant - previous, 8.5);
            const double e = LunarPhaseAngle::elongation(instant);
            EXPECT_NEAR(std::remainder(e - LunarPhaseAngle::degrees(phase), 360.0), 0.0, 1e-7);
            previous = t = instant;
        }
    }
}
