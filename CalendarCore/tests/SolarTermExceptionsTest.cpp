#include "SolarTermExceptions.h"

#include "CalendarCore/SolarTermCalculator.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace CalendarCore;

namespace {

SolarTerm termNamed(std::string_view hant)
{
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (nameHant(term) == hant)
            return term;
    }
    ADD_FAILURE() << "no term " << hant;
    return SolarTerm::minorCold;
}

// "YYYY-MM-DDTHH:MM" of a moment, minutes cut (not rounded).
std::string minuteText(const CivilMoment& moment)
{
    const auto minutes = static_cast<int>(std::floor(moment.hour * 60.0));
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02d:%02d", static_cast<long long>(moment.year),
                  static_cast<long long>(moment.month), static_cast<long long>(moment.day), minutes / 60, minutes % 60);
    return text;
}

} // namespace

TEST(SolarTermExceptions, rowsAndLookUp)
{
    EXPECT_EQ(SolarTermExceptions::all[0].year, 1912);
    EXPECT_EQ(SolarTermExceptions::all[5].reason,
              "午夜临界，距零点 1 分钟；现代推算与 HKO 取值差异在算法精度量级内");
    EXPECT_EQ(SolarTermExceptions::override(1917, "大雪"), SolarTermExceptions::all[2]);
    EXPECT_EQ(SolarTermExceptions::override(1917, "大寒"), std::nullopt);
    EXPECT_EQ(SolarTermExceptions::override(1918, "大雪"), std::nullopt);
    EXPECT_EQ(SolarTermExceptions::override(1979, "大寒")->date, "1979-01-21");
}

TEST(SolarTermExceptions, chinaUsesEveryRowAndKeepsTheComputedMoment)
{
    for (const SolarTermExceptions::Override& row : SolarTermExceptions::all) {
        SCOPED_TRACE(std::string(row.date));
        const SolarTerm term = termNamed(row.term);
        const CivilDate day = SolarTermCalculator::date(row.year, term, CalendarBasis::china);
        EXPECT_EQ(day.description(), row.date);
        const auto table = SolarTermCalculator::termTable(row.year, CalendarBasis::china);
        EXPECT_EQ(table.size(), 24u);
        ASSERT_TRUE(table.contains(*day.dayNumber()));
        EXPECT_EQ(table.at(*day.dayNumber()), term);
        // The recorded computed instant is what the moment still gives.
        const CivilMoment moment = SolarTermCalculator::moment(row.year, term, CalendarBasis::china);
        EXPECT_EQ(minuteText(moment), row.computed);
        EXPECT_FALSE(table.contains(*moment.date().dayNumber()));
    }
}
