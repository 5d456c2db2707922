#pragma once

#include <numbers>

// Angle constants of the astronomy code. The literals are the doubles nearest to the exact values;
// the checks below prove they are the ones the standard library's pi gives.
namespace CalendarCore::Angles {

inline constexpr double pi = 3.141592653589793;
inline constexpr double twoPi = 6.283185307179586;
inline constexpr double radiansPerDegree = 0.017453292519943295;
inline constexpr double degreesPerRadian = 57.29577951308232;

static_assert(pi == std::numbers::pi && twoPi == 2 * std::numbers::pi);
static_assert(radiansPerDegree == std::numbers::pi / 180.0);
static_assert(degreesPerRadian == 180.0 / std::numbers::pi);

} // namespace CalendarCore::Angles
