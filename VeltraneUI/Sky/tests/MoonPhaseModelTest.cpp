#include "Sky/MoonPhaseModel.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SolarTermCalculator.h>
#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Moon = VeltraneUI::MoonPhaseModel;
using CalendarCore::CivilDate;
using Phase = Moon::Phase;
using Shape = Moon::Shape;

const CalendarCore::FixedOffsetTimeZone utcZone(0);

// The principal phases of 2026 as the U.S. Naval Observatory publishes them (Astronomical
// Applications Department, "Phases of the Moon", aa.usno.navy.mil/data/MoonPhases), in UT rounded
// to the minute: every new and full moon of the year and the quarters at hand.
struct PublishedPhase {
    Phase phase;
    CivilDate date;   // UT
    int hour;
    int minute;
};
constexpr PublishedPhase usno2026[] = {
    {Phase::fullMoon,     {2026, 1, 3},   10, 3},  {Phase::lastQuarter,  {2026, 1, 10},  15, 48},
    {Phase::newMoon,      {2026, 1, 18},  19, 52}, {Phase::firstQuarter, {2026, 1, 26},  4, 47},
    {Phase::fullMoon,     {2026, 2, 1},   22, 9},  {Phase::lastQuarter,  {2026, 2, 9},   12, 43},
    {Phase::newMoon,      {2026, 2, 17},  12, 1},  {Phase::firstQuarter, {2026, 2, 24},  12, 28},
    {Phase::fullMoon,     {2026, 3, 3},   11, 38}, {Phase::newMoon,      {2026, 3, 19},  1, 23},
    {Phase::fullMoon,     {2026, 4, 2},   2, 12},  {Phase::newMoon,      {2026, 4, 17},  11, 52},
    {Phase::firstQuarter, {2026, 4, 24},  2, 32},  {Phase::fullMoon,     {2026, 5, 1},   17, 23},
    {Phase::newMoon,      {2026, 5, 16},  20, 1},  {Phase::fullMoon,     {2026, 5, 31},  8, 45},
    {Phase::lastQuarter,  {2026, 6, 8},   10, 0},  {Phase::newMoon,      {2026, 6, 15},  2, 54},
    {Phase::fullMoon,     {2026, 6, 29},  23, 56}, {Phase::newMoon,      {2026, 7, 14},  9, 43},
    {Phase::fullMoon,     {2026, 7, 29},  14, 36}, {Phase::newMoon,      {2026, 8, 12},  17, 37},
    {Phase::fullMoon,     {2026, 8, 28},  4, 18},  {Phase::newMoon,      {2026, 9, 11},  3, 27},
    {Phase::firstQuarter, {2026, 9, 18},  20, 44}, {Phase::fullMoon,     {2026, 9, 26},  16, 49},
    {Phase::lastQuarter,  {2026, 10, 3},  13, 25}, {Phase::newMoon,      {2026, 10, 10}, 15, 50},
    {Phase::fullMoon,     {2026, 10, 26}, 4, 12},  {Phase::newMoon,      {2026, 11, 9},  7, 2},
    {Phase::fullMoon,     {2026, 11, 24}, 14, 53}, {Phase::newMoon,      {2026, 12, 9},  0, 52},
    {Phase::firstQuarter, {2026, 12, 17}, 5, 42},  {Phase::fullMoon,     {2026, 12, 24}, 1, 28},
    {Phase::lastQuarter,  {2026, 12, 30}, 18, 59},
};

Shape principalShape(Phase phase)
{
    switch (phase) {
    case Phase::newMoon: return Shape::newMoon;
    case Phase::firstQuarter: return Shape::firstQuarter;
    case Phase::fullMoon: return Shape::fullMoon;
    case Phase::lastQuarter: return Shape::lastQuarter;
    }
    return Shape::newMoon;
}

