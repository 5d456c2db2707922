#pragma once

#include <string>

namespace VeltraneUI {

// A city of the built-in library: its key is its identity; the place and zone are what sun times need.
struct City {
    std::string key;
    double latitude = 0;    // degrees north
    double longitude = 0;   // degrees east
    std::string timeZoneID;

    friend bool operator==(const City&, const City&) = default;
};

} // namespace VeltraneUI
