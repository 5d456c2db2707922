#pragma once

#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// First-run guesses shown by onboarding, and the order of its steps.
namespace VeltraneUI::OnboardingModel {

// How a region was guessed.
enum class RegionSource { deviceRegion, timeZone, fallback };

struct RegionPreselection {
    RegionCode code = RegionCode::US;
    RegionSource source = RegionSource::fallback;
    [[nodiscard]] constexpr bool isSystemDerived() const noexcept { return source != RegionSource::fallback; }
    friend constexpr bool operator==(const RegionPreselection&, const RegionPreselection&) = default;
};

struct LanguagePreselection {
    Language language = Language::en;
    bool isSystemDerived = false;   // the device named a language or region that decided it
    friend constexpr bool operator==(const LanguagePreselection&, const LanguagePreselection&) = default;
};

// A page of the onboarding: a value page (numbered from 1), then the two setup steps.
struct Step {
    enum class Kind { value, regionAndLanguage, permissions };
    Kind kind = Kind::value;
    int page = 1;   // value pages only; 0 on the setup steps

    [[nodiscard]] static constexpr Step value(int page) noexcept { return {Kind::value, page}; }
    [[nodiscard]] static constexpr Step regionAndLanguage() noexcept { return {Kind::regionAndLanguage, 0}; }
    [[nodiscard]] static constexpr Step permissions() noexcept { return {Kind::permissions, 0}; }
    friend constexpr bool operator==(const Step&, const Step&) = default;
};

inline constexpr Step first = Step::value(1);
inline constexpr Step skipDestination = Step::regionAndLanguage();
inline constexpr int stepCount = 2;   // region and language, permissions

inline constexpr std::array languageOrder{Language::en, Language::zhHant, Language::zhHK,
                                          Language::zhHans, Language::ja, Language::ko};
inline constexpr std::array regionChoicesNonOverseas{RegionCode::TW, RegionCode::HK, RegionCode::MO, RegionCode::CN,
                                                     RegionCode::SG, RegionCode::MY, RegionCode::JP, RegionCode::KR};

// The number of posters the program carries: one value page each.
[[nodiscard]] int valueCount();

// Every value page but the last offers Skip.
[[nodiscard]] constexpr bool showsSkip(Step step, int count) noexcept
{
    return step.kind == Step::Kind::value && step.page < count;
}
// The step after `step`; none after the permissions: the onboarding is over.
[[nodiscard]] std::optional<Step> next(Step step, int count) noexcept;
// The step before `step`; none before the first value page and before region and language (the value
// pages are not reached again).
[[nodiscard]] std::optional<Step> previous(Step step) noexcept;
// 1 for region and language, 2 for the permissions; none on a value page.
[[nodiscard]] std::optional<int> stepIndex(Step step) noexcept;
// Leaving the permissions forward ends the onboarding and writes the first-run flag.
[[nodiscard]] constexpr bool writesFirstRunFlag(Step step) noexcept { return step.kind == Step::Kind::permissions; }
// Only the last value page's button starts the setup.
[[nodiscard]] constexpr bool showsPrimaryButton(int page, int count) noexcept { return page == count; }
// Nothing in the onboarding asks the system for a permission.
[[nodiscard]] constexpr bool requestsAnyPermission(Step) noexcept { return false; }

// The region of the device's locale region (spaces and tabs trimmed, any letter case) when it is one
// of ours; else, when the locale has no well-formed two-letter region, the region of the time zone;
// else US. A well-formed region we do not support gives US whatever the zone. Never fails.
[[nodiscard]] RegionPreselection preselectedRegion(std::optional<std::string_view> regionCode,
                                                   std::optional<std::string_view> timeZone);

// The region of an IANA zone identifier, compared whole and case-sensitively; none for a zone
// outside our regions.
[[nodiscard]] std::optional<RegionCode> regionCode(std::string_view timeZone);

// The language of one identifier ("yue-Hant-HK"); English, not system-derived, for an empty one or a
// language we do not speak.
[[nodiscard]] LanguagePreselection preselectedLanguage(std::optional<std::string_view> identifier);
// The first preferred language we speak, else the region's language, else English.
[[nodiscard]] LanguagePreselection preselectedLanguage(std::span<const std::string> preferred,
                                                       std::optional<std::string_view> regionCode);

// Both guesses for a POSIX locale name ("ja_JP.UTF-8", "C") and the system zone: what a first launch
// on such a desktop preselects. "C" and "POSIX" name no language and no region.
struct DeviceGuess {
    RegionPreselection region;
    LanguagePreselection language;
};
[[nodiscard]] DeviceGuess guessFromLocale(std::string_view localeName, std::optional<std::string_view> timeZone);

} // namespace VeltraneUI::OnboardingModel
