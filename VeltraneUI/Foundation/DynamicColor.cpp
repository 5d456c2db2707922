#include "Foundation/DynamicColor.h"

namespace VeltraneUI {

std::optional<SrgbColor> DynamicColor::resolved(Appearance appearance) const noexcept
{
    if (m_platformColor) {
        return std::nullopt;
    }
    return m_pair.resolved(appearance);
}

} // namespace VeltraneUI
