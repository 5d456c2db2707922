#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/Language.h"
#include "Foundation/Region.h"
#include "Foundation/RegionCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// The texts of the settings screens, with the names of languages, regions and overseas countries
// that onboarding shows too. Every function is pure and total; Hong Kong reads the Traditional
// Chinese text everywhere but in the language names.
namespace SettingsCopy {

// A language's own name, the same in every interface language.
[[nodiscard]] std::string_view languageName(Language language, Language in) noexcept;
[[nodiscard]] std::string_view regionName(Region region, Language language) noexcept;
// The seven overseas countries by name; the East-Asian codes give "".
[[nodiscard]] std::string_view countryName(RegionCode code, Language language) noexcept;
// countryName for an overseas country, none for any other code.
[[nodiscard]] std::optional<std::string_view> overseasCountryName(RegionCode code, Language language) noexcept;

[[nodiscard]] std::string_view firstWeekdayName(AppPreferences::FirstWeekday value, Language language) noexcept;
[[nodiscard]] std::string_view clockStyleName(AppPreferences::ClockStyle value, Language language) noexcept;
[[nodiscard]] std::string_view weekNumberingName(AppPreferences::WeekNumbering value, Language language) noexcept;
[[nodiscard]] std::string_view appearanceModeName(AppPreferences::AppearanceMode value, Language language) noexcept;
[[nodiscard]] std::string_view textSizeName(AppPreferences::TextSize value, Language language) noexcept;

[[nodiscard]] std::string_view dataNotesTitle(Language language) noexcept;
// The index row shown while the system calendar may not be read; it opens the access page.
[[nodiscard]] std::string_view systemCalendarDeniedTitle(Language language) noexcept;
[[nodiscard]] std::string_view reportErrorTitle(Language language) noexcept;
// Access allowed, but the calendar folder is not there: the access page offers to choose it.
[[nodiscard]] std::string_view systemCalendarFolderMissingTitle(Language language) noexcept;
[[nodiscard]] std::string_view subslotTitle(Language language) noexcept;
[[nodiscard]] std::string subslotNote(Language language);   // one paragraph
[[nodiscard]] std::string_view showSolarTermMomentTitle(Language language) noexcept;
[[nodiscard]] std::string_view expandAdvancedDrawerTitle(Language language) noexcept;
[[nodiscard]] std::string_view computedOnDevice(Language language) noexcept;
[[nodiscard]] std::string_view notificationsOffTitle(Language language) noexcept;
[[nodiscard]] std::string_view notificationsOffNote(Language language) noexcept;
[[nodiscard]] std::string_view defaultTimeTitle(Language language) noexcept;
[[nodiscard]] std::string_view defaultLeadTitle(Language language) noexcept;
[[nodiscard]] std::string_view reminderDefaultsNote(Language language) noexcept;
[[nodiscard]] std::string_view solarTermAlertsTitle(Language language) noexcept;
[[nodiscard]] std::string_view astroAlertsTitle(Language language) noexcept;
[[nodiscard]] std::string_view textSizeNote(Language language) noexcept;
[[nodiscard]] std::string_view changeAnytimeNote(Language language) noexcept;
[[nodiscard]] std::string_view countryPageTitle(Language language) noexcept;
[[nodiscard]] std::string_view languageNote(Language language) noexcept;
[[nodiscard]] std::string regionNote(Language language);   // one paragraph

// Titles of the index rows and of the pages behind them.
[[nodiscard]] std::string_view moreTitle(Language language) noexcept;
[[nodiscard]] std::string_view accountTitle(Language language) noexcept;
[[nodiscard]] std::string_view inboxTitle(Language language) noexcept;
[[nodiscard]] std::string_view generalTitle(Language language) noexcept;
[[nodiscard]] std::string_view calendarSettingsTitle(Language language) noexcept;
[[nodiscard]] std::string_view notificationsTitle(Language language) noexcept;
[[nodiscard]] std::string_view appearanceTitle(Language language) noexcept;
[[nodiscard]] std::string_view regionTitle(Language language) noexcept;
[[nodiscard]] std::string_view languageTitle(Language language) noexcept;
[[nodiscard]] std::string_view sourcesTitle(Language language) noexcept;
[[nodiscard]] std::string_view privacyTitle(Language language) noexcept;
[[nodiscard]] std::string_view onlineServiceTitle(Language language) noexcept;
[[nodiscard]] std::string_view aboutTitle(Language language) noexcept;
// The unread badge spoken aloud.
[[nodiscard]] std::string unreadCount(std::int64_t count, Language language);

// Texts the pages carry themselves.
[[nodiscard]] std::string_view followSystem(Language language) noexcept;
[[nodiscard]] std::string_view firstWeekdayHeader(Language language) noexcept;
[[nodiscard]] std::string_view timeFormatHeader(Language language) noexcept;
[[nodiscard]] std::string_view weekNumbersHeader(Language language) noexcept;
[[nodiscard]] std::string_view solarTermNameLabel(Language language) noexcept;
[[nodiscard]] std::string_view festivalLabel(Language language) noexcept;
[[nodiscard]] std::string_view lunarDayLabel(Language language) noexcept;
[[nodiscard]] std::string_view dayDetailHeader(Language language) noexcept;
[[nodiscard]] std::string_view monthCommandLabel(Language language) noexcept;
[[nodiscard]] std::string_view reminderNotificationsTitle(Language language) noexcept;
// The notification page's button: asks the in-app question again.
[[nodiscard]] std::string_view allowNotifications(Language language) noexcept;
[[nodiscard]] std::string_view sameDay(Language language) noexcept;
[[nodiscard]] std::string_view appearanceHeader(Language language) noexcept;
[[nodiscard]] std::string_view textSizeHeader(Language language) noexcept;
[[nodiscard]] std::string_view themesEntry(Language language) noexcept;

} // namespace SettingsCopy

} // namespace VeltraneUI
