#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"
#include "Information/LocalDataInventory.h"

#include <string>
#include <string_view>

namespace VeltraneUI::PrivacyCopy {

// The short texts of the privacy centre, the local-data page and the licences page.
extern const LocalizedText centreTitle, permissionsHeader, notificationsLabel, locationLabel, systemCalendarLabel,
    stateNotRequested, stateAllowed, stateDenied, stateRestricted, stateUnavailable, inventoryTitle, exportData,
    importData, privacyPolicy, accessibilityStatement, noBrowser, copyLink, storedHeader, neverStoredHeader, unreadable, present,
    licencesTitle, licenceLabel, copyrightLabel, fullTextLabel, filesHeader, fileAbsent, fileUnreadable,
    calendarFolderLabel, calendarFolderNone, locationNote, openNotifications, openCalendarAccess, permissionsNote,
    notificationServiceMissing;

// The opening statement of the privacy centre.
[[nodiscard]] std::string_view summary(Language language) noexcept;
[[nodiscard]] std::string_view kindTitle(LocalDataInventory::Kind kind, Language language) noexcept;
// The note under a row that is not persisted; "" for every other kind.
[[nodiscard]] std::string_view kindNote(LocalDataInventory::Kind kind, Language language) noexcept;
[[nodiscard]] std::string_view excludedTitle(LocalDataInventory::Excluded excluded, Language language) noexcept;
[[nodiscard]] std::string_view licencesIntro(Language language) noexcept;
// How a credited source or library is used; an unknown key gives the solar-term text.
[[nodiscard]] std::string usage(std::string_view key, Language language);
// A file's size for the files section, "12.3 KB" ("0 B" for an empty one).
[[nodiscard]] std::string byteSizeText(std::uintmax_t bytes);

} // namespace VeltraneUI::PrivacyCopy
