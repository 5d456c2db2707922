#include "Onboarding/OnboardingModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace VeltraneUI;
using OnboardingModel::RegionSource;

TEST(OnboardingModel, preselectsTheRegionFromTheLocaleThenTheZone)
{
    struct Case {
        std::string_view name;
        std::optional<std::string_view> region;
        std::optional<std::string_view> zone;
        RegionCode code;
        RegionSource source;
    };
    constexpr Case cases[] = {
        {"localeRegion", "KR", "Europe/Berlin", RegionCode::KR, RegionSource::deviceRegion},
        {"localeRegionTrimmedAndUpperCased", "\t jp ", std::nullopt, RegionCode::JP, RegionSource::deviceRegion},
        {"noRegionBerlinZone", std::nullopt, "Europe/Berlin", RegionCode::DE, RegionSource::timeZone},
        {"emptyRegionAliasZone", "", "Hongkong", RegionCode::HK, RegionSource::timeZone},
        {"numericRegionUsesTheZone", "419", "America/Regina", RegionCode::CA, RegionSource::timeZone},
        {"unsupportedRegionIgnoresTheZone", "AU", "Asia/Tokyo", RegionCode::US, RegionSource::fallback},
        {"noRegionNoZone", std::nullopt, std::nullopt, RegionCode::US, RegionSource::fallback},
        {"unknownZone", std::nullopt, "Australia/Sydney", RegionCode::US, RegionSource::fallback},
        {"zoneComparedExactly", std::nullopt, "asia/seoul", RegionCode::US, RegionSource::fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto guess = OnboardingModel::preselectedRegion(c.region, c.zone);
        EXPECT_EQ(guess.code, c.code);
        EXPECT_EQ(guess.source, c.source);
    }
}

} // namespace

namespace {

using VeltraneUI::Language;
using VeltraneUI::RegionCode;
using VeltraneUI::OnboardingModel::Step;

TEST(OnboardingModel, stepsMoveForwardAndBackInOrder)
{
    struct Case {
        const char* name;
        Step step;
        std::optional<Step> next;
        std::optional<Step> previous;
        std::optional<int> index;
        bool skip;
    };
    const Case cases[] = {
        {"firstValuePage", Step::value(1), Step::value(2), std::nullopt, std::nullopt, true},
        {"lastValuePage", Step::value(2), Step::regionAndLanguage(), Step::value(1), std::nullopt, false},
        {"pageBeyondTheLast", Step::value(5), Step::regionAndLanguage(), Step::value(4), std::nullopt, false},
        {"regionAndLanguage", Step::regionAndLanguage(), Step::permissions(), std::nullopt, 1, false},
        {"permissions", Step::permissions(), std::nullopt, Step::regionAndLanguage(), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnboardingModel::next(c.step, 2), c.next);
        EXPECT_EQ(OnboardingModel::previous(c.step), c.previous);
        EXPECT_EQ(OnboardingModel::stepIndex(c.step), c.index);
        EXPECT_EQ(OnboardingModel::showsSkip(c.step, 2), c.skip);
        EXPECT_EQ(OnboardingModel::writesFirstRunFlag(c.step), c.step == Step::permissions());
        EXPECT_FALSE(OnboardingModel::requestsAnyPermission(c.step));
    }
    EXPECT_EQ(OnboardingModel::valueCount(), 2) << "one value page per carried poster";
    EXPECT_EQ(OnboardingModel::stepIndex(Step::permissions()), OnboardingModel::stepCount);
    EXPECT_TRUE(OnboardingModel::showsPrimaryButton(2, 2));
    EXPECT_FALSE(OnboardingModel::showsPrimaryButton(1, 2));
}

TEST(OnboardingModel, guessesRegionAndLanguageFromTheDesktopLocale)
{
    struct Case {
        const char* locale;
        std::optional<std::string_view> zone;
        RegionCode region;
        RegionSource source;
        Language language;
        bool languageFromDevice;
    };
    const Case cases[] = {
        {"C", std::nullopt, RegionCode::US, RegionSource::fallback, Language::en, false},
        {"C", "Asia/Taipei", RegionCode::TW, RegionSource::timeZone, Language::en, false},
        {"POSIX", "Europe/Rome", RegionCode::US, RegionSource::fallback, Language::en, false},
        {"en_US.UTF-8", "America/New_York", RegionCode::US, RegionSource::deviceRegion, Language::en, true},
        {"zh_CN.UTF-8", "Asia/Shanghai", RegionCode::CN, RegionSource::deviceRegion, Language::zhHans, true},
        {"zh_TW.UTF-8", "Asia/Taipei", RegionCode::TW, RegionSource::deviceRegion, Language::zhHant, true},
        {"ja_JP.UTF-8", "Asia/Tokyo", RegionCode::JP, RegionSource::deviceRegion, Language::ja, true},
        {"ko_KR.UTF-8", "Asia/Seoul", RegionCode::KR, RegionSource::deviceRegion, Language::ko, true},
        {"en_SG.UTF-8", "Asia/Singapore", RegionCode::SG, RegionSource::deviceRegion, Language::en, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::string(c.zone.value_or("-")));
        const auto guess = OnboardingModel::guessFromLocale(c.locale, c.zone);
        EXPECT_EQ(guess.region.code, c.region);
        EXPECT_EQ(guess.region.source, c.source);
        EXPECT_EQ(guess.region.isSystemDerived(), c.source != RegionSource::fallback);
        EXPECT_EQ(guess.language.language, c.language);
        EXPECT_EQ(guess.language.isSystemDerived, c.languageFromDevice);
    }
}

TEST(OnboardingModel, languageFromOneIdentifier)
{
    struct Case {
        std::optional<std::string_view> identifier;
        Language language;
        bool fromDevice;
    };
    const Case cases[] = {
        {"fr-FR", Language::en, false}, {"yue-Hant-HK", Language::zhHK, true}, {"", Language::en, false},
        {std::nullopt, Language::en, false}, {"ja-JP", Language::ja, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier.value_or("none")));
        const auto guess = OnboardingModel::preselectedLanguage(c.identifier);
        EXPECT_EQ(guess.language, c.language);
        EXPECT_EQ(guess.isSystemDerived, c.fromDevice);
    }
    const std::vector<std::string> french{"fr-FR", "de-DE"};
    EXPECT_EQ(OnboardingModel::preselectedLanguage(french, "hk"),
              (OnboardingModel::LanguagePreselection{Language::zhHK, true}));
    EXPECT_EQ(OnboardingModel::preselectedLanguage(french, "FR"),
              (OnboardingModel::LanguagePreselection{Language::en, false}));
}

} // namespace
