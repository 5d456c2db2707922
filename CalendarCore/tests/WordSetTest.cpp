#include "CalendarCore/WordSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using CalendarCore::WordSet;

namespace {

std::vector<std::string> wordSetListed(const WordSet& words)
{
    return {words.begin(), words.end()};
}

// 嫁娶 and 祭祀 are activity words the engine knows; the others are texts no table uses, so the set
// keeps them apart from the known words. Byte order: "a" < "zz" < 嫁娶 (E5 AB) < 未知 (E6 9C) < 祭祀 (E7 A5).
constexpr std::string_view marry = "嫁娶";
constexpr std::string_view sacrifice = "祭祀";
constexpr std::string_view unknownCjk = "未知";

} // namespace

TEST(WordSetTest, KnownWordsHaveAscendingIds)
{
    ASSERT_TRUE(WordSet::knownId(marry));
    ASSERT_TRUE(WordSet::knownId(sacrifice));
    EXPECT_FALSE(WordSet::knownId(unknownCjk));
    EXPECT_FALSE(WordSet::knownId(""));
    EXPECT_FALSE(WordSet::knownId("嫁"));   // a prefix of a known word is not known
    EXPECT_LT(*WordSet::knownId(marry), *WordSet::knownId(sacrifice));
    EXPECT_EQ(WordSet::knownWord(*WordSet::knownId(marry)), marry);
    for (WordSet::Id id = 1; id < WordSet::knownCount(); ++id)
        ASSERT_TRUE(WordSet::before(WordSet::knownWord(id - 1u), WordSet::knownWord(id))) << id;
}

// Known and other words iterate as one ascending sequence, whichever part holds them.
TEST(WordSetTest, MixedWordsIterateInByteOrder)
{
    WordSet words{sacrifice, "zz", unknownCjk, marry, "a", marry};
    EXPECT_EQ(words.size(), 5u);
    EXPECT_EQ(wordSetListed(words), (std::vector<std::string>{"a", "zz", "嫁娶", "未知", "祭祀"}));
    EXPECT_TRUE(words.contains(unknownCjk));
    EXPECT_TRUE(words.contains(marry));
    EXPECT_FALSE(words.contains("b"));
    EXPECT_EQ(*words.find(unknownCjk), unknownCjk);
    EXPECT_EQ(*words.find(marry), marry);
    EXPECT_EQ(words.find("b"), words.end());

    // The iterator insert gives continues from the word's place in the merged order.
    const auto [at, added] = words.insert("安葬");
    EXPECT_TRUE(added);
    EXPECT_EQ(*at, "安葬");
    EXPECT_EQ(std::string(*std::next(at)), "未知");
    EXPECT_FALSE(words.insert(unknownCjk).second);
}

TEST(WordSetTest, ErasingKeepsTheOrder)
{
    WordSet words{"a", marry, unknownCjk, sacrifice};
    auto next = words.erase(words.find(marry));
    EXPECT_EQ(*next, unknownCjk);
    next = words.erase(next);
    EXPECT_EQ(*next, sacrifice);
    EXPECT_EQ(words.erase("a"), 1u);
    EXPECT_EQ(words.erase("a"), 0u);
    EXPECT_EQ(wordSetListed(words), (std::vector<std::string>{"祭祀"}));

    // The predicate sees the words in ascending order, as a merge walk relies on.
    WordSet more{sacrifice, "zz", unknownCjk, marry, "a"};
    std::vector<std::string> seen;
    const auto removed = more.eraseIf([&](const std::string& word) {
        seen.push_back(word);
        return word == "zz" || word == marry;
    });
    EXPECT_EQ(removed, 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "zz", "嫁娶", "未知", "祭祀"}));
    EXPECT_EQ(wordSetListed(more), (std::vector<std::string>{"a", "未知", "祭祀"}));
}

TEST(WordSetTest, SetAlgebraAndEquality)
{
    const WordSet left{"a", marry, unknownCjk};
    const WordSet right{marry, sacrifice, unknownCjk, "b"};

    WordSet both = left;
    both &= right;
    EXPECT_EQ(both, (WordSet{marry, unknownCjk}));

    WordSet either = left;
    either |= right;
    EXPECT_EQ(wordSetListed(either), (std::vector<std::string>{"a", "b", "嫁娶", "未知", "祭祀"}));

    WordSet onlyLeft = left;
    onlyLeft -= right;
    EXPECT_EQ(onlyLeft, WordSet{"a"});

    // Equality does not depend on the order of insertion.
    EXPECT_EQ((WordSet{unknownCjk, marry}), (WordSet{marry, unknownCjk}));
    EXPECT_NE((WordSet{marry}), (WordSet{sacrifice}));
    WordSet emptied{marry, "a"};
    emptied.clear();
    EXPECT_TRUE(emptied.empty());
    EXPECT_EQ(emptied, WordSet{});
}

// Subtraction takes the words outside the known ones off as well, whether the right side holds one such
// word or several, and whichever part of the left side holds them.
TEST(WordSetTest, SubtractionRemovesWordsOutsideTheTables)
{
    struct Case {
        std::string_view name;
        WordSet left;
        WordSet right;
        WordSet expected;
    };
    const Case cases[] = {
        {"oneUnknownWordOnTheRight", {"a", marry, unknownCjk}, {unknownCjk}, {"a", marry}},
        {"oneUnknownWordOnTheRightNotOnTheLeft", {"a", marry}, {"b"}, {"a", marry}},
        {"oneUnknownAndOneKnownWordOnTheRight", {"a", marry, sacrifice}, {"a", sacrifice}, {marry}},
        {"twoUnknownWordsOnTheRight", {"a", "zz", marry}, {"a", "zz"}, {marry}},
        {"onlyKnownWordsOnTheRight", {"a", marry}, {marry}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSet result = c.left;
        result -= c.right;
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(wordSetListed(result), wordSetListed(c.expected));
    }
}
