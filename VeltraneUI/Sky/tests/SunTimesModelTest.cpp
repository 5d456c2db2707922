#include "Sky/SunTimesModel.h"

#include "Sky/CityLibrary.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Model = VeltraneUI::SunTimesModel;
namespace Library = VeltraneUI::CityLibrary;
using CalendarCore::CivilDate;
using VeltraneUI::City;
using PolarState = Model::PolarState;

// The sunrise, solar noon and sunset of NOAA's solar calculator (the General Solar Position
// equations of the NOAA Global Monitoring Laboratory, after Meeus): the Sun's declination and the
// equation of time from low-precision mean elements, the hour angle for a zenith of 90.833 degrees,
// and each event recomputed at its own estimated instant until it settles. Minutes after 0h UTC of
// the date, unrounded; none when the Sun does not cross the horizon.
struct NoaaEvents {
    std::optional<double> sunrise;
    double solarNoon = 0;
    std::optional<double> sunset;
};

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double degreesOf(double radians)
{
    return radians * 180 / std::numbers::pi;
}

struct NoaaSun {
    double declination = 0;         // degrees
    double equationOfTime = 0;      // minutes
};

NoaaSun noaaSun(double julianDay)
{
    const double t = (julianDay - 2451545.0) / 36525.0;
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = radians(meanAnomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * std::sin(radians(omega));
    const double meanObliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * std::cos(radians(omega));
    const double declination = degreesOf(std::asin(std::sin(radians(obliquity)) * std::sin(radians(apparentLongitude))));
    const double y = std::pow(std::tan(radians(obliquity) / 2), 2);
    const double l0 = radians(meanLongitude);
    const double equation = y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                            4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) - 0.5 * y * y * std::sin(4 * l0) -
                            1.25 * eccentricity * eccentricity * std::sin(2 * m);
    return {declination, 4 * degreesOf(equation)};
}

NoaaEvents noaaEvents(const CivilDate& date, double latitude, double longitude)
{
    const double midnightJulianDay = static_cast<double>(*date.dayNumber()) - 0.5;   // 0h UTC of the date
    const auto eventAt = [&](double sign) -> std::optional<double> {
        double minutes = 720 - 4 * longitude;
        for (int pass = 0; pass < 4; ++pass) {
            const NoaaSun sun = noaaSun(midnightJulianDay + minutes / 1440);
            const double cosHourAngle = std::cos(radians(90.833)) / (std::cos(radians(latitude)) * std::cos(radians(sun.declination))) -
                                        std::tan(radians(latitude)) * std::tan(radians(sun.declination));
            if (std::fabs(cosHourAngle) > 1)
                return std::nullopt;
            const double hourAngle = degreesOf(std::acos(cosHourAngle));
            minutes = 720 - 4 * (longitude + sign * hourAngle) - sun.equationOfTime;
        }
        return minutes;
    };
    double noon = 720 - 4 * longitude;
    for (int pass = 0; pass < 3; ++pass)
        noon = 720 - 4 * longitude - noaaSun(midnightJulianDay + noon / 1440).equationOfTime;
    return {eventAt(+1), noon, eventAt(-1)};
}

TEST(SunTimesModel, everyDayOf2026WithinAMinuteOfNoaa)
{
    for (const std::string_view key : {"tokyo", "taipei", "london", "newyork"}) {
        SCOPED_TRACE(key);
        const City city = *Library::city(key);
        double worst = 0;
        std::string worstDay;
        for (std::int64_t dayNumber = *CivilDate{2026, 1, 1}.dayNumber(); dayNumber <= *CivilDate{2026, 12, 31}.dayNumber();
             ++dayNumber) {
            const CivilDate date = *CivilDate::fromDayNumber(dayNumber);
            const Model::CityTimes times = Model::primary(city, date);
            const NoaaEvents reference = noaaEvents(date, city.latitude, city.longitude);
            ASSERT_EQ(times.polarState, PolarState::normal) << date.description();
            ASSERT_TRUE(times.sunrise && times.sunset && reference.sunrise && reference.sunset) << date.description();
            const double offset = static_cast<double>(times.utcOffsetMinutes);
            for (const double error : {static_cast<double>(*times.sunrise) - (*reference.sunrise + offset),
                                       static_cast<double>(*times.sunset) - (*reference.sunset + offset),
                                       static_cast<double>(times.solarNoon) - (reference.solarNoon + offset)}) {
                if (std::fabs(error) > worst) {
                    worst = std::fabs(error);
                    worstDay = date.description();
                }
            }
            EXPECT_EQ(times.daylightMinutes, *times.sunset - *times.sunrise) << date.description();
        }
        EXPECT_LE(worst, 1.0) << "worst " << worst << " min on " << worstDay;
    }
}

