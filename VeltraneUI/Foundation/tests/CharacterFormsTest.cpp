#include "Foundation/CharacterForms.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(CharacterForms, examples)
{
    struct Case { std::string_view name; std::string_view text; std::string_view japanese; std::string_view hangul; };
    constexpr Case cases[] = {
        {"officers",        "收滿",   "収満",   "수만"},
        {"pillar",          "甲子",   "甲子",   "갑자"},
        {"zodiacYear",      "兔年",   "兎年",   "兔年"},
        {"pillarYear",      "丙寅年", "丙寅年", "병인年"},
        {"notInTable",      "龍",     "龍",     "龍"},
        {"sharedReadings",  "丁定辛申", "丁定辛申", "정정신신"},
        {"mixedText",       "天德 危 ok", "天徳 危 ok", "天德 위 ok"},
        {"empty",           "",       "",       ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScriptConversion::japaneseForm(c.text), c.japanese);
        EXPECT_EQ(ScriptConversion::hangulReading(c.text), c.hangul);
    }
}

TEST(CharacterForms, everyPairReplacesOnlyItsKey)
{
    for (const auto& [from, to] : ScriptConversion::japanesePairs) {
        SCOPED_TRACE(std::string(from));
        EXPECT_EQ(ScriptConversion::japaneseForm("「" + std::string(from) + "」"), "「" + std::string(to) + "」");
    }
    for (const auto& [from, to] : ScriptConversion::hangulPairs) {
        SCOPED_TRACE(std::string(from));
        EXPECT_EQ(ScriptConversion::hangulReading(std::string(from) + "x"), std::string(to) + "x");
    }
}

} // namespace
