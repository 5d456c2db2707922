#include "Stores/CityStore.h"

#include <QUuid>

#include <algorithm>
#include <tuple>

namespace Veltrane {

using VeltraneUI::City;

CityStore::CityStore(bool inMemory, const std::optional<std::filesystem::path>& baseDirectory,
                     Platform::Defaults defaults, QObject* parent)
    : RecordStore(parent), m_file(RecordKind::cities, inMemory, baseDirectory), m_defaults(std::move(defaults))
{
    reload();
}

std::string CityStore::primaryCityKey() const
{
    return m_defaults.string(primaryCityKeyKey).value_or("");
}

void CityStore::setPrimaryCityKey(const std::string& key)
{
    const bool changed = key != primaryCityKey();
    (void)m_defaults.setString(primaryCityKeyKey, key);
    if (changed)
        emit primaryCityKeyChanged();
}

bool CityStore::usesCurrentLocation() const
{
    return m_defaults.boolean(usesCurrentLocationKey).value_or(false);
}

void CityStore::setUsesCurrentLocation(bool uses)
{
    const bool changed = uses != usesCurrentLocation();
    (void)m_defaults.setBoolean(usesCurrentLocationKey, uses);
    if (changed)
        emit usesCurrentLocationChanged();
}

void CityStore::reload()
{
    auto records = m_file.load();
    if (!records) {
        setLoadFailed(true);
        return;
    }
    std::stable_sort(records->begin(), records->end(), [](const SavedCity& a, const SavedCity& b) {
        return std::tie(a.sortIndex, a.cityKey) < std::tie(b.sortIndex, b.cityKey);
    });
    std::vector<City> cities;
    cities.reserve(records->size());
    for (const SavedCity& record : *records)
        cities.push_back(record.city());
    if (cities != m_cities) {
        m_cities = std::move(cities);
        emit citiesChanged();
    }
    setLoadFailed(false);
}

bool CityStore::add(const City& city)
{
    if (!m_file.file())
        return false;
    if (std::ranges::any_of(m_cities, [&](const City& saved) { return saved.key == city.key; }))
        return false;
    if (m_cities.size() >= maxCities)
        return false;
    bool added = false;
    const bool updated = m_file.update([&](std::vector<SavedCity>& records) {
        added = addRecord(records, city);
        return added;
    });
    if (!updated)
        return false;
    reload();
    return added;
}

void CityStore::remove(const std::string& key)
{
    if (!m_file.file())
        return;
    (void)m_file.update([&](std::vector<SavedCity>& records) { return removeRecord(records, key); });
    reload();
}

bool CityStore::addRecord(std::vector<SavedCity>& records, const City& city)
{
    if (std::ranges::any_of(records, [&](const SavedCity& record) { return record.cityKey == city.key; }))
        return false;
    SavedCity record;
    record.uuid = QUuid::createUuid();
    record.cityKey = city.key;
    record.latitude = city.latitude;
    record.longitude = city.longitude;
    record.timeZoneID = city.timeZoneID;
    record.sortIndex = static_cast<std::int64_t>(records.size());
    records.push_back(std::move(record));
    return true;
}

bool CityStore::removeRecord(std::vector<SavedCity>& records, const std::string& key)
{
    return std::erase_if(records, [&](const SavedCity& record) { return record.cityKey == key; }) > 0;
}

} // namespace Veltrane