TEST(MoonPhaseModel, principalPhasesOf2026WithinTwoMinutesOfPublishedTimes)
{
    double worst = 0;
    for (const PublishedPhase& published : usno2026) {
        const std::string name = published.date.description() + " " + std::string(CalendarCore::rawValue(principalShape(published.phase)));
        SCOPED_TRACE(name);
        const double publishedUT = static_cast<double>(*published.date.dayNumber()) - 0.5 +
                                   (published.hour * 60 + published.minute) / 1440.0;
        const double deltaTDays = CalendarCore::SolarTermCalculator::deltaT(2026, published.date.month) / 86400;
        const double found = CalendarCore::LunarPhaseAngle::next(published.phase, publishedUT + deltaTDays - 3) - deltaTDays;
        worst = std::max(worst, std::fabs(found - publishedUT) * 1440);
        EXPECT_NEAR(found, publishedUT, 2.0 / 1440);

        // The model dates it on the published UT day, from that day's start on.
        const auto next = Moon::nextPhases(published.date, utcZone);
        const auto listed = std::ranges::find(next, published.phase, &Moon::NextPhase::phase);
        ASSERT_NE(listed, next.end());
        EXPECT_EQ(listed->date, published.date);
        EXPECT_EQ(Moon::phase(published.date, utcZone).shape, principalShape(published.phase));
    }
    RecordProperty("worstMinutes", std::to_string(worst));
}

TEST(MoonPhaseModel, shapesAroundPrincipalInstants)
{
    const auto tokyo = CalendarCore::SystemTimeZone::named("Asia/Tokyo");
    ASSERT_NE(tokyo, nullptr);
    // The new moon of 2026-01-18 19:52 UT is 04:52 on the 19th in Tokyo and 23:30 on the 18th at +03:38.
    const CalendarCore::FixedOffsetTimeZone beforeMidnight(3 * 3600 + 38 * 60);
    struct ShapeCase {
        std::string_view name;
        const CalendarCore::TimeZone& zone;
        CivilDate date;
        Shape shape;
    };
    const ShapeCase cases[] = {
        {"withinWindowButInstantTomorrow", *tokyo,         {2026, 1, 18}, Shape::waningCrescent},
        {"dayOfTheInstant",                *tokyo,         {2026, 1, 19}, Shape::newMoon},
        {"dayAfterOutsideWindow",          *tokyo,         {2026, 1, 20}, Shape::waxingCrescent},
        {"sameDateOtherZone",              utcZone,            {2026, 1, 18}, Shape::newMoon},
        {"instantLateTheEveningBefore",    beforeMidnight, {2026, 1, 18}, Shape::newMoon},
        {"dayAfterALateEveningInstant",    beforeMidnight, {2026, 1, 19}, Shape::waxingCrescent},
        {"waxingGibbous",                  utcZone,            {2026, 1, 30}, Shape::waxingGibbous},
        {"waningGibbous",                  utcZone,            {2026, 1, 6},  Shape::waningGibbous},
        {"waningCrescent",                 utcZone,            {2026, 1, 14}, Shape::waningCrescent},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Moon::phase(c.date, c.zone).shape, c.shape);
    }
}

TEST(MoonPhaseModel, ageAndIlluminationBoundsOverAYear)
{
    const auto taipei = CalendarCore::SystemTimeZone::named("Asia/Taipei");
    ASSERT_NE(taipei, nullptr);
    std::map<Shape, int> principalDays;
    std::set<std::string> ids;
    for (std::int64_t day = *CivilDate{2026, 1, 1}.dayNumber(); day <= *CivilDate{2026, 12, 31}.dayNumber(); ++day) {
        const CivilDate date = *CivilDate::fromDayNumber(day);
        const Moon::DayPhase phase = Moon::phase(date, *taipei);
        SCOPED_TRACE(phase.id());
        EXPECT_EQ(phase.date, date);
        EXPECT_GE(phase.age, 0.0);
        EXPECT_LE(phase.age, 29.5);
        EXPECT_NEAR(phase.age * 10, std::round(phase.age * 10), 1e-9);
        EXPECT_GE(phase.illumination, 0.0);
        EXPECT_LE(phase.illumination, 1.0);
        if (phase.shape == Shape::fullMoon) {
            EXPECT_GT(phase.illumination, 0.97);
        }
        if (phase.shape == Shape::newMoon) {
            EXPECT_LT(phase.illumination, 0.03);
        }
        ++principalDays[phase.shape];
        ids.insert(phase.id());
    }
    // Thirteen full moons in 2026 and twelve new moons, each on exactly one Taipei day.
    EXPECT_EQ(principalDays[Shape::fullMoon], 13);
    EXPECT_EQ(principalDays[Shape::newMoon], 12);
    EXPECT_EQ(ids.size(), 365u);
}

