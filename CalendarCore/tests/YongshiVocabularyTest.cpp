#include "CalendarCore/YongshiVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::YongshiVocabulary {

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

TEST(YongshiVocabularyTest, TermsSortedByCodePoint)
{
    EXPECT_EQ(terms.size(), 81U);
    EXPECT_EQ(terms.front().zhHant, "上冊");
    EXPECT_EQ(terms.back().zhHant, "鼓鑄");
    // UTF-8 byte order is code-point order.
    EXPECT_TRUE(std::ranges::adjacent_find(terms, std::greater_equal<>{}, &Term::zhHant) == terms.end());
}

// Two activities never share a rendering in any language, English even ignoring case.
TEST(YongshiVocabularyTest, RenderingsUnique)
{
    struct Case {
        const char* name;
        std::function<std::string(const Term&)> key;
    };
    const Case cases[] = {
        {"zhHant", [](const Term& t) { return std::string(t.zhHant); }},
        {"zhHans", [](const Term& t) { return std::string(t.zhHans); }},
        {"en ignoring case", [](const Term& t) { return lowered(t.en); }},
        {"ja", [](const Term& t) { return std::string(t.ja); }},
        {"ko", [](const Term& t) { return std::string(t.ko); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> seen;
        for (const Term& term : terms) {
            EXPECT_TRUE(seen.insert(c.key(term)).second) << term.zhHant;
        }
    }
}

TEST(YongshiVocabularyTest, TextsWellFormed)
{
    for (const Term& term : terms) {
        SCOPED_TRACE(term.zhHant);
        for (const auto field : {term.zhHant, term.zhHans, term.en, term.enGloss, term.ja, term.jaGloss, term.ko,
                                 term.koGloss, term.note}) {
            EXPECT_FALSE(field.empty());
        }
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(term.en.front())));   // sentence case
        EXPECT_TRUE(std::none_of(term.en.begin() + 1, term.en.end(),
                                 [](unsigned char c) { return std::isupper(c); }));
        EXPECT_TRUE(endsWith(term.enGloss, ".")) << term.enGloss;
        EXPECT_TRUE(endsWith(term.jaGloss, "。")) << term.jaGloss;
        EXPECT_TRUE(endsWith(term.koGloss, ".")) << term.koGloss;
    }
}

// A note opens with the editorial mark or with the counts of the reference data; counts agree with the polarity.
TEST(YongshiVocabularyTest, NotesAgreeWithPolarity)
{
    const std::regex counted("^宜([0-9]+) / 忌([0-9]+)[，。].*");
    int editorial = 0;
    for (const Term& term : terms) {
        SCOPED_TRACE(term.zhHant);
        const std::string note(term.note);
        std::smatch match;
        if (note.starts_with("編輯性譯寫。")) {
            ++editorial;
        } else if (std::regex_match(note, match, counted)) {
            const bool good = std::stoi(match[1]) > 0;
            const bool bad = std::stoi(match[2]) > 0;
            const Polarity expected = good && bad ? Polarity::both : good ? Polarity::auspiciousOnly
                                                                          : Polarity::inauspiciousOnly;
            EXPECT_EQ(term.polarity, expected);
        } else {
            ADD_FAILURE() << "note opens with neither form";
        }
    }
    EXPECT_GE(editorial, 54);
    EXPECT_TRUE(term("赴任")->note.find("\n【主流程订正】") != std::string_view::npos);
}

TEST(YongshiVocabularyTest, Counts)
{
    std::map<Category, int> byCategory;
    std::map<Polarity, int> byPolarity;
    std::map<Confidence, int> byConfidence;
    std::set<std::string_view> obsolete;
    for (const Term& term : terms) {
        ++byCategory[term.category];
        ++byPolarity[term.polarity];
        ++byConfidence[term.translationConfidence];
        if (term.isObsolete) {
            obsolete.insert(term.zhHant);
        }
    }
    using enum Category;
    EXPECT_EQ(byCategory, (std::map<Category, int>{{ritual, 5}, {marriage, 4}, {funerary, 3}, {construction, 16},
                                                   {travel, 3}, {farming, 8}, {commerce, 9}, {daily, 10},
                                                   {civic, 19}, {medical, 3}, {learning, 1}}));
    EXPECT_EQ(byPolarity, (std::map<Polarity, int>{{Polarity::both, 63}, {Polarity::auspiciousOnly, 8},
                                                   {Polarity::inauspiciousOnly, 10}}));
    EXPECT_EQ(byConfidence, (std::map<Confidence, int>{{Confidence::high, 57}, {Confidence::medium, 23},
                                                       {Confidence::low, 1}}));
    EXPECT_EQ(obsolete, (std::set<std::string_view>{"上冊", "上表章", "宣政事", "布政事", "覃恩", "頒詔"}));
    EXPECT_EQ(term("遠回")->translationConfidence, Confidence::low);
}

TEST(YongshiVocabularyTest, Lookup)
{
    const auto breakingGround = term("破土");
    ASSERT_TRUE(breakingGround.has_value());
    EXPECT_EQ(breakingGround->en, "Breaking ground for a grave");
    EXPECT_EQ(breakingGround->category, Category::funerary);
    EXPECT_EQ(breakingGround->polarity, Polarity::both);
    EXPECT_EQ(term("營建")->category, Category::construction);
    EXPECT_EQ(term("出行")->category, Category::travel);
    EXPECT_NE(term("上官")->en, term("赴任")->en);

    for (const auto text : {"動土", "修仓库", "諸事不宜", "諸事不忌", "Burial", ""}) {
        EXPECT_FALSE(term(text).has_value()) << text;
    }
    EXPECT_TRUE(isMarker("諸事不宜"));
    EXPECT_TRUE(isMarker("諸事不忌"));
    EXPECT_FALSE(isMarker("祭祀"));
    EXPECT_EQ(std::hash<Term>{}(*term("祭祀")), std::hash<Term>{}(terms[48]));
    EXPECT_EQ(*term("祭祀"), terms[48]);
}

TEST(YongshiVocabularyTest, RawValues)
{
    EXPECT_EQ(allCases<Category>.size(), 11U);
    for (const auto category : allCases<Category>) {
        EXPECT_EQ(fromRawValue<Category>(rawValue(category)), category);
    }
    EXPECT_EQ(fromRawValue<Category>("祭祀"), Category::ritual);
    EXPECT_EQ(fromRawValue<Category>("ritual"), std::nullopt);
    EXPECT_EQ(fromRawValue<Polarity>("both"), Polarity::both);
    EXPECT_EQ(fromRawValue<Polarity>("badOnly"), std::nullopt);
    EXPECT_EQ(fromRawValue<Confidence>("low"), Confidence::low);
    EXPECT_EQ(fromRawValue<Confidence>("Low"), std::nullopt);
}

} // namespace CalendarCore::YongshiVocabulary