TEST(SunTimesModel, offsetsAtLocalNoon)
{
    struct ZoneOffsetCase {
        std::string_view name;
        std::string_view zone;
        CivilDate date;
        std::int64_t minutes;
    };
    const ZoneOffsetCase cases[] = {
        {"taipei",                 "Asia/Taipei",      {2026, 7, 1},   480},
        {"newYorkWinter",          "America/New_York", {2026, 1, 15},  -300},
        {"newYorkSwitchMorning",   "America/New_York", {2026, 3, 8},   -240},
        {"newYorkDayBefore",       "America/New_York", {2026, 3, 7},   -300},
        {"londonSwitchMorning",    "Europe/London",    {2026, 3, 29},  60},
        {"londonBackInAutumn",     "Europe/London",    {2026, 10, 25}, 0},
        {"kolkataHalfHour",        "Asia/Kolkata",     {2026, 5, 1},   330},
        {"unknownZoneKeepsUtc",    "Mars/Olympus",     {2026, 5, 1},   0},
        {"emptyZone",              "",                 {2026, 5, 1},   0},
    };
    for (const ZoneOffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Model::utcOffsetMinutes(City{"x", 0, 0, std::string(c.zone)}, c.date), c.minutes);
        if (const auto zone = CalendarCore::SystemTimeZone::named(c.zone)) {
            EXPECT_EQ(Model::viewerOffsetMinutes(c.date, *zone), c.minutes);
        }
    }
}

TEST(SunTimesModel, unknownZoneIsComputedOnUtc)
{
    const City london = *Library::city("london");
    City nowhere = london;
    nowhere.timeZoneID = "Nowhere/Special";
    const CivilDate winter{2026, 1, 10};   // London keeps UTC in winter
    const auto times = Model::primary(nowhere, winter);
    EXPECT_EQ(times.utcOffsetMinutes, 0);
    EXPECT_EQ(times.sunrise, Model::primary(london, winter).sunrise);
}

TEST(SunTimesModel, offsetDeltaSeenFromViewers)
{
    const City tokyo = *Library::city("tokyo");
    const CivilDate winter{2026, 1, 20};
    const CalendarCore::FixedOffsetTimeZone berlinWinter(3600);
    EXPECT_EQ(Model::offsetDelta(tokyo, winter, Model::viewerOffsetMinutes(winter, berlinWinter)), 480);
    EXPECT_EQ(Model::offsetDelta(tokyo, winter, -300), 840);
    EXPECT_EQ(Model::offsetDelta(tokyo, winter, 540), 0);
}

TEST(SunTimesModel, polarDayAndNight)
{
    const City tromso{"tromso", 69.649, 18.955, "Europe/Oslo"};
    const City longyearbyen{"longyearbyen", 78.223, 15.647, "Arctic/Longyearbyen"};
    const City mcmurdo{"mcmurdo", -77.846, 166.676, "Antarctica/McMurdo"};
    struct PolarCase {
        std::string_view name;
        City city;
        CivilDate date;
        PolarState state;
        std::int64_t daylight;
    };
    const PolarCase cases[] = {
        {"tromsoMidsummer",       tromso,       {2026, 6, 21},  PolarState::midnightSun, 1440},
        {"tromsoMidwinter",       tromso,       {2026, 12, 21}, PolarState::polarNight,  0},
        {"svalbardLateApril",     longyearbyen, {2026, 4, 25},  PolarState::midnightSun, 1440},
        {"mcmurdoJune",           mcmurdo,      {2026, 6, 21},  PolarState::polarNight,  0},
        {"mcmurdoDecember",       mcmurdo,      {2026, 12, 21}, PolarState::midnightSun, 1440},
    };
    for (const PolarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto times = Model::primary(c.city, c.date);
        EXPECT_EQ(times.polarState, c.state);
        EXPECT_EQ(times.sunrise, std::nullopt);
        EXPECT_EQ(times.sunset, std::nullopt);
        EXPECT_EQ(times.daylightMinutes, c.daylight);
        EXPECT_TRUE(Model::showsPolarNote(std::vector{Model::primary(*Library::city("taipei"), c.date), times}));
    }
    const auto tromsoSpring = Model::primary(tromso, {2026, 3, 21});
    EXPECT_EQ(tromsoSpring.polarState, PolarState::normal);
    EXPECT_FALSE(Model::showsPolarNote(std::vector{tromsoSpring}));
    EXPECT_FALSE(Model::showsPolarNote(std::vector<Model::CityTimes>{}));
}

TEST(SunTimesModel, addedCitiesStopAtTheLimit)
{
    const CivilDate date{2026, 6, 1};
    std::vector<City> twelve(Library::all().begin(), Library::all().begin() + 12);
    const auto times = Model::additional(twelve, date);
    ASSERT_EQ(times.size(), VeltraneUI::addedCityLimit);
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(times[i].cityKey, twelve[i].key);
        EXPECT_EQ(times[i], Model::primary(twelve[i], date));
        EXPECT_EQ(times[i].id(), twelve[i].key);
    }
    EXPECT_TRUE(Model::additional({}, date).empty());

    struct CanAddCase {
        std::size_t saved;
        bool allowed;
    };
    for (const CanAddCase c : {CanAddCase{0, true}, CanAddCase{8, true}, CanAddCase{9, false}, CanAddCase{10, false}}) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(Model::canAdd(c.saved), c.allowed);
    }
}

TEST(SunTimesModel, recordHashFollowsEquality)
{
    const auto a = Model::primary(*Library::city("seoul"), {2026, 2, 2});
    auto b = a;
    EXPECT_EQ(std::hash<Model::CityTimes>{}(a), std::hash<Model::CityTimes>{}(b));
    b.sunrise = *b.sunrise + 1;
    EXPECT_NE(a, b);
}

} // namespace
