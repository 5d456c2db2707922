#pragma once

#include "SkyPages/SkyListPage.h"

#include "Foundation/AppPreferences.h"
#include "Foundation/Language.h"
#include "Sky/City.h"
#include "Sky/LocationAccess.h"
#include "Sky/SunTimesModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VeltraneUI {

// The latest location fix with the zone the device is in.
struct LiveCoordinate {
    double latitude = 0;    // degrees north
    double longitude = 0;   // degrees east
    std::string timeZoneID;

    friend bool operator==(const LiveCoordinate&, const LiveCoordinate&) = default;
};

// What the sun-times page shows; the language and the device zone come from the page context.
// Every member has an initializer, so that callers may name only those they set.
struct SunTimesPageInputs {
    CivilDate date;
    City primaryCity;
    LocationAccess::PrimarySource primarySource = LocationAccess::PrimarySource::pickedCity;
    std::optional<LiveCoordinate> liveCoordinate{};
    std::vector<City> savedCities{};
    LocationAccess::State locationState = LocationAccess::State::notDetermined;
    bool locationFixFailed = false;
    AppPreferences::ClockStyle clockStyle = AppPreferences::ClockStyle::system;
    // The viewer's UTC offset to compare each place with; none: the context's zone on `date`.
    std::optional<std::int64_t> viewerOffsetMinutes{};
};

// Every request the page makes; the page never changes its own inputs.
struct SunTimesPageActions {
    std::function<void()> onUseCurrentLocation{};
    std::function<void()> onOpenSystemSettings{};
    std::function<void()> onAddCity{};
    std::function<void(const std::string& cityKey)> onRemoveCity{};
    std::function<void()> onPickCity{};
    std::function<void()> onAstronomyAlerts{};
};

// Sunrise, sunset, solar noon and daylight of one date for the primary place and the added cities,
// with the location controls and the way to the sky-alert settings. It keeps no state: everything is
// derived from its inputs at each render.
class SunTimesPage : public SkyListPage {
    Q_OBJECT
public:
    static constexpr std::string_view currentLocationKey = "__currentLocation";

    SunTimesPage(PageContext& context, SunTimesPageInputs inputs, SunTimesPageActions actions, QWidget* parent = nullptr);

    [[nodiscard]] const SunTimesPageInputs& inputs() const noexcept { return m_inputs; }
    void setInputs(SunTimesPageInputs inputs);

    // The pseudo city of the current location when it applies, else the primary city.
    [[nodiscard]] static City effectivePrimaryCity(const SunTimesPageInputs& inputs);
    [[nodiscard]] std::vector<SunTimesModel::CityTimes> addedTimes() const;
    [[nodiscard]] bool showsPolarSection() const;
    [[nodiscard]] std::int64_t viewerOffsetMinutes() const;
    // One onRemoveCity per shown row position, ascending; positions past the rows are skipped.
    void removeCities(const std::set<std::size_t>& positions);

    [[nodiscard]] static std::string_view currentLocationTitle(Language language);
    [[nodiscard]] static std::string_view pickCityText(Language language);
    [[nodiscard]] static std::string_view addCityText(Language language);
    [[nodiscard]] static std::string_view openSettingsText(Language language);
    [[nodiscard]] static std::string_view sunriseLabel(Language language);
    [[nodiscard]] static std::string_view sunsetLabel(Language language);
    [[nodiscard]] static std::string_view daylightLabel(Language language);
    [[nodiscard]] static std::string_view solarNoonLabel(Language language);
    [[nodiscard]] static std::string_view midnightSunText(Language language);
    [[nodiscard]] static std::string_view polarNightText(Language language);
    [[nodiscard]] static std::string_view astronomyAlertsTitle(Language language);
    [[nodiscard]] static std::string_view removeCityText(Language language);
    // "Daylight 10 h 5 m　Solar noon 12:03": the two halves joined by an ideographic space.
    [[nodiscard]] std::string daylightLine(const SunTimesModel::CityTimes& times) const;

protected:
    void build(ThemedListView& list) override;

private:
    QWidget* cityRow(const SunTimesModel::CityTimes& times, std::optional<std::string_view> title);
    QWidget* rowHeader(const SunTimesModel::CityTimes& times, std::optional<std::string_view> title, QWidget* parent);
    QWidget* timeCell(std::string_view label, std::optional<std::int64_t> minutes, QWidget* parent);
    void call(const std::function<void()>& action) const;

    SunTimesPageInputs m_inputs;
    SunTimesPageActions m_actions;
};

} // namespace VeltraneUI
