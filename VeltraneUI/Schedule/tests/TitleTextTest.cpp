#include "Schedule/TitleText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace TitleText = VeltraneUI::TitleText;

namespace {

constexpr std::string_view cafeComposed = "Caf\u00E9";             // é as one code point
constexpr std::string_view cafeDecomposed = "Cafe\u0301";          // e + combining acute
constexpr std::string_view hangulComposed = "\uD55C";              // 한
constexpr std::string_view hangulJamo = "\u1112\u1161\u11AB";      // ᄒ ᅡ ᆫ

TEST(TitleText, trimmed)
{
    struct Case { std::string_view name; std::string_view text; std::string_view expected; };
    constexpr Case cases[] = {
        {"plain",              "Tea",                               "Tea"},
        {"asciiBlanks",        " \t Tea time \r\n",                 "Tea time"},
        {"onlyBlanks",         " \t\n\r ",                          ""},
        {"ideographicSpace",   "\u3000\u4E0B\u5348\u8336\u3000",    "\u4E0B\u5348\u8336"},
        {"noBreakSpace",       "\u00A0Tea\u00A0",                   "Tea"},
        {"lineSeparator",      "\u2028Tea\u2029",                   "Tea"},
        {"nextLine",           "\u0085Tea",                         "Tea"},
        {"innerSpaceKept",     "  \u8336 \u4F1A  ",                 "\u8336 \u4F1A"},
        {"invalidUtf8Kept",    " \xFF" "Tea ",                      "\xFF" "Tea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleText::trimmed(c.text), c.expected);
    }
}

TEST(TitleText, canonicalEquivalence)
{
    struct Case { std::string_view name; std::string_view a; std::string_view b; bool equal; };
    constexpr Case cases[] = {
        {"composedAndDecomposed",  cafeComposed,   cafeDecomposed, true},
        {"hangulSyllableAndJamo",  hangulComposed, hangulJamo,     true},
        {"identical",              "Tea",          "Tea",          true},
        {"differentLetters",       "Tea",          "Tee",          false},
        {"caseMatters",            "Tea",          "tea",          false},
        {"compatibilityNotMerged", "\uFB01",       "fi",           false},   // ﬁ is only compatibility-equal
        {"invalidBytesByBytes",    "\xFF",         "\xFE",         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleText::canonicallyEqual(c.a, c.b), c.equal);
        EXPECT_EQ(TitleText::canonicalForm(c.a) == TitleText::canonicalForm(c.b), c.equal);
    }
    EXPECT_EQ(TitleText::canonicalForm(cafeDecomposed), std::string(cafeComposed));
}

TEST(TitleText, graphemeCount)
{
    struct Case { std::string_view name; std::string_view text; std::int64_t expected; };
    constexpr Case cases[] = {
        {"empty",                "",                                          0},
        {"ascii",                "Tea",                                       3},
        {"crLfIsOne",            "a\r\nb",                                    3},
        {"combiningMark",        cafeDecomposed,                              4},
        {"hangulJamo",           hangulJamo,                                  1},
        {"chinese",              "\u4E0B\u5348\u8336",                        3},
        {"zwjFamily",            "\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
        {"flag",                 "\U0001F1F9\U0001F1FC",                      1},
        {"skinTone",             "\U0001F44D\U0001F3FD",                      1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleText::graphemeCount(c.text), c.expected);
    }
}

TEST(TitleText, graphemePrefixNeverSplitsACluster)
{
    struct PrefixCase { std::string_view name; std::string_view text; std::int64_t count; std::string_view expected; };
    constexpr PrefixCase cases[] = {
        {"shorter",       "Tea",                                                     5, "Tea"},
        {"exact",         "Tea",                                                     3, "Tea"},
        {"cut",           "Teapot",                                                  3, "Tea"},
        {"none",          "Tea",                                                     0, ""},
        {"negative",      "Tea",                                                    -1, ""},
        {"crLf",          "a\r\nb",                                                 2, "a\r\n"},
        {"zwjFamily",     "\U0001F468\u200D\U0001F469\u200D\U0001F467x",           1, "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"flags",         "\U0001F1F9\U0001F1FC\U0001F1EF\U0001F1F5",              1, "\U0001F1F9\U0001F1FC"},
        {"combining",     cafeDecomposed,                                            4, cafeDecomposed},
        {"chinese",       "\u4E0B\u5348\u8336",                                     2, "\u4E0B\u5348"},
        {"invalidUtf8",   "ab\xFF\xFE" "cd",                                         3, "ab\xFF"},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleText::graphemePrefix(c.text, c.count), c.expected);
    }
}

} // namespace
