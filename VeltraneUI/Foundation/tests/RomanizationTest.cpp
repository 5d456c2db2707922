#include "Foundation/Romanization.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

using namespace VeltraneUI;

namespace {

using Text = std::optional<std::string>;

TEST(Romanization, pillars)
{
    struct Case { std::string_view name; std::string_view text; Text expected; };
    const Case cases[] = {
        {"first",            "甲子",   "Jiǎ-zǐ"},
        {"stemWithTone",     "庚申",   "Gēng-shēn"},
        {"last",             "癸亥",   "Guǐ-hài"},
        {"threeCharacters",  "甲子年", std::nullopt},
        {"oneCharacter",     "甲",     std::nullopt},
        {"wrongOrder",       "子甲",   std::nullopt},
        {"twoStems",         "甲乙",   std::nullopt},
        {"twoBranches",      "子丑",   std::nullopt},
        {"spaced",           " 甲子",  std::nullopt},
        {"empty",            "",       std::nullopt},
        {"sixAsciiBytes",    "abcdef", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Romanization::pillar(c.text), c.expected);
    }
}

TEST(Romanization, officersAndBranches)
{
    EXPECT_EQ(Romanization::officer("建"), Text("Establish"));
    EXPECT_EQ(Romanization::officer("滿"), Text("Full"));
    EXPECT_EQ(Romanization::officer("閉"), Text("Close"));
    for (const std::string_view simplified : {"满", "执", "开", "闭", " 建", "建 ", "建除"}) {
        SCOPED_TRACE(std::string(simplified));
        EXPECT_EQ(Romanization::officer(simplified), std::nullopt);
    }
    EXPECT_EQ(Romanization::branch("亥"), Text("hài"));
    EXPECT_EQ(Romanization::branch("子"), Text("zǐ"));
    EXPECT_EQ(Romanization::branch("甲"), std::nullopt);
    EXPECT_EQ(Romanization::branch("子丑"), std::nullopt);
    EXPECT_EQ(Romanization::branch(""), std::nullopt);
}

TEST(Romanization, everyPillarOfTheCycle)
{
    // The 60 pillars pair stem i mod 10 with branch i mod 12.
    for (int i = 0; i < 60; ++i) {
        const auto& stem = Romanization::stems[i % 10];
        const auto& branch = Romanization::branches[i % 12];
        const Text latin = Romanization::pillar(std::string(stem.from) + std::string(branch.from));
        ASSERT_TRUE(latin) << i;
        EXPECT_EQ(latin->substr(1), std::string(stem.to.substr(1)) + "-" + std::string(branch.to));
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>((*latin)[0]))) << i;
    }
}

} // namespace
