#include "Onboarding/OnboardingModel.h"

#include "Foundation/Ascii.h"
#include "Foundation/DesktopLocale.h"
#include "Onboarding/IntroPosters.h"

#include <array>
#include <string>

namespace VeltraneUI {

namespace {

struct ZoneRow {
    std::string_view zone;   // IANA identifier, including the old aliases some systems still report
    RegionCode code;
};

inline constexpr std::array<ZoneRow, 42> zoneRows{{
    {"Asia/Tokyo", RegionCode::JP},
    {"Asia/Seoul", RegionCode::KR},
    {"Asia/Shanghai", RegionCode::CN}, {"Asia/Urumqi", RegionCode::CN}, {"Asia/Chongqing", RegionCode::CN},
    {"Asia/Chungking", RegionCode::CN}, {"Asia/Harbin", RegionCode::CN}, {"Asia/Kashgar", RegionCode::CN},
    {"PRC", RegionCode::CN},
    {"Asia/Hong_Kong", RegionCode::HK}, {"Hongkong", RegionCode::HK},
    {"Asia/Taipei", RegionCode::TW}, {"ROC", RegionCode::TW},
    {"Asia/Macau", RegionCode::MO}, {"Asia/Macao", RegionCode::MO},
    {"Asia/Singapore", RegionCode::SG}, {"Singapore", RegionCode::SG},
    {"Asia/Kuala_Lumpur", RegionCode::MY}, {"Asia/Kuching", RegionCode::MY},
    {"Europe/London", RegionCode::GB},
    {"Europe/Berlin", RegionCode::DE},
    {"Europe/Paris", RegionCode::FR},
    {"Europe/Madrid", RegionCode::ES}, {"Atlantic/Canary", RegionCode::ES},
    {"Europe/Lisbon", RegionCode::PT}, {"Atlantic/Madeira", RegionCode::PT}, {"Atlantic/Azores", RegionCode::PT},
    {"America/Toronto", RegionCode::CA}, {"America/Vancouver", RegionCode::CA}, {"America/Edmonton", RegionCode::CA},
    {"America/Winnipeg", RegionCode::CA}, {"America/Halifax", RegionCode::CA}, {"America/St_Johns", RegionCode::CA},
    {"America/Regina", RegionCode::CA},
    {"America/New_York", RegionCode::US}, {"America/Chicago", RegionCode::US}, {"America/Denver", RegionCode::US},
    {"America/Los_Angeles", RegionCode::US}, {"America/Phoenix", RegionCode::US},
    {"America/Anchorage", RegionCode::US}, {"Pacific/Honolulu", RegionCode::US}, {"America/Detroit", RegionCode::US},
}};

std::string_view trimmedBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isTwoLetterCode(std::string_view text)
{
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

} // namespace

std::optional<RegionCode> OnboardingModel::regionCode(std::string_view timeZone)
{
    for (const ZoneRow& row : zoneRows)
        if (row.zone == timeZone)
            return row.code;
    return std::nullopt;
}

OnboardingModel::RegionPreselection OnboardingModel::preselectedRegion(std::optional<std::string_view> regionCode,
                                                                       std::optional<std::string_view> timeZone)
{
    const std::string code = asciiUppercased(trimmedBlanks(regionCode.value_or("")));
    if (const auto known = CalendarCore::fromRawValue<RegionCode>(code))
        return {*known, RegionSource::deviceRegion};
    if (!isTwoLetterCode(code) && timeZone)
        if (const auto zoned = OnboardingModel::regionCode(*timeZone))
            return {*zoned, RegionSource::timeZone};
    return {RegionCode::US, RegionSource::fallback};
}

int OnboardingModel::valueCount()
{
    static const int count = static_cast<int>(IntroPosterSet::bundled().posters.size());
    return count;
}

std::optional<OnboardingModel::Step> OnboardingModel::next(Step step, int count) noexcept
{
    switch (step.kind) {
    case Step::Kind::value: return step.page < count ? Step::value(step.page + 1) : Step::regionAndLanguage();
    case Step::Kind::regionAndLanguage: return Step::permissions();
    case Step::Kind::permissions: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<OnboardingModel::Step> OnboardingModel::previous(Step step) noexcept
{
    switch (step.kind) {
    case Step::Kind::value: return step.page >= 2 ? std::optional(Step::value(step.page - 1)) : std::nullopt;
    case Step::Kind::regionAndLanguage: return std::nullopt;
    case Step::Kind::permissions: return Step::regionAndLanguage();
    }
    return std::nullopt;
}

std::optional<int> OnboardingModel::stepIndex(Step step) noexcept
{
    switch (step.kind) {
    case Step::Kind::value: return std::nullopt;
    case Step::Kind::regionAndLanguage: return 1;
    case Step::Kind::permissions: return 2;
    }
    return std::nullopt;
}

namespace {

bool isSpokenLanguage(std::string_view identifier)
{
    const std::string lower = asciiLowercased(identifier);
    for (std::string_view prefix : {"en", "zh", "yue", "ja", "ko"})
        if (lower.starts_with(prefix))
            return true;
    return false;
}

} // namespace

OnboardingModel::LanguagePreselection OnboardingModel::preselectedLanguage(std::optional<std::string_view> identifier)
{
    if (!identifier || identifier->empty())
        return {Language::en, false};
    return {derivedLanguage(*identifier), isSpokenLanguage(*identifier)};
}

OnboardingModel::LanguagePreselection OnboardingModel::preselectedLanguage(std::span<const std::string> preferred,
                                                                           std::optional<std::string_view> regionCode)
{
    const LanguageChoice choice = systemDefaultLanguage(preferred, regionCode);
    return {choice.language, choice.matched};
}

OnboardingModel::DeviceGuess OnboardingModel::guessFromLocale(std::string_view localeName,
                                                              std::optional<std::string_view> timeZone)
{
    const std::optional<std::string> tag = languageTag(localeName);
    const std::optional<std::string> region = tag ? regionSubtag(*tag) : std::nullopt;
    std::vector<std::string> preferred;
    if (tag)
        preferred.push_back(*tag);
    return {preselectedRegion(region, timeZone), preselectedLanguage(preferred, region)};
}

} // namespace VeltraneUI
