#include "Foundation/Theme.h"

#include "Foundation/PresentationPolicy.h"

namespace VeltraneUI {

Theme::Theme(const PresentationPolicy& policy) noexcept : region(policy.region()), palette(policy.theme())
{
}

} // namespace VeltraneUI
