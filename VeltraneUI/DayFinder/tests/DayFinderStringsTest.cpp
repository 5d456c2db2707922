#include "DayFinder/DayFinderStrings.h"
#include "DayFinder/SearchCopy.h"

#include <gtest/gtest.h>

namespace {

using VeltraneUI::DayFinderStrings;
using VeltraneUI::Language;
namespace DF = VeltraneUI::DayFinder;

constexpr std::array<Language, 6> stringLanguages{Language::zhHant, Language::zhHK, Language::zhHans,
                                                  Language::en, Language::ja, Language::ko};

TEST(DayFinderStrings, hongKongTakesTraditionalWordingAndNoTextIsEmpty)
{
    const DayFinderStrings hk(Language::zhHK);
    const DayFinderStrings hant(Language::zhHant);
    EXPECT_EQ(hk.title(), hant.title());
    EXPECT_EQ(hk.empty(), hant.empty());
    EXPECT_EQ(hk.names({DF::Activity::travel}), hant.names({DF::Activity::travel}));
    for (const Language language : stringLanguages) {
        const DayFinderStrings strings(language);
        for (const std::string_view text : {strings.title(), strings.intro(), strings.rangeTitle(), strings.activitiesTitle(),
                                            strings.activitiesNote(), strings.betterOnly(), strings.search(),
                                            strings.chooseFirst(), strings.resultsTitle(), strings.empty(),
                                            strings.addToSchedule(), strings.share(), strings.reference(),
                                            strings.shareReference(), strings.eventNote(), strings.cancel(), strings.today()})
            EXPECT_FALSE(text.empty());
        for (const DF::Activity activity : DF::allActivities)
            EXPECT_FALSE(strings.activityName(activity).empty());
    }
}

TEST(DayFinderStrings, joinedNamesCountsAndDates)
{
    struct TextCase {
        const char* name;
        std::string text;
        std::string expected;
    };
    const DayFinderStrings en(Language::en);
    const DayFinderStrings hant(Language::zhHant);
    const DayFinderStrings hans(Language::zhHans);
    const DayFinderStrings ja(Language::ja);
    const DayFinderStrings ko(Language::ko);
    const VeltraneUI::CivilDate march5{2026, 3, 5};
    const std::vector<TextCase> cases{
        {"names in their own order", en.names({DF::Activity::burial, DF::Activity::wedding}), "Wedding, Burial"},
        {"Chinese names", hant.names({DF::Activity::burial, DF::Activity::wedding}), "嫁娶、安葬"},
        {"Korean names", ko.names({DF::Activity::travel, DF::Activity::bed}), "침대 들이기, 여행·외출"},
        {"no names", en.names({}), ""},
        {"one day", en.found(1), "1 day found"},
        {"no day", en.found(0), "0 days found"},
        {"two days", en.found(2), "2 days found"},
        {"Chinese count", hans.found(1), "找到 1 天"},
        {"Japanese count", ja.found(3), "3日見つかりました"},
        {"progress", en.progress(15, 365), "Checking day by day… 15 / 365"},
        {"Japanese progress", ja.progress(0, 0), "一日ずつ確認しています… 0 / 0"},
        {"favourable for", hant.favourableFor("嫁娶"), "同時宜：嫁娶"},
        {"half a year", std::string(ja.spanName(DF::Span::sixMonths)), "半年"},
        {"six months", std::string(ko.spanName(DF::Span::sixMonths)), "6개월"},
        {"English date", en.fullDate(march5), "Thu, Mar 5, 2026"},
        {"Traditional date", hant.fullDate(march5), "2026年3月5日 週四"},
        {"Simplified date", hans.fullDate(march5), "2026年3月5日 周四"},
        {"Japanese date", ja.fullDate(march5), "2026年3月5日（木）"},
        {"Korean date", ko.fullDate(march5), "2026년 3월 5일 (목)"},
        {"search range note", VeltraneUI::SearchCopy::outOfRange(2150, Language::en), "2150 · Supported range is 1901–2100."},
        {"Japanese range note", VeltraneUI::SearchCopy::rangeNote(Language::ja), "対応範囲は1901–2100年です。"},
    };
    for (const TextCase& row : cases)
        EXPECT_EQ(row.text, row.expected) << row.name;
    EXPECT_EQ(ja.activityName(DF::Activity::opening), "開業");
    EXPECT_EQ(VeltraneUI::SearchCopy::close(Language::ko), "확인");
    EXPECT_EQ(VeltraneUI::SearchCopy::groupTitle(VeltraneUI::SearchModel::Group::solarTerm, Language::ja), "二十四節気");
}

} // namespace
