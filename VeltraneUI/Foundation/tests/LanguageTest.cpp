/*
 * Checks how a Language is chosen from identifiers, from a preference list with a region, and from
 * the process environment, and checks the fixed properties of each Language. A single identifier
 * always yields a language, with English as the last resort. The system default adds a flag that
 * tells a real match from that last resort. The environment test changes a process-wide variable,
 * so it does so through a guard that restores the old value.
 */
#include "Foundation/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <string_view>
#include <vector>

using namespace VeltraneUI;

namespace {

// A written script outranks the region: zh-Hans-HK is Simplified although zh-HK is Hong Kong.
// Without a script the region decides, and Hong Kong or Macau wins even over another language, as
// in en-HK and pt-MO. Bare zh is Traditional, yue is Hong Kong, letter case is ignored, and
// anything else, the empty string included, is English.
TEST(Language, derivedFromIdentifier)
{
    struct Case { std::string_view identifier; Language expected; };
    constexpr Case cases[] = {
        {"zh-Hant-HK", Language::zhHK},   {"zh-HK", Language::zhHK},     {"zh-Hant-TW", Language::zhHant},
        {"zh-TW", Language::zhHant},      {"zh", Language::zhHant},      {"zh-Hans-HK", Language::zhHans},
        {"ZH-CN", Language::zhHans},      {"zh-SG", Language::zhHans},   {"zh-MY", Language::zhHans},
        {"zh-Hant-MO", Language::zhHK},   {"yue-Hant", Language::zhHK},  {"yue", Language::zhHK},
        {"en-HK", Language::zhHK},        {"ja-JP", Language::ja},       {"ko-KR", Language::ko},
        {"en-US", Language::en},          {"fr", Language::en},          {"", Language::en},
        {"pt-MO", Language::zhHK},        {"JA", Language::ja},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(derivedLanguage(c.identifier), c.expected);
    }
}

// The preferred list is searched in order for the first supported language, and only if none is
// found does the region code count. The flag is false just when neither helped: {"de-DE"} with
// "US" gives English unmatched, while {"de-DE", "en-GB"} gives English matched and never looks at
// "JP".
TEST(Language, systemDefault)
{
    struct Case {
        std::string_view name;
        std::vector<std::string> preferred;
        std::optional<std::string_view> regionCode;
        LanguageChoice expected;
    };
    // Const and not constexpr, because the rows hold vectors of strings that allocate.
    const Case cases[] = {
        {"firstOfOursDecides",     {"de-DE", "en-GB"}, "JP",         {Language::en, true}},
        {"otherLanguagesSkipped",  {"fr-FR", "ja-JP"}, std::nullopt, {Language::ja, true}},
        {"regionInAnyCase",        {"de-DE"},          "tw",         {Language::zhHant, true}},
        {"regionNotOurs",          {"de-DE"},          "US",         {Language::en, false}},
        {"nothingAtAll",           {},                 std::nullopt, {Language::en, false}},
        {"cantonese",              {"yue-Hant-HK"},    std::nullopt, {Language::zhHK, true}},
        {"simplifiedBeforeHK",     {"zh-Hans-HK"},     "HK",         {Language::zhHans, true}},
        {"enHKIsHongKong",         {"en-HK"},          std::nullopt, {Language::zhHK, true}},
        {"upperCaseZh",            {"ZH-CN"},          std::nullopt, {Language::zhHans, true}},
        {"frenchThenRegionCN",     {"fr"},             "cn",         {Language::zhHans, true}},
        {"macauRegion",            {},                 "MO",         {Language::zhHK, true}},
        {"koreaRegion",            {"es"},             "KR",         {Language::ko, true}},
        {"wholeCodeCompared",      {},                 "CNX",        {Language::en, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(systemDefaultLanguage(c.preferred, c.regionCode), c.expected);
    }
}

// Pins the order of the cases as well as their properties: row i must be case i. A new language
// needs a row here at the same position.
TEST(Language, tableOfCases)
{
    struct Row { Language language; std::string_view raw; std::string_view typesetting; bool chinese; bool editorial; };
    constexpr Row rows[] = {
        {Language::zhHant, "zh-Hant", "zh-Hant-TW", true, false},
        {Language::zhHK, "zh-HK", "zh-Hant-HK", true, false},
        {Language::zhHans, "zh-Hans", "zh-Hans", true, false},
        {Language::en, "en", "en", false, true},
        {Language::ja, "ja", "ja", false, false},
        {Language::ko, "ko", "ko", false, true},
    };
    // Must come before the loop, which indexes allCases by row number and would read past its end
    // if there were fewer cases than rows.
    ASSERT_EQ(CalendarCore::allCases<Language>.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(CalendarCore::allCases<Language>[i], row.language);
        EXPECT_EQ(rawValue(row.language), row.raw);
        EXPECT_EQ(CalendarCore::fromRawValue<Language>(row.raw), row.language);
        EXPECT_EQ(typesettingIdentifier(row.language), row.typesetting);
        EXPECT_EQ(isChinese(row.language), row.chinese);
        EXPECT_EQ(hasEditorialTranslations(row.language), row.editorial);
        // Only zhHK has a fallback, to zhHant; the others must report none.
        EXPECT_EQ(fallback(row.language), row.language == Language::zhHK ? std::optional(Language::zhHant) : std::nullopt);
    }
    // Raw values are matched exactly, unlike the lenient identifiers above: other case, a regional
    // alias, an empty text and a trailing space are all refused.
    for (const std::string_view raw : {"zh-hant", "zh-TW", "EN", "", "zh-Hant "})
        EXPECT_EQ(CalendarCore::fromRawValue<Language>(raw), std::nullopt) << raw;
}

} // namespace

namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedVariable {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may become invalid once the variable changes. The name is kept only as a pointer, so it must
    // outlive the object; a literal does.
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value, 1);
    }
    // A variable that did not exist is removed again rather than set to an empty value, which a
    // reader could tell apart.
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    // Empty optional means the variable was unset, which is different from holding an empty
    // string.
    std::optional<std::string> m_old;
};

// LANGUAGE is a colon-separated list with underscores, and fr_FR is passed over for ko_KR. The
// second block expects a different answer, so the environment has to be read on each call, and the
// encoding suffix must not hide the region. The blocks end the first guard before the second
// starts.
TEST(Language, deviceDefaultReadsTheDesktop)
{
    {
        const ScopedVariable language("LANGUAGE", "fr_FR:ko_KR");
        EXPECT_EQ(deviceDefaultLanguage(), Language::ko);
    }
    {
        const ScopedVariable language("LANGUAGE", "zh_CN.UTF-8");
        EXPECT_EQ(deviceDefaultLanguage(), Language::zhHans);
    }
}

} // namespace
