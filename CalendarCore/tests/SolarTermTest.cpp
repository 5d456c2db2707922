#include "CalendarCore/SolarTerm.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace CalendarCore;

TEST(SolarTerm, casesRawValuesAndLongitudes)
{
    for (std::size_t i = 0; i < allCases<SolarTerm>.size(); ++i) {
        const SolarTerm term = allCases<SolarTerm>[i];
        SCOPED_TRACE(nameEnglish(term));
        EXPECT_EQ(rawValue(term), static_cast<std::int64_t>(i));
        EXPECT_EQ(fromRawValue<SolarTerm>(rawValue(term)), term);
        EXPECT_EQ(solarLongitude(term), static_cast<double>((i + 19) % 24 * 15));
        EXPECT_EQ(isMonthBoundary(term), i % 2 == 0);
    }
    EXPECT_EQ(fromRawValue<SolarTerm>(-1), std::nullopt);
    EXPECT_EQ(fromRawValue<SolarTerm>(24), std::nullopt);
}

TEST(SolarTerm, names)
{
    struct Case {
        SolarTerm term;
        std::string_view hant;
        std::string_view hans;
        std::string_view english;
    };
    constexpr Case cases[] = {
        {SolarTerm::minorCold, "小寒", "小寒", "Minor Cold"},
        {SolarTerm::awakeningOfInsects, "驚蟄", "惊蛰", "Awakening of Insects"},
        {SolarTerm::grainRain, "穀雨", "谷雨", "Grain Rain"},
        {SolarTerm::grainFull, "小滿", "小满", "Grain Full"},
        {SolarTerm::grainInEar, "芒種", "芒种", "Grain in Ear"},
        {SolarTerm::endOfHeat, "處暑", "处暑", "End of Heat"},
        {SolarTerm::winterSolstice, "冬至", "冬至", "Winter Solstice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(nameHant(c.term), c.hant);
        EXPECT_EQ(nameHans(c.term), c.hans);
        EXPECT_EQ(nameEnglish(c.term), c.english);
    }
}
