/*
 * Drives CityStore on a folder made for the test and checks its rules for adding, ordering,
 * loading and refusing cities. Where a test needs a given cities.json, it writes the file before
 * building the store or calls reload() afterwards, then compares the file's text to show that a
 * refused change wrote nothing. The settings test keeps its cities in memory and uses a defaults
 * file alone.
 */
#include "Stores/CityStore.h"

#include "support/StoreTestSupport.h"

#include <QSignalSpy>

namespace {

using namespace StoreTest;
using Veltrane::CityStore;
using VeltraneUI::City;

City city(const std::string& key)
{
    return {key, 37.5665, 126.978, "Asia/Seoul"};
}

// Keys run from city0 and sort indices from 0. The uuids are random, so two calls give different
// text: a test that compares files must keep the string it wrote.
std::string savedCities(int count)
{
    std::string records;
    for (int n = 0; n < count; ++n) {
        if (n > 0)
            records += ",";
        records += R"({"uuid": ")" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()
                   + R"(", "cityKey": "city)" + std::to_string(n) + R"(", "sortIndex": )" + std::to_string(n) + "}";
    }
    return envelope("veltrane.cities", 1, records);
}

TEST(CityStore, savesAtMostNineCities)
{
    struct Case {
        std::string_view name;
        int saved;
        bool added;
    };
    const Case cases[] = {
        {"eightSavedTakesTheNinth", 8, true},
        {"nineSavedTakesNoMore", 9, false},
        {"twelveFromElsewhereAreShownButNoneAdded", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string text = savedCities(c.saved);
        writeText(folder.file("cities.json"), text);
        CityStore store(false, folder.path(), Platform::Defaults(folder.file("defaults.json")));
        EXPECT_EQ(store.cities().size(), static_cast<std::size_t>(c.saved));
        EXPECT_EQ(store.add(city("seoul")), c.added);
        // A refused add must leave the file as it was, byte for byte; an accepted one comes last,
        // after the saved indices 0 to 7.
        if (!c.added)
            EXPECT_EQ(readText(folder.file("cities.json")), text);
        else
            EXPECT_EQ(store.cities().back(), city("seoul"));
    }
}

TEST(CityStore, refusesASavedKeyAndOrdersBySortIndexThenKey)
{
    Folder folder;
    CityStore store(false, folder.path(), Platform::Defaults(folder.file("defaults.json")));
    ASSERT_TRUE(store.add(city("tokyo")));
    ASSERT_TRUE(store.add(city("seoul")));
    ASSERT_TRUE(store.add(city("beijing")));
    EXPECT_FALSE(store.add(city("seoul")));
    store.remove("tokyo");
    // tokyo, seoul and beijing took 0, 1 and 2. With tokyo gone the new index is 2, the number of
    // cities left, not 3, one past the highest; the key then breaks the tie.
    ASSERT_TRUE(store.add(city("alpha")));   // sort index 2, like beijing
    std::vector<std::string> keys;
    for (const City& saved : store.cities())
        keys.push_back(saved.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"seoul", "alpha", "beijing"}));
    const auto records = store.file()->load();
    // The last two records share index 2, so these checks hold whichever of alpha and beijing the
    // file lists first.
    EXPECT_EQ(records[0].sortIndex, 1);   // the others keep their indices
    EXPECT_EQ(records[1].sortIndex, 2);
    EXPECT_EQ(records[2].sortIndex, 2);
}

TEST(CityStore, readsRecordsWithDefaultsAndRefusesFilesWithoutKeys)
{
    Folder folder;
    writeText(folder.file("cities.json"),
              envelope("veltrane.cities", 1, R"({"uuid": "0A1B2C3D-0000-4000-8000-000000000001", "cityKey": "oslo"})"));
    CityStore store(false, folder.path(), Platform::Defaults(folder.file("defaults.json")));
    ASSERT_EQ(store.cities().size(), 1U);
    EXPECT_EQ(store.cities()[0], (City{"oslo", 0, 0, "UTC"}));

    // One record without a cityKey fails the whole load, while the missing coordinates and time
    // zone above were filled with defaults.
    const std::string noKey = envelope("veltrane.cities", 1, R"({"uuid": "0A1B2C3D-0000-4000-8000-000000000001"})");
    writeText(folder.file("cities.json"), noKey);
    store.reload();
    EXPECT_TRUE(store.loadFailed());
    EXPECT_EQ(store.cities().size(), 1U);   // keeps what it showed
    // After a failed load add() is refused, so the file that could not be read is not written
    // over.
    EXPECT_FALSE(store.add(city("seoul")));
    EXPECT_EQ(readText(folder.file("cities.json")), noKey);
}

TEST(CityStore, keepsThePrimaryCitySettingsInTheDefaults)
{
    Folder folder;
    const Platform::Defaults defaults(folder.file("defaults.json"));
    CityStore store(true, std::nullopt, defaults);
    EXPECT_EQ(store.primaryCityKey(), "");
    EXPECT_FALSE(store.usesCurrentLocation());
    QSignalSpy spy(&store, &CityStore::primaryCityKeyChanged);
    store.setPrimaryCityKey("seoul");
    // Must not raise primaryCityKeyChanged: the count below stays at 1.
    store.setUsesCurrentLocation(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(defaults.string("suntimes.primaryCityKey"), "seoul");
    EXPECT_EQ(defaults.boolean("suntimes.usesCurrentLocation"), true);
    ASSERT_TRUE(store.add(city("seoul")));   // the primary city may be saved too
}

} // namespace
