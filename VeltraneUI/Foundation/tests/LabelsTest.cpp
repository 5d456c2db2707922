/*
 * Checks the wording that Labels gives in each language against texts quoted here or kept in data
 * files. A test builds a Labels from a Language, calls its entries and compares the results; where
 * a text is quoted the match is byte for byte, so a changed dash, space or full stop fails. The
 * number-taking entries are also called with values outside the usual range, which must wrap,
 * clamp or fall back to digits. The table loops trace the language's raw value, so a failure names
 * the row it came from.
 */
#include "Foundation/Labels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

using namespace VeltraneUI;

namespace {

// Returns the whole content of a data file. A file that can't be opened gives an empty string and
// no error, so a caller has to check for emptiness before comparing.
std::string golden(std::string_view name)
{
    // Binary mode keeps the bytes as stored. With newline translation the comparison could pass or
    // fail depending on the platform.
    std::ifstream in(std::filesystem::path(VELTRANE_TEST_DATA_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Labels, supportedRangeQuotedExactly)
{
    // The string_view members let the table be constexpr; they point at literals, which live as
    // long as the program.
    struct Case { Language language; std::string_view expected; };
    constexpr Case cases[] = {
        {Language::en,
         "Supported range: Gregorian 1901–2100, lunar 1901–2099. The lunar range is one year shorter because "
         "lunar year 2099 needs the 2100 Gregorian tables."},
        {Language::zhHant,
         "支援範圍：國曆 1901–2100 年，農曆 1901–2099 年。農曆比國曆窄一年，因為農曆年 2099 需要用到國曆 2100 年的排曆。"},
        {Language::zhHK,   // Hong Kong says 公曆 where Taiwan says 國曆
         "支援範圍：公曆 1901–2100 年，農曆 1901–2099 年。農曆比公曆窄一年，因為農曆年 2099 需要用到公曆 2100 年的排曆。"},
        {Language::zhHans,
         "支持范围：公历 1901–2100 年，农历 1901–2099 年。农历比公历窄一年，因为农历年 2099 需要用到公历 2100 年的排历。"},
        {Language::ja,
         "対応範囲：新暦 1901–2100年、旧暦 1901–2099年。旧暦2099年には新暦2100年の暦の編成が必要なため、"
         "旧暦の範囲は新暦より1年短くなっています。"},
        {Language::ko,
         "지원 범위: 양력 1901–2100년, 음력 1901–2099년. 음력 2099년에는 양력 2100년의 역법 편성이 필요하므로 "
         "음력 범위가 양력보다 1년 짧습니다."},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so several languages can fail in one run
        // and the trace tells them apart.
        SCOPED_TRACE(rawValue(c.language));
        EXPECT_EQ(Labels{c.language}.supportedRange(), c.expected);
    }
}

// These texts are compared with files, not literals. zhHant and zhHK name the same file, so the
// two must give identical text here, although other entries differ between them.
TEST(Labels, aboutDataMatchesTheGoldenTexts)
{
    struct Case { Language language; std::string_view file; };
    constexpr Case cases[] = {
        {Language::zhHant, "aboutData.zhHant.txt"}, {Language::zhHK, "aboutData.zhHant.txt"},
        {Language::zhHans, "aboutData.zhHans.txt"}, {Language::en, "aboutData.en.txt"},
        {Language::ja, "aboutData.ja.txt"},         {Language::ko, "aboutData.ko.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        const std::string expected = golden(c.file);
        // Catches a missing or unreadable file first. Being an ASSERT it ends the whole test, so
        // the languages after it are not checked in that run.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Labels{c.language}.aboutData(), expected);
    }
}

// The numbers describe one day, 5 March 2026: 31 + 28 + 5 = 64 gives the day of the year. Each
// entry formats only the number it is handed. English has no unit on years and days and uses short
// month names, while the other languages attach a unit or counter.
TEST(Labels, numberedEntries)
{
    struct Case {
        Language language;
        std::string_view year, month, day, week, dayOfYear;
    };
    constexpr Case cases[] = {
        {Language::zhHant, "2026 年", "3 月", "5 日", "第 10 週", "年內第 64 天"},
        {Language::zhHK, "2026 年", "3 月", "5 日", "第 10 週", "年內第 64 天"},
        {Language::zhHans, "2026 年", "3 月", "5 日", "第 10 周", "年内第 64 天"},
        {Language::en, "2026", "Mar", "5", "Week 10", "Day 64 of the year"},
        {Language::ja, "2026年", "3月", "5日", "第10週", "年内64日目"},
        {Language::ko, "2026년", "3월", "5일", "10주차", "올해 64일째"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        const Labels labels{c.language};
        EXPECT_EQ(labels.yearLabel(2026), c.year);
        EXPECT_EQ(labels.monthLabel(3), c.month);
        EXPECT_EQ(labels.dayLabel(5), c.day);
        EXPECT_EQ(labels.weekOfYear(10), c.week);
        EXPECT_EQ(labels.dayOfYear(64), c.dayOfYear);
    }
    // Month names exist for 1 to 12 in English, so both ends are checked. 13 has no name and comes
    // out as plain digits, not as a wrapped "Jan" or an empty text.
    const Labels english{Language::en};
    EXPECT_EQ(english.monthLabel(1), "Jan");
    EXPECT_EQ(english.monthLabel(12), "Dec");
    EXPECT_EQ(english.monthLabel(13), "13");
}

// Weekdays count from 0 for Sunday and any integer is reduced modulo 7 to the range 0 to 6. In C++
// -8 % 7 is -1, so a negative remainder needs 7 added: -1 + 7 = 6, Saturday.
TEST(Labels, weekdayNamesWrap)
{
    EXPECT_EQ(Labels{Language::zhHant}.weekdayName(0), "週日");
    EXPECT_EQ(Labels{Language::zhHant}.weekdayName(7), "週日");
    EXPECT_EQ(Labels{Language::zhHant}.weekdayName(-1), "週六");
    EXPECT_EQ(Labels{Language::zhHK}.weekdayName(3), "週三");
    EXPECT_EQ(Labels{Language::zhHans}.weekdayName(1), "周一");
    EXPECT_EQ(Labels{Language::en}.weekdayName(-1), "Saturday");
    EXPECT_EQ(Labels{Language::en}.weekdayName(7), "Sunday");
    EXPECT_EQ(Labels{Language::ja}.weekdayName(4), "木曜日");
    EXPECT_EQ(Labels{Language::ko}.weekdayName(-8), "토요일");
    // 2^3 leaves 1 modulo 7, so 2^63 = (2^3)^21 leaves 1 too and its negative leaves 6. The value
    // also guards against negating the argument before reducing it, because -INT64_MIN overflows.
    EXPECT_EQ(Labels{Language::en}.weekdayName(INT64_MIN), "Saturday");   // -2^63 is 6 modulo 7
}

// Hong Kong has its own wording for the two notes compared with EXPECT_NE and shares the Taiwan
// wording for the entries in the list below. An entry that gains a Hong Kong text of its own has
// to leave that list.
TEST(Labels, hongKongTextsDifferOnlyWhereTheyShould)
{
    const Labels taiwan{Language::zhHant};
    const Labels hongKong{Language::zhHK};
    EXPECT_NE(taiwan.tierMappingNote(), hongKong.tierMappingNote());
    EXPECT_NE(hongKong.tierMappingNote().find("通勝"), std::string_view::npos);
    EXPECT_NE(taiwan.tierMappingNote().find("農民曆"), std::string_view::npos);
    EXPECT_NE(taiwan.referenceNote(), hongKong.referenceNote());
    EXPECT_EQ(hongKong.referenceNote(),
              "本 App 以所聲明的底本為參照。若與您手上的通勝不同，屬正常現象；懷疑算錯，請由「來源」頁回報。");
    // Pointers to member functions let one loop run over many entries. The braced list needs them
    // all to have the same type, so an entry with a parameter or another return type can't be
    // added. They are called on const objects and must be const.
    for (const auto entry : {&Labels::clashNote, &Labels::culturalNote, &Labels::monthOutOfRange,
                             &Labels::twelveHoursTitle, &Labels::advancedTitle, &Labels::sourceBookTitle,
                             &Labels::viewDayDetail, &Labels::sourcesTitle, &Labels::originNote,
                             &Labels::editorialNote, &Labels::uncertainReadingNote}) {
        EXPECT_EQ((hongKong.*entry)(), (taiwan.*entry)());
        // Equality between the two Chinese variants would also hold if both were empty, so each
        // entry is required to have text in all languages.
        for (const Language language : CalendarCore::allCases<Language>)
            EXPECT_FALSE((Labels{language}.*entry)().empty()) << rawValue(language);
    }
}

TEST(Labels, fixedTextsQuoted)
{
    EXPECT_EQ(Labels{Language::en}.monthOutOfRange(), "This month is outside the supported range (1901–2100).");
    EXPECT_EQ(Labels{Language::zhHans}.culturalNote(), "历注为民俗文化参考，不构成医疗、法律、投资或任何专业建议。");
    EXPECT_EQ(Labels{Language::ja}.sourceBookTitle(), "『欽定協紀辨方書』");
    EXPECT_EQ(Labels{Language::ko}.sourcesTitle(), "역주(曆注) 출처와 설명");
    EXPECT_EQ(Labels{Language::en}.editorialNote(),
              "The English wording is an editorial rendering, not an authoritative translation.");
    EXPECT_EQ(Labels{Language::zhHant}.clashNote(), "日支對沖之支與其生肖；煞方由三合局旺方之對宮推得。");
}

} // namespace

namespace {

// Months outside 1 to 12 are clamped, not wrapped: 0 and -5 read as month 1, 13 reads as month 12.
// Chinese has special names for months 1, 11 and 12, English shows the Chinese names too, and
// Japanese and Korean simply number the months.
TEST(Labels, lunarMonthNames)
{
    struct Case { Language language; std::int64_t month; std::string_view expected; };
    constexpr Case cases[] = {
        {Language::zhHant, 1, "正月"},  {Language::zhHant, 0, "正月"},   {Language::zhHant, 13, "臘月"},
        {Language::zhHant, 11, "冬月"}, {Language::zhHK, 12, "臘月"},    {Language::zhHans, 13, "腊月"},
        {Language::zhHans, 4, "四月"},  {Language::en, 12, "臘月"},      {Language::en, 1, "正月"},
        {Language::ja, 13, "十二月"},   {Language::ja, 11, "十一月"},    {Language::ja, 1, "一月"},
        {Language::ko, 13, "12월"},     {Language::ko, -5, "1월"},
    };
    for (const Case& c : cases) {
        // The language alone would not identify a row, since one language has several months.
        // rawValue is turned into a std::string first so that + can join it to the literal.
        SCOPED_TRACE(std::string(rawValue(c.language)) + " " + std::to_string(c.month));
        EXPECT_EQ(Labels{c.language}.lunarMonthName(c.month), c.expected);
    }
}

// Builds the answer for someone who asked for a leap month the year doesn't have. If the year has
// another leap month the sentence names both: 2020 has leap month 4 and 6 was asked for. If it has
// none, the requested month is left out.
TEST(Labels, noLeapMonth)
{
    using CalendarCore::CalendarBasis;
    struct Case { Language language; std::int64_t year; std::int64_t month; std::string_view expected; };
    // In 2033 the leap month is 11 and 12 is asked for, so the Chinese rows also cover the special
    // names of both months. The years 1900, 2100 and INT64_MAX give the plain "no leap month"
    // sentence instead of an error, and the largest year is printed with all its digits.
    constexpr Case cases[] = {
        {Language::zhHant, 2020, 6, "農曆 2020 年閏四月，非閏六月。"},
        {Language::zhHK, 2020, 6, "農曆 2020 年閏四月，非閏六月。"},
        {Language::zhHans, 2020, 6, "农历 2020 年闰四月，非闰六月。"},
        {Language::en, 2020, 6, "Lunar year 2020 has a leap month 4, not month 6."},
        {Language::ja, 2020, 6, "旧暦2020年の閏月は閏四月で、閏六月ではありません。"},
        {Language::ko, 2020, 6, "음력 2020년의 윤달은 윤4월이며, 윤6월이 아닙니다."},
        {Language::zhHant, 2033, 12, "農曆 2033 年閏冬月，非閏臘月。"},
        {Language::zhHans, 2033, 12, "农历 2033 年闰冬月，非闰腊月。"},
        {Language::zhHant, 2021, 6, "農曆 2021 年沒有閏月。"},
        {Language::zhHans, 2021, 6, "农历 2021 年没有闰月。"},
        {Language::en, 2021, 6, "Lunar year 2021 has no leap month."},
        {Language::ja, 2021, 6, "旧暦2021年には閏月がありません。"},
        {Language::ko, 2021, 6, "음력 2021년에는 윤달이 없습니다."},
        {Language::en, 1900, 6, "Lunar year 1900 has no leap month."},
        {Language::en, 2100, 6, "Lunar year 2100 has no leap month."},
        {Language::en, INT64_MAX, 6, "Lunar year 9223372036854775807 has no leap month."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)) + " " + std::to_string(c.year));
        EXPECT_EQ(Labels{c.language}.noLeapMonth(c.year, c.month, CalendarBasis::china), c.expected);
    }
}

} // namespace
