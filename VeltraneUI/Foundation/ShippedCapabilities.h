#pragma once

namespace VeltraneUI::ShippedCapabilities {

// Which optional capabilities this build ships; fixed at build time.
inline constexpr bool statutoryHolidays = true;
inline constexpr bool multiRegionHolidays = false;
inline constexpr bool countdownDisplay = true;
inline constexpr bool regionalAlmanacConventions = false;
inline constexpr bool cloudBackup = true;
inline constexpr bool featureRequests = false;
// The page on the almanac's sources (a settings page): the explanation sheets link to it.
inline constexpr bool sourcesPage = true;

} // namespace VeltraneUI::ShippedCapabilities
