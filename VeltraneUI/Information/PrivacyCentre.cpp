#include "Information/PrivacyCentre.h"

#include "Information/PrivacyCopy.h"

namespace VeltraneUI::PrivacyCentre {

std::string_view stateText(PermissionState state, Language language) noexcept
{
    switch (state) {
    case PermissionState::notRequested: return PrivacyCopy::stateNotRequested(language);
    case PermissionState::allowed: return PrivacyCopy::stateAllowed(language);
    case PermissionState::denied: return PrivacyCopy::stateDenied(language);
    case PermissionState::restricted: return PrivacyCopy::stateRestricted(language);
    case PermissionState::unavailable: return PrivacyCopy::stateUnavailable(language);
    }
    return PrivacyCopy::stateNotRequested(language);
}

} // namespace VeltraneUI::PrivacyCentre
