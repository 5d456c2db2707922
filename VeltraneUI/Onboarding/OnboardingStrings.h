#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/RegionCode.h"

#include <array>
#include <string>
#include <string_view>

namespace VeltraneUI {

// The texts of the first-run onboarding and the feature tour.
class OnboardingStrings {
public:
    // One system permission the app may ask for later, and what comes of it.
    struct PermissionItem {
        std::string_view icon;
        std::string_view name;
        std::string_view gain;
        std::string_view when;
        std::string_view ifDenied;
        friend constexpr bool operator==(const PermissionItem&, const PermissionItem&) = default;
    };

    explicit constexpr OnboardingStrings(Language language) noexcept : m_language(language) {}

    [[nodiscard]] std::string_view preselectedFromDevice() const noexcept;
    [[nodiscard]] std::string_view guessedFromTimeZone() const noexcept;
    [[nodiscard]] std::string_view couldNotTell() const noexcept;
    [[nodiscard]] std::string_view confirmTitle() const noexcept;
    [[nodiscard]] std::string confirmIntro() const;
    [[nodiscard]] std::string_view tagline() const noexcept;
    [[nodiscard]] std::string_view summary() const noexcept;
    [[nodiscard]] std::string_view chooseRegion() const noexcept;
    [[nodiscard]] std::string regionIntro() const;
    [[nodiscard]] std::string_view changeAnyTime() const noexcept;
    [[nodiscard]] std::string_view chooseLanguage() const noexcept;
    [[nodiscard]] std::string languageIntro() const;
    [[nodiscard]] std::string_view permissionsTitle() const noexcept;
    [[nodiscard]] std::string permissionsIntro() const;
    // Notifications, location, system calendar.
    [[nodiscard]] std::array<PermissionItem, 3> permissionItems() const noexcept;

    // Labels of the onboarding's own controls.
    [[nodiscard]] std::string_view regionAndLanguageTitle() const noexcept;
    [[nodiscard]] std::string_view permissionsStepTitle() const noexcept;
    [[nodiscard]] std::string_view skip() const noexcept;
    [[nodiscard]] std::string_view continueLabel() const noexcept;
    [[nodiscard]] std::string_view startSetup() const noexcept;
    [[nodiscard]] std::string_view confirm() const noexcept;
    [[nodiscard]] std::string_view getStarted() const noexcept;
    [[nodiscard]] std::string_view regionLabel() const noexcept;
    [[nodiscard]] std::string_view languageLabel() const noexcept;
    [[nodiscard]] std::string_view tapToChange() const noexcept;
    [[nodiscard]] std::string_view back() const noexcept;
    [[nodiscard]] std::string_view overseas() const noexcept;
    [[nodiscard]] std::string_view gainLabel() const noexcept;
    [[nodiscard]] std::string_view whenLabel() const noexcept;
    [[nodiscard]] std::string_view ifDeniedLabel() const noexcept;
    // "label：value" in Chinese and Japanese, "label: value" in English and Korean.
    [[nodiscard]] std::string_view labelSeparator() const noexcept;
    // "1 / 2 · Region & language".
    [[nodiscard]] std::string stepCounter(int index, int count, std::string_view title) const;
    // The online-service choice on the permissions page.
    [[nodiscard]] std::string_view onlineServiceNote() const noexcept;
    [[nodiscard]] std::string_view onlineServiceOn() const noexcept;
    [[nodiscard]] std::string_view onlineServiceOff() const noexcept;

    // The feature tour.
    [[nodiscard]] std::string_view tourTitle() const noexcept;
    [[nodiscard]] std::string_view tourClose() const noexcept;

    // A language by its own name, the same in every interface language.
    [[nodiscard]] static std::string_view endonym(Language language) noexcept;

private:
    Language m_language;
};

} // namespace VeltraneUI
