#include "Schedule/SolarTermAlerts.h"

#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

using CalendarCore::CalendarBasis;
using CalendarCore::SolarTerm;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
namespace SolarTermAlerts = VeltraneUI::SolarTermAlerts;

namespace {

std::vector<SolarTerm> terms(const std::vector<SolarTermAlerts::Scheduled>& plan)
{
    std::vector<SolarTerm> result;
    for (const auto& entry : plan)
        result.push_back(entry.term);
    return result;
}

TEST(SolarTermAlerts, plan)
{
    using enum SolarTerm;
    struct Case {
        std::string_view name;
        bool enabled;
        CivilDate today;
        std::int64_t capacity;
        std::vector<SolarTerm> expected;
    };
    const Case cases[] = {
        {"switchedOff",             false, {2026, 2, 1},   4, {}},
        {"capacityZero",            true,  {2026, 2, 1},   0, {}},
        {"earlyInYear",             true,  {2026, 2, 1},   4, {startOfSpring, rainWater, awakeningOfInsects, springEquinox}},
        {"termDayItselfFirst",      true,  {2026, 2, 4},   2, {startOfSpring, rainWater}},
        {"twentiethDecember",       true,  {2026, 12, 20}, 4, {winterSolstice, minorCold, majorCold, startOfSpring}},
        {"twentyThirdDecember",     true,  {2026, 12, 23}, 4, {minorCold, majorCold, startOfSpring, rainWater}},
        {"nothingLeftIn2100",       true,  {2100, 12, 30}, 4, {}},
        {"before1901Skipped",       true,  {1899, 12, 30}, 4, {}},
        {"late1900TakesOnly1901",   true,  {1900, 12, 30}, 2, {minorCold, majorCold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = SolarTermAlerts::plan(c.enabled, c.today, c.capacity, CalendarBasis::china);
        EXPECT_EQ(terms(plan), c.expected);
        for (std::size_t i = 1; i < plan.size(); ++i)
            EXPECT_LT(plan[i - 1].date, plan[i].date);
        if (!plan.empty()) {
            EXPECT_GE(plan.front().date, c.today);
        }
    }
    const auto spring = SolarTermAlerts::plan(true, {2026, 2, 4}, 1, CalendarBasis::china);
    ASSERT_EQ(spring.size(), 1u);
    EXPECT_EQ(spring.front().date, (CivilDate{2026, 2, 4}));
}

TEST(SolarTermAlerts, identifiers)
{
    EXPECT_EQ((SolarTermAlerts::Scheduled{SolarTerm::startOfSpring, {2026, 2, 4}}.id()), "solarterm-2-2026-02-04");
    EXPECT_EQ((SolarTermAlerts::Scheduled{SolarTerm::minorCold, {2027, 1, 5}}.id()), "solarterm-0-2027-01-05");
    EXPECT_EQ((SolarTermAlerts::Scheduled{SolarTerm::winterSolstice, {2026, 12, 22}}.id()), "solarterm-23-2026-12-22");
}

TEST(SolarTermAlerts, notificationTexts)
{
    const SolarTermAlerts::Scheduled spring{SolarTerm::startOfSpring, {2026, 2, 4}};
    const SolarTermAlerts::Scheduled grainFull{SolarTerm::grainFull, {2026, 5, 21}};
    struct Case {
        std::string_view name;
        SolarTermAlerts::Scheduled entry;
        Language language;
        std::string_view title;
        std::string_view body;
    };
    const Case cases[] = {
        {"traditional", spring,    Language::zhHant, "節氣 \u00B7 立春",            "今日交節：立春"},
        {"hongKong",    spring,    Language::zhHK,   "節氣 \u00B7 立春",            "今日交節：立春"},
        {"simplified",  grainFull, Language::zhHans, "节气 \u00B7 小满",            "今日交节：小满"},
        {"english",     spring,    Language::en,     "Solar term \u00B7 Start of Spring", "Start of Spring begins today"},
        {"japanese",    grainFull, Language::ja,     "二十四節気 \u00B7 小満",      "今日から小満です"},
        {"korean",      spring,    Language::ko,     "절기 \u00B7 입춘",            "오늘부터 입춘입니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = SolarTermAlerts::notificationText(c.entry, c.language);
        EXPECT_EQ(text.title, c.title);
        EXPECT_EQ(text.body, c.body);
    }
}

} // namespace
