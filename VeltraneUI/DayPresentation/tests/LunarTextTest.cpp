#include "DayPresentation/LunarText.h"

#include "Foundation/ScriptConversion.h"

#include <CalendarCore/YongshiVocabulary.h>

#include <gtest/gtest.h>

#include <string>

#include <limits>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(LunarText, momentText)
{
    struct Case { std::string_view name; double hours; std::string_view expected; };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"minutesFloored",  13.999, "13:59"},
        {"negative",        -0.5,   "00:00"},
        {"pastMidnight",    24.5,   "23:59"},
        {"notANumber",      std::numeric_limits<double>::quiet_NaN(), "00:00"},
        {"infinite",        inf,    "00:00"},
        {"minusInfinite",   -inf,   "00:00"},
        {"huge",            1e300,  "23:59"},
        {"midnight",        0.0,    "00:00"},
        {"secondsDropped",  3.0 + 7.0 / 60 + 59.0 / 3600, "03:07"},
        {"lastMinute",      23.9999, "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlmanacDayPresenter::momentText(c.hours), c.expected);
    }
}

TEST(LunarText, simplifiedForm)
{
    // Terms take the vocabulary's wording, which the character table alone does not always give.
    int wordedApart = 0;
    for (const auto& term : CalendarCore::YongshiVocabulary::terms) {
        SCOPED_TRACE(std::string(term.zhHant));
        EXPECT_EQ(AlmanacDayPresenter::simplifiedForm(term.zhHant), term.zhHans);
        wordedApart += ScriptConversion::simplified(term.zhHant) != term.zhHans;
    }
    EXPECT_GT(wordedApart, 0);
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm("閏四月十五"), "闰四月十五");
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm("龍年"), "龙年");
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm("plain text"), "plain text");
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm(""), "");
}

} // namespace
