/*
 * Checks the two steps that produce a finished text: picking the cell for a language and putting
 * values into its marks. LocalizedText holds one cell per language, and an empty Hong Kong cell
 * falls back to Traditional Chinese. fillIn uses up its values from left to right, while
 * fillInNumbered lets a translation reorder or repeat them. Both leave marks without a value in
 * place and never search inserted values for marks.
 */
#include "Foundation/LocalizedText.h"
#include "Foundation/NumberedFillIn.h"

#include <CalendarCore/EnumTraits.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

using VeltraneUI::Language;
using VeltraneUI::LocalizedText;

// The cells stand in the order zhHant, zhHK, zhHans, en, ja, ko. The empty second cell means Hong
// Kong has no wording of its own.
constexpr LocalizedText sharedHongKong{"今天", {}, "今天", "Today", "今日", "오늘"};
constexpr LocalizedText ownHongKong{"國曆", "公曆", "公历", "Gregorian", "新暦", "양력"};

TEST(LocalizedText, givesEachLanguageItsCellAndHongKongFallsBackToTraditional)
{
    // The text is held by reference; both constants have static storage, so it can't dangle.
    struct Case { const LocalizedText& text; Language language; std::string_view expected; };
    const Case cases[] = {
        {sharedHongKong, Language::zhHant, "今天"}, {sharedHongKong, Language::zhHK, "今天"},
        {sharedHongKong, Language::zhHans, "今天"}, {sharedHongKong, Language::en, "Today"},
        {sharedHongKong, Language::ja, "今日"},     {sharedHongKong, Language::ko, "오늘"},
        {ownHongKong, Language::zhHant, "國曆"},    {ownHongKong, Language::zhHK, "公曆"},
        {ownHongKong, Language::zhHans, "公历"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected));
        EXPECT_EQ(c.text(c.language), c.expected);
    }
}

// Uses the constant with the empty cell, so the test would fail if that cell were returned as it
// is.
TEST(LocalizedText, noLanguageReadsAnEmptyText)
{
    for (const Language language : CalendarCore::allCases<Language>)
        EXPECT_FALSE(sharedHongKong(language).empty()) << static_cast<int>(language);
}

TEST(LocalizedText, fillInPutsValuesInTurnAndNeverReadsThem)
{
    struct Case { std::string_view pattern; std::initializer_list<std::string_view> values; std::string_view expected; };
    const Case cases[] = {
        {"提前 {} 分鐘", {"15"}, "提前 15 分鐘"},
        {"{} holiday, day {} of {}", {"Spring Festival", "2", "7"}, "Spring Festival holiday, day 2 of 7"},
        {"{}{}", {"a", "b"}, "ab"},
        {"{} and {}", {"one"}, "one and {}"},       // too few values: the rest of the marks stay
        {"{}", {"a", "b"}, "a"},                    // too many: the extra ones are dropped
        {"no mark", {"x"}, "no mark"},
        {"({})", {"{}"}, "({})"},                   // a value with a mark of its own is put in as it stands
        {"{}", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern));
        EXPECT_EQ(VeltraneUI::fillIn(c.pattern, c.values), c.expected);
    }
    // A single value can be passed without braces.
    EXPECT_EQ(VeltraneUI::fillIn("{}일 남음", "3"), "3일 남음");
}

// Marks count from 1, so {0} and {} are ordinary text, as is an unclosed {1. Braces can't be
// escaped: in {{1}} the inner mark is replaced and the outer pair stays, giving {a}. With the
// values {2} and b, the pattern {1} gives {2} and not b, which rules out replacing one number
// after another in the growing text.
TEST(LocalizedText, fillInNumberedPutsEachValueAtItsMark)
{
    struct Case { std::string_view pattern; std::initializer_list<std::string_view> values; std::string_view expected; };
    const Case cases[] = {
        {"因「{1}」，{2}：{3}", {"天德", "宜", "嫁娶"}, "因「天德」，宜：嫁娶"},
        {"{1}: {3} — {2}", {"Tiande", "favourable", "Wedding"}, "Tiande: Wedding — favourable"},
        {"{2}{1}{2}", {"a", "b"}, "bab"},
        {"{1} and {3}", {"one", "two"}, "one and {3}"},   // a mark without a value stays
        {"{0} {} {x} {1", {"a"}, "{0} {} {x} {1"},        // no numbered mark
        {"{1}", {"{2}", "b"}, "{2}"},                     // a value is put in as it stands
        {"{{1}}", {"a"}, "{a}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern));
        EXPECT_EQ(VeltraneUI::fillInNumbered(c.pattern, c.values), c.expected);
    }
}

} // namespace
