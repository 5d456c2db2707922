#pragma once

#include "Sky/City.h"

#include <QUuid>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Veltrane {

// One saved city of the cities file: a copy of a built-in city at the time it was added, so a saved
// city keeps its place and zone when the library changes. On reading, a missing key or null takes the
// default noted beside the field.
struct SavedCity {
    QUuid uuid;                                      // required; identifies nothing else
    std::string cityKey;                             // required: the built-in city's key
    std::optional<std::string> displayNameOverride;  // carried through, never set or shown
    double latitude = 0;                             // 0
    double longitude = 0;                            // 0
    std::string timeZoneID = "UTC";                  // "UTC"
    std::int64_t sortIndex = 0;                      // 0: place in the user's order

    // The city as shown; the uuid, the override and the sort index stay behind.
    [[nodiscard]] VeltraneUI::City city() const { return {cityKey, latitude, longitude, timeZoneID}; }

    friend bool operator==(const SavedCity&, const SavedCity&) = default;
};

void to_json(nlohmann::json& json, const SavedCity& city);
// Throws std::invalid_argument for a value of the wrong type, a missing or malformed uuid, or no cityKey.
void from_json(const nlohmann::json& json, SavedCity& city);

} // namespace Veltrane
