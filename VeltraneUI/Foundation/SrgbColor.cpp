#include "Foundation/SrgbColor.h"

#include <algorithm>
#include <cmath>

namespace VeltraneUI {

namespace {

double linearised(double component) noexcept
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

} // namespace

SrgbColor SrgbColor::over(const SrgbColor& background) const noexcept
{
    const auto mix = [this](double top, double bottom) { return top * alpha + bottom * (1 - alpha); };
    return {mix(red, background.red), mix(green, background.green), mix(blue, background.blue), 1};
}

double SrgbColor::relativeLuminance() const noexcept
{
    return 0.2126 * linearised(red) + 0.7152 * linearised(green) + 0.0722 * linearised(blue);
}

double SrgbColor::contrastRatio(const SrgbColor& first, const SrgbColor& second) noexcept
{
    const double a = first.relativeLuminance();
    const double b = second.relativeLuminance();
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace VeltraneUI
