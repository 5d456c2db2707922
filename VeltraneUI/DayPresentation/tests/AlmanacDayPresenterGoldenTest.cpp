#include "DayPresentation/AlmanacDayPresenter.h"

#include "support/Policies.h"
#include "support/PresentationDump.h"

#include <CalendarCore/Almanac.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

using namespace VeltraneUI;

namespace {

// Days chosen to catch faults, each presented in five languages under each language's default
// reckoning (zh: china, en: china, ja: japan, ko: korea), spirit names shown, term moment and month
// command on, ISO weeks. Set VELTRANE_UPDATE_GOLDEN=1 to rewrite the files after a deliberate change.
struct Golden {
    std::string_view file;
    int year;
    int month;
    int day;
    bool withFullSpirits = false;   // the full spirit list's texts once, on a day with the officer remark
};

constexpr Golden goldens[] = {
    {"sectionalTerm-2024-02-04", 2024, 2, 4, true},     // 立春 begins; the officer repeats the previous day's
    {"nothingFavourable-2023-02-02", 2023, 2, 2},    // 宜 holds 諸事不宜 alone, graded otherwise
    {"allInauspicious-2023-03-16", 2023, 3, 16},     // graded 諸事皆忌: both sides hold only the marker
    {"leapMonth-2023-04-10", 2023, 4, 10},           // 閏二月
    {"reckoningsDiffer-2020-02-23", 2020, 2, 23},    // China 二月初一, Japan and Korea 正月三十
    {"termOnlyInJapan-2020-07-07", 2020, 7, 7},      // 小暑 at 23:xx China time falls on the 7th in Japan and Korea
};

constexpr Language languages[] = {Language::zhHant, Language::zhHans, Language::en, Language::ja, Language::ko};

std::string presented(const Golden& golden)
{
    const auto day = CalendarCore::Almanac::day(golden.year, golden.month, golden.day,
                                                CalendarCore::PostingRules::TriggerKey::semantic);
    AppPreferences prefs;
    prefs.weekNumbering = AppPreferences::WeekNumbering::iso8601;
    prefs.showSolarTermMoment = true;
    prefs.showMonthCommand = true;
    std::string text;
    for (const Language language : languages) {
        const PresentationPolicy policy = Testing::policy(language, std::nullopt, SpiritNamePolicy::showChinese);
        text += "=== " + std::string(rawValue(language)) + " region=" + std::string(rawValue(policy.productRegion()))
                + "\n";
        text += Testing::dump(AlmanacDayPresenter::present(day, policy, prefs));
        if (golden.withFullSpirits)
            text += Testing::dump(FullSpirits::items(golden.year, golden.month, golden.day, policy));
    }
    return text;
}

void PrintTo(const Golden& golden, std::ostream* out)
{
    *out << golden.file;
}

// One test per day, named after its file, so a failing day runs alone:
// --gtest_filter='Days/AlmanacDayPresenterGolden.matchesItsFile/leapMonth_2023_04_10'.
class AlmanacDayPresenterGolden : public testing::TestWithParam<Golden> {};

TEST_P(AlmanacDayPresenterGolden, matchesItsFile)
{
    const Golden& golden = GetParam();
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + std::string(golden.file) + ".txt";
    const std::string actual = presented(golden);
    if (std::getenv("VELTRANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str());
}

std::string goldenName(const testing::TestParamInfo<Golden>& info)
{
    std::string name(info.param.file);
    std::ranges::replace(name, '-', '_');   // test names take letters, digits and underscores only
    return name;
}

INSTANTIATE_TEST_SUITE_P(Days, AlmanacDayPresenterGolden, testing::ValuesIn(goldens), goldenName);

} // namespace
