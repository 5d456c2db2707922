#include "Foundation/DesktopLocale.h"

#include "Foundation/Language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace VeltraneUI;

namespace {

TEST(DesktopLocale, languageTags)
{
    struct Case { std::string_view locale; std::optional<std::string> expected; };
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh-CN"},        {"zh_TW", "zh-TW"},            {"en_US.ISO-8859-1", "en-US"},
        {"sr_RS@latin", "sr-RS"},        {"zh_hant_tw", "zh-Hant-TW"},  {"ja", "ja"},
        {"zh-Hant-HK", "zh-Hant-HK"},    {"es_419.UTF-8", "es-419"},    {"C", std::nullopt},
        {"POSIX", std::nullopt},         {"C.UTF-8", std::nullopt},     {"", std::nullopt},
        {"../../etc", std::nullopt},     {"en US", std::nullopt},       {"12_AB", std::nullopt},
        {"en__US", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(languageTag(c.locale), c.expected);
    }
    EXPECT_EQ(regionSubtag("zh-Hant-TW"), "TW");
    EXPECT_EQ(regionSubtag("es-419"), "419");
    EXPECT_EQ(regionSubtag("zh-Hant"), std::nullopt);
}

TEST(DesktopLocale, readsTheVariablesInOrder)
{
    struct Case {
        std::string_view name;
        std::map<std::string, std::string> variables;
        std::vector<std::string> uiLanguages;
        std::string systemLocaleName;
        std::vector<std::string> preferred;
        std::optional<std::string> region;
        Language language;
    };
    const Case cases[] = {
        {"languageListFirst", {{"LANGUAGE", "ja_JP:en_GB"}, {"LANG", "zh_CN.UTF-8"}}, {}, "zh_CN",
         {"ja-JP", "en-GB", "zh-CN"}, "CN", Language::ja},
        {"lcAllBeforeLang", {{"LC_ALL", "zh_HK.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {}, "",
         {"zh-HK", "en-US"}, "HK", Language::zhHK},
        {"messagesBeforeLang", {{"LC_MESSAGES", "ko_KR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}, "",
         {"ko-KR", "de-DE"}, "KR", Language::ko},
        {"posixSkipped", {{"LC_ALL", "C"}, {"LANG", "POSIX"}}, {"fr-FR"}, "C",
         {"fr-FR"}, std::nullopt, Language::en},
        {"qtLanguagesLastAndOnce", {{"LANG", "zh_TW.UTF-8"}}, {"zh-TW", "en-US"}, "zh_TW",
         {"zh-TW", "en-US"}, "TW", Language::zhHant},
        {"regionFromSystemLocale", {{"LANG", "de"}}, {}, "de_JP",
         {"de"}, "JP", Language::ja},
        {"emptyEnvironment", {}, {}, "", {}, std::nullopt, Language::en},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto variable = [&c](const char* name) -> std::optional<std::string> {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? std::nullopt : std::optional(found->second);
        };
        const DesktopLocale locale = DesktopLocale::read(variable, c.uiLanguages, c.systemLocaleName);
        EXPECT_EQ(locale.preferredLanguages, c.preferred);
        EXPECT_EQ(locale.regionCode, c.region);
        EXPECT_EQ(systemDefaultLanguage(locale.preferredLanguages, locale.regionCode).language, c.language);
    }
}

} // namespace
