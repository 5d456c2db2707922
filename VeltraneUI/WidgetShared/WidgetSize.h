#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// The widget's drawing sizes. The desktop window offers the first three; the accessory layouts are
// drawn for a caller that asks for them.
enum class WidgetSize { small, medium, large, accessoryInline, accessoryRectangular, accessoryCircular };

struct WidgetSizeMetrics {
    WidgetSize size;
    int width;    // logical pixels of the whole widget, margins included
    int height;
};

// The three window sizes, in WidgetSize order.
inline constexpr std::array<WidgetSizeMetrics, 3> widgetWindowSizes{{
    {WidgetSize::small,  170, 170},
    {WidgetSize::medium, 364, 170},
    {WidgetSize::large,  364, 382},
}};

// The margin between the window's edge and what the view draws.
inline constexpr int widgetContentMargin = 16;

[[nodiscard]] constexpr std::string_view rawValue(WidgetSize size) noexcept
{
    switch (size) {
    case WidgetSize::small: return "small";
    case WidgetSize::medium: return "medium";
    case WidgetSize::large: return "large";
    case WidgetSize::accessoryInline: return "accessoryInline";
    case WidgetSize::accessoryRectangular: return "accessoryRectangular";
    case WidgetSize::accessoryCircular: return "accessoryCircular";
    }
    return "small";
}

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::WidgetSize> : RawValueBeside<VeltraneUI::WidgetSize, std::string_view> {
    using E = VeltraneUI::WidgetSize;
    static constexpr std::array allCases{E::small,           E::medium,               E::large,
                                         E::accessoryInline, E::accessoryRectangular, E::accessoryCircular};
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::WidgetSize>());
static_assert(CalendarCore::fromRawValue<VeltraneUI::WidgetSize>("medium") == VeltraneUI::WidgetSize::medium);