TEST(MoonPhaseModel, roundingOfAge)
{
    struct AgeCase {
        double days;
        double rounded;
    };
    for (const AgeCase c : {AgeCase{12.25, 12.3}, AgeCase{0.04, 0.0}, AgeCase{14.765, 14.8}, AgeCase{29.53, 29.5},
                            AgeCase{7.3826, 7.4}}) {
        SCOPED_TRACE(c.days);
        EXPECT_DOUBLE_EQ(Moon::roundedAge(c.days), c.rounded);
    }

    struct ElongationCase {
        double elongation;
        double age;
        double illumination;
    };
    for (const ElongationCase c : {ElongationCase{0, 0.0, 0.0}, ElongationCase{90, 7.4, 0.5},
                                   ElongationCase{180, 14.8, 1.0}, ElongationCase{359.999, 29.5, 0.0}}) {
        SCOPED_TRACE(c.elongation);
        const auto lit = CalendarCore::LunarPhaseAngle::ageAndIlluminationAtElongation(c.elongation);
        EXPECT_DOUBLE_EQ(Moon::roundedAge(lit.age), c.age);
        EXPECT_NEAR(lit.illumination, c.illumination, 1e-9);
    }
}

TEST(MoonPhaseModel, nextPhasesSearchFromTheStartOfTheDay)
{
    const auto taipei = CalendarCore::SystemTimeZone::named("Asia/Taipei");
    ASSERT_NE(taipei, nullptr);
    // The full moon of 2026-01-03 10:03 UT: 18:03 in Taipei, 12:03 at +02:00, 10:03 at UTC. The day
    // shows it everywhere, and so does the list, whatever the hour.
    const CalendarCore::FixedOffsetTimeZone plusTwo(2 * 3600);
    struct FullMoonDayCase {
        std::string_view name;
        const CalendarCore::TimeZone& zone;
    };
    const FullMoonDayCase cases[] = {{"evening", *taipei}, {"justAfterNoon", plusTwo}, {"morning", utcZone}};
    for (const FullMoonDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CivilDate day{2026, 1, 3};
        EXPECT_EQ(Moon::phase(day, c.zone).shape, Shape::fullMoon);
        const auto next = Moon::nextPhases(day, c.zone);
        ASSERT_EQ(next.size(), 4u);
        EXPECT_EQ(next.front(), (Moon::NextPhase{Phase::fullMoon, day}));
    }

    const auto next = Moon::nextPhases({2026, 1, 4}, *taipei);
    const std::vector<Moon::NextPhase> expected{
        {Phase::lastQuarter, {2026, 1, 10}},    // 15:48 UT, 23:48 in Taipei
        {Phase::newMoon, {2026, 1, 19}},        // 19:52 UT on the 18th
        {Phase::firstQuarter, {2026, 1, 26}},   // 04:47 UT
        {Phase::fullMoon, {2026, 2, 2}},        // 22:09 UT on the 1st
    };
    EXPECT_EQ(next, expected);
    std::set<std::string> ids;
    for (const auto& entry : next)
        ids.insert(entry.id());
    EXPECT_EQ(ids, (std::set<std::string>{"0", "90", "180", "270"}));
}

