#include "DayPresentation/DerivationCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(DerivationCopy, seasons)
{
    EXPECT_EQ(DerivationCopy::seasonIndex("子"), 3);
    EXPECT_EQ(DerivationCopy::seasonIndex("丑"), 3);
    EXPECT_EQ(DerivationCopy::seasonIndex("寅"), 0);
    EXPECT_EQ(DerivationCopy::seasonIndex("辰"), 0);
    EXPECT_EQ(DerivationCopy::seasonIndex("巳"), 1);
    EXPECT_EQ(DerivationCopy::seasonIndex("戌"), 2);
    EXPECT_EQ(DerivationCopy::seasonIndex("亥"), 3);
    EXPECT_EQ(DerivationCopy::seasonIndex("甲"), std::nullopt);
    EXPECT_EQ(DerivationCopy::seasonIndex("子丑"), std::nullopt);
    EXPECT_EQ(DerivationCopy::seasonName(3, Language::en), "winter");
    EXPECT_EQ(DerivationCopy::seasonName(1, Language::ko), "여름");
    EXPECT_EQ(DerivationCopy::seasonName(0, Language::zhHK), "春");
    EXPECT_EQ(DerivationCopy::seasonName(std::nullopt, Language::ja), "");
}

TEST(DerivationCopy, koreanLunarDate)
{
    EXPECT_EQ(DerivationCopy::koreanLunarDate({4, true, 15}), "윤4월 15일");
    EXPECT_EQ(DerivationCopy::koreanLunarDate({11, false, 1}), "11월 1일");
}

TEST(DerivationCopy, carriedItemsJoinByLanguage)
{
    const std::vector<std::string> items{"A", "B"};
    struct Case { Language language; bool favourable; std::string_view expected; };
    const Case cases[] = {
        {Language::zhHant, true,  "今日宜列中由它送進的：A、B"},
        {Language::zhHK,   false, "今日忌列中由它送進的：A、B"},
        {Language::zhHans, true,  "今日宜列中由它送进的：A、B"},
        {Language::en,     false, "Unfavourable items it put on today's list: A, B"},
        {Language::ja,     true,  "これにより本日の宜に入った項目：A、B"},
        {Language::ko,     false, "이것으로 오늘 흉(忌) 목록에 들어간 항목: A, B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        EXPECT_EQ(DerivationCopy::carriedItems(c.favourable, items, c.language), c.expected);
    }
    EXPECT_EQ(DerivationCopy::carriedItems(true, {"X"}, Language::en), "Favourable items it put on today's list: X");
}

TEST(DerivationCopy, fixedLinesInEveryLanguage)
{
    EXPECT_EQ(DerivationCopy::tableSource(Language::zhHK), DerivationCopy::tableSource(Language::zhHant));
    EXPECT_EQ(DerivationCopy::noneKept(Language::zhHans),
              "它所带的宜忌事项，今日都没有留在宜忌列中（今日评等与铺注条例另有取舍）。");
    EXPECT_EQ(DerivationCopy::carriesNothing(Language::en), "It carries no favourable or unfavourable items of its own.");
    EXPECT_EQ(DerivationCopy::tableSource(Language::ko),
              "기례표는 cnlunar에서 가져왔으며(일부는 간지 대수 계산으로 도출), 아직 『협기(協紀)』 원서와 대조하지 않았습니다.");
    for (const Language language : allCases<Language>) {
        EXPECT_FALSE(DerivationCopy::noneKept(language).empty());
        EXPECT_FALSE(DerivationCopy::carriesNothing(language).empty());
        EXPECT_FALSE(DerivationCopy::tableSource(language).empty());
    }
}

TEST(DerivationCopy, hourLines)
{
    struct Case { Language language; std::string_view god; std::string_view black; std::string_view line; };
    const Case cases[] = {
        {Language::zhHant, "子時值神：天德（黃道）", "丑時值神：天牢（黑道）", "子時 · 吉"},
        {Language::zhHans, "子时值神：天德（黄道）", "丑时值神：天牢（黑道）", "子时 · 吉"},
        {Language::en,     "子 hour god: 天德 (yellow path)", "丑 hour god: 天牢 (black path)", "子 hour · Good"},
        {Language::ja,     "子の刻の値神：天徳（黄道）", "丑の刻の値神：天牢（黒道）", "子の刻 · 吉"},
        {Language::ko,     "子시 치신(值神): 天德(황도)", "丑시 치신(值神): 天牢(흑도)", "子시 · 길"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        EXPECT_EQ(DerivationCopy::hourGodLine("子", "天德", true, c.language), c.god);
        EXPECT_EQ(DerivationCopy::hourGodLine("丑", "天牢", false, c.language), c.black);
        const bool latin = c.language == Language::en;
        const bool korean = c.language == Language::ko;
        EXPECT_EQ(DerivationCopy::hourLine("子", true, latin ? "Good" : korean ? "길" : "吉",
                                           latin ? "Bad" : korean ? "흉" : "凶", c.language),
                  c.line);
    }
    EXPECT_EQ(DerivationCopy::hourLine("亥", false, "吉", "凶", Language::zhHK), "亥時 · 凶");
}

} // namespace
