#pragma once

#include "Stores/RecordStore.h"
#include "Stores/SavedCity.h"
#include "Stores/StoreFile.h"

#include "Sky/City.h"

#include <Platform/Defaults.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane {

// The cities the user saved for the sun-times pages besides the primary city, in the user's order,
// and the two settings that choose the primary city. Cities are only added and removed; a failed
// write is not reported (lastWriteFailed stays false). Lives on the main thread.
class CityStore : public RecordStore {
    Q_OBJECT
public:
    static constexpr std::size_t maxCities = VeltraneUI::addedCityLimit;   // the primary city is not among them
    static constexpr std::string_view primaryCityKeyKey = "suntimes.primaryCityKey";
    static constexpr std::string_view usesCurrentLocationKey = "suntimes.usesCurrentLocation";

    // `defaults`: where the two settings live (the app passes the standard suite). Reads the file once.
    explicit CityStore(bool inMemory = false, const std::optional<std::filesystem::path>& baseDirectory = {},
                       Platform::Defaults defaults = Platform::Defaults::standard(), QObject* parent = nullptr);

    // By sort index, then key.
    [[nodiscard]] const std::vector<VeltraneUI::City>& cities() const noexcept { return m_cities; }
    [[nodiscard]] VeltraneUI::RecordFile<SavedCity>* file() const noexcept { return m_file.file(); }

    // The built-in city chosen as primary; "" while none is chosen.
    [[nodiscard]] std::string primaryCityKey() const;
    void setPrimaryCityKey(const std::string& key);
    // Whether the current location stands in for the primary city; false until chosen.
    [[nodiscard]] bool usesCurrentLocation() const;
    void setUsesCurrentLocation(bool uses);

    void reload() override;
    // Saves `city` last in the order; false when it is saved already, the limit is reached, there is
    // no file or the write fails (then nothing is reloaded).
    bool add(const VeltraneUI::City& city);
    // Removes the city of `key` and reloads; reports nothing. The others keep their sort indices.
    void remove(const std::string& key);

    // The update steps: the addition refuses a key the file holds already and gives the new record
    // the number of records before it as its sort index.
    static bool addRecord(std::vector<SavedCity>& records, const VeltraneUI::City& city);
    static bool removeRecord(std::vector<SavedCity>& records, const std::string& key);

signals:
    void citiesChanged();
    void primaryCityKeyChanged();
    void usesCurrentLocationChanged();

private:
    StoreFile<SavedCity> m_file;
    Platform::Defaults m_defaults;
    std::vector<VeltraneUI::City> m_cities;
};

} // namespace Veltrane