TEST(MoonPhaseModel, listsStopAtTheEndOf2100)
{
    const auto late = Moon::nextPhases({2100, 12, 25}, utcZone);
    EXPECT_LT(late.size(), 4u);
    EXPECT_TRUE(std::ranges::is_sorted(late, {}, [](const Moon::NextPhase& p) { return *p.date.dayNumber(); }));
    for (const auto& entry : late)
        EXPECT_EQ(entry.date.year, 2100);

    struct ForecastCase {
        std::string_view name;
        CivilDate start;
        std::int64_t days;
        std::size_t count;
        std::optional<CivilDate> first;
    };
    const ForecastCase cases[] = {
        {"zeroDays",        {2026, 5, 1},   0,  1, CivilDate{2026, 5, 2}},
        {"oneDay",          {2026, 5, 1},   1,  1, CivilDate{2026, 5, 2}},
        {"negativeDays",    {2026, 5, 1},   -5, 1, CivilDate{2026, 5, 2}},
        {"twoWeeks",        {2026, 12, 25}, 14, 14, CivilDate{2026, 12, 26}},
        {"endOf2100",       {2100, 12, 25}, 14, 6, CivilDate{2100, 12, 26}},
        {"lastDayOf2100",   {2100, 12, 31}, 14, 0, std::nullopt},
    };
    for (const ForecastCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto forecast = Moon::forecast(c.start, c.days, utcZone);
        const auto dates = Moon::forecastDates(c.start, c.days);
        ASSERT_EQ(forecast.size(), c.count);
        ASSERT_EQ(dates.size(), c.count);
        if (c.first) {
            EXPECT_EQ(forecast.front().date, *c.first);
            EXPECT_EQ(forecast.front(), Moon::phase(*c.first, utcZone));
        }
        std::set<std::string> ids;
        for (std::size_t i = 0; i < forecast.size(); ++i) {
            EXPECT_EQ(forecast[i].date, dates[i]);
            ids.insert(forecast[i].id());
        }
        EXPECT_EQ(ids.size(), forecast.size());
    }
}

TEST(MoonPhaseModel, shapeNamesInEachLanguage)
{
    using VeltraneUI::Language;
    struct ShapeNameRow {
        Shape shape;
        std::string_view zhHant, zhHans, en, ja, ko;
    };
    const ShapeNameRow rows[] = {
        {Shape::newMoon, "朔（新月）", "朔（新月）", "New moon", "新月", "삭(신월)"},
        {Shape::waxingCrescent, "蛾眉月", "蛾眉月", "Waxing crescent", "三日月", "초승달"},
        {Shape::firstQuarter, "上弦", "上弦", "First quarter", "上弦", "상현"},
        {Shape::waxingGibbous, "盈凸月", "盈凸月", "Waxing gibbous", "十三夜月", "상현망간의 달"},
        {Shape::fullMoon, "望（滿月）", "望（满月）", "Full moon", "満月", "망(보름달)"},
        {Shape::waningGibbous, "虧凸月", "亏凸月", "Waning gibbous", "寝待月", "하현망간의 달"},
        {Shape::lastQuarter, "下弦", "下弦", "Last quarter", "下弦", "하현"},
        {Shape::waningCrescent, "殘月", "残月", "Waning crescent", "有明月", "그믐달"},
    };
    for (const ShapeNameRow& row : rows) {
        SCOPED_TRACE(std::string(CalendarCore::rawValue(row.shape)));
        EXPECT_EQ(Moon::shapeName(row.shape, Language::zhHant), row.zhHant);
        EXPECT_EQ(Moon::shapeName(row.shape, Language::zhHK), row.zhHant);
        EXPECT_EQ(Moon::shapeName(row.shape, Language::zhHans), row.zhHans);
        EXPECT_EQ(Moon::shapeName(row.shape, Language::en), row.en);
        EXPECT_EQ(Moon::shapeName(row.shape, Language::ja), row.ja);
        EXPECT_EQ(Moon::shapeName(row.shape, Language::ko), row.ko);
    }
}

TEST(MoonPhaseModel, shapeRawValues)
{
    EXPECT_EQ(CalendarCore::allCases<Shape>.size(), 8u);
    EXPECT_EQ(CalendarCore::rawValue(Shape::waxingGibbous), "waxingGibbous");
    EXPECT_EQ(CalendarCore::fromRawValue<Shape>("lastQuarter"), Shape::lastQuarter);
    EXPECT_EQ(CalendarCore::fromRawValue<Shape>("gibbous"), std::nullopt);
    EXPECT_EQ((Moon::DayPhase{.date = {2026, 3, 9}}).id(), "2026-03-09");
}

} // namespace
