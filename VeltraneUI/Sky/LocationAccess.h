#pragma once

#include "Sky/City.h"

#include "Foundation/RegionCode.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// The progress of one location fix: idle or waiting (nothing), located (a coordinate) or failed.
struct LiveFix {
    struct Coordinate {
        double latitude = 0;    // degrees north
        double longitude = 0;   // degrees east

        friend bool operator==(const Coordinate&, const Coordinate&) = default;
    };

    std::optional<Coordinate> coordinate;
    bool failed = false;

    // A fix is on its way: no stale coordinate and no stale failure stay behind.
    void begin() noexcept { *this = {}; }
    void received(double latitude, double longitude) noexcept { *this = {Coordinate{latitude, longitude}, false}; }
    void fail() noexcept { *this = {std::nullopt, true}; }

    friend bool operator==(const LiveFix&, const LiveFix&) = default;
};

// What a screen with a sun section decides about location access. Pure functions.
namespace LocationAccess {

// The app's location permission as last read.
enum class State { notDetermined, authorized, denied, restricted };
// What the primary sun row is computed for.
enum class PrimarySource { currentLocation, pickedCity };
// What the main location button does.
enum class PrimaryAction { requestAccess, openSystemSettings, readLocation };

[[nodiscard]] constexpr PrimaryAction primaryAction(State state) noexcept;
// The denied or restricted note replaces the location features.
[[nodiscard]] constexpr bool showsDegradedNote(State state) noexcept;
[[nodiscard]] constexpr bool showsUseCurrentLocationButton(State state, PrimarySource source) noexcept;
// Only a screen that fell back to the city tells that the fix failed.
[[nodiscard]] constexpr bool showsFixFailedNote(bool fixFailed, PrimarySource source) noexcept;
// The city of a region when no city is chosen and no location is known: CityLibrary::defaultCity.
[[nodiscard]] City fallbackCity(RegionCode region);

} // namespace LocationAccess

// Implementation

constexpr LocationAccess::PrimaryAction LocationAccess::primaryAction(State state) noexcept
{
    switch (state) {
    case State::notDetermined: return PrimaryAction::requestAccess;
    case State::authorized: return PrimaryAction::readLocation;
    case State::denied:
    case State::restricted: return PrimaryAction::openSystemSettings;
    }
    return PrimaryAction::openSystemSettings;
}

constexpr bool LocationAccess::showsDegradedNote(State state) noexcept
{
    return state == State::denied || state == State::restricted;
}

constexpr bool LocationAccess::showsUseCurrentLocationButton(State state, PrimarySource source) noexcept
{
    return state == State::notDetermined || (state == State::authorized && source == PrimarySource::pickedCity);
}

constexpr bool LocationAccess::showsFixFailedNote(bool fixFailed, PrimarySource source) noexcept
{
    return fixFailed && source == PrimarySource::pickedCity;
}

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::LocationAccess::State> {
    using Raw = std::string_view;
    using State = VeltraneUI::LocationAccess::State;
    static constexpr std::array allCases{State::notDetermined, State::authorized, State::denied, State::restricted};
    static constexpr Raw rawValue(State state) noexcept
    {
        constexpr std::array<Raw, 4> names{"notDetermined", "authorized", "denied", "restricted"};
        return names[static_cast<std::size_t>(state)];
    }
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::LocationAccess::PrimarySource> {
    using Raw = std::string_view;
    using Source = VeltraneUI::LocationAccess::PrimarySource;
    static constexpr std::array allCases{Source::currentLocation, Source::pickedCity};
    static constexpr Raw rawValue(Source source) noexcept
    {
        return source == Source::currentLocation ? "currentLocation" : "pickedCity";
    }
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::LocationAccess::PrimaryAction> {
    using Raw = std::string_view;
    using Action = VeltraneUI::LocationAccess::PrimaryAction;
    static constexpr std::array allCases{Action::requestAccess, Action::openSystemSettings, Action::readLocation};
    static constexpr Raw rawValue(Action action) noexcept
    {
        constexpr std::array<Raw, 3> names{"requestAccess", "openSystemSettings", "readLocation"};
        return names[static_cast<std::size_t>(action)];
    }
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::LocationAccess::State>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::LocationAccess::PrimaryAction>());
