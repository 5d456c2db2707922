#pragma once

#include "Foundation/Language.h"

#include <string>
#include <string_view>

namespace VeltraneUI::PrivacyCentre {

// One permission as the centre shows it. Location is `unavailable` when the desktop has no position
// source at all (GeoClue missing), `denied` when the source refused access.
enum class PermissionState { notRequested, allowed, denied, restricted, unavailable };

struct Permissions {
    PermissionState notification = PermissionState::notRequested;
    PermissionState location = PermissionState::notRequested;
    PermissionState calendar = PermissionState::notRequested;
    std::string calendarFolder;   // the folder of the system calendars; empty when none is chosen
    // No notification service runs on the desktop now: said beside the answer, which stands.
    bool notificationServiceMissing = false;

    friend bool operator==(const Permissions&, const Permissions&) = default;
};

[[nodiscard]] std::string_view stateText(PermissionState state, Language language) noexcept;

} // namespace VeltraneUI::PrivacyCentre
