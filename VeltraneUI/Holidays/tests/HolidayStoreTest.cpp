#include "Holidays/HolidayStore.h"

#include "Holidays/BoundedJson.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace VeltraneUI;
namespace fs = std::filesystem;

namespace {

// The carried document with another version number, and its bytes.
struct Document {
    HolidayData data;
    std::string bytes;
};

Document version(std::int64_t number)
{
    HolidayData data = HolidayData::bundled();
    data.version = number;
    return {data, data.encoded().dump()};
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A download that records what it was asked and answers when the test says so.
struct FakeFetch {
    std::vector<std::optional<std::string>> etags;
    std::vector<HolidayStore::FetchDone> pending;

    HolidayStore::Fetch function()
    {
        return [this](std::optional<std::string> etag, HolidayStore::FetchDone done) {
            etags.push_back(std::move(etag));
            pending.push_back(std::move(done));
        };
    }

    void answer(std::optional<HolidayFetchResult> result)
    {
        ASSERT_FALSE(pending.empty());
        HolidayStore::FetchDone done = std::move(pending.back());
        pending.pop_back();
        done(std::move(result));
        QCoreApplication::processEvents();
    }
};

constexpr double day = HolidayStore::checkIntervalSeconds;
constexpr double start = 800'000'000;   // seconds since 2001-01-01, in 2026

struct HolidayStoreTest : testing::Test {
    QTemporaryDir folder;
    fs::path cacheFile = fs::path(folder.path().toStdString()) / "Holidays" / "holidays.json";
    Platform::Defaults defaults{fs::path(folder.path().toStdString()) / "defaults.json"};
    FakeFetch fetch;

    std::unique_ptr<HolidayStore> makeStore(std::optional<fs::path> file)
    {
        return std::make_unique<HolidayStore>(HolidayCache(std::move(file)), defaults, HolidayData::bundled());
    }
    std::unique_ptr<HolidayStore> makeStore() { return makeStore(cacheFile); }
};

} // namespace

TEST_F(HolidayStoreTest, startDocument)
{
    struct Case {
        std::string name;
        std::optional<std::string> cached;   // none: no file
        std::int64_t expectedVersion;
        bool fileRemains;
    };
    const Case cases[] = {
        {"noFile", std::nullopt, 2, false},
        {"newerCache", version(3).bytes, 3, true},
        {"equalCache", version(2).bytes, 2, true},
        {"olderCache", version(1).bytes, 2, true},
        {"malformedJson", std::string("{\"schema\": 1,"), 2, false},
        {"otherSchema", [] { auto d = version(3).data.encoded(); d["schema"] = 2; return d.dump(); }(), 2, false},
        {"validationProblem",
         [] {
             auto d = version(3).data.encoded();
             d["regions"]["CN"]["years"]["2026"]["items"][0]["key"] = "Bad";
             return d.dump();
         }(),
         2, false},
        {"oversized", version(3).bytes + std::string(BoundedJson::maxBytes, ' '), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(cacheFile);
        if (c.cached)
            writeFile(cacheFile, *c.cached);
        const auto store = makeStore();
        EXPECT_EQ(store->calendar().version(), c.expectedVersion);
        EXPECT_EQ(fs::exists(cacheFile), c.fileRemains);
        EXPECT_EQ(HolidayCache(cacheFile).load().has_value(), c.fileRemains);
    }
}

// Only the version decides: a cached document of the same version is not taken, whatever it holds.
TEST_F(HolidayStoreTest, cacheWithOtherContentWinsOnlyByAGreaterVersion)
{
    struct OtherContentCase {
        std::string name;
        std::int64_t cachedVersion;
        bool cachedChosen;
    };
    const OtherContentCase cases[] = {
        {"sameVersion", HolidayData::bundledVersion, false},
        {"olderVersion", HolidayData::bundledVersion - 1, false},
        {"greaterVersion", HolidayData::bundledVersion + 1, true},
    };
    for (const OtherContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document other = version(c.cachedVersion);
        ASSERT_EQ(other.data.regions.erase("JP"), 1u);   // the cached document knows no Japanese holidays
        ASSERT_TRUE(other.data.validate().empty());
        writeFile(cacheFile, other.data.encoded().dump());
        const auto store = makeStore();
        const auto japan = store->calendar().status(2026, RegionCode::JP).which;
        EXPECT_EQ(japan == HolidayYearStatus::Case::published, !c.cachedChosen);
        EXPECT_EQ(store->calendar().version(), c.cachedChosen ? c.cachedVersion : HolidayData::bundledVersion);
    }
}

TEST_F(HolidayStoreTest, withoutCacheLocation)
{
    const auto store = makeStore(std::nullopt);
    EXPECT_EQ(store->calendar().version(), 2);
    store->refresh(true, true, start, fetch.function());
    ASSERT_EQ(fetch.etags.size(), 1u);
    const Document newer = version(4);
    fetch.answer(HolidayFetchResult::data(newer.data, newer.bytes, "\"v4\""));
    EXPECT_EQ(store->calendar().version(), 4);
    EXPECT_FALSE(HolidayCache(std::nullopt).save("x"));
    EXPECT_FALSE(HolidayCache(std::nullopt).load());
    // Nothing was saved, so no ETag names a file.
    EXPECT_EQ(defaults.string(HolidayCache::etagKey), std::nullopt);
}

TEST_F(HolidayStoreTest, guards)
{
    const auto store = makeStore();
    store->refresh(false, true, start, fetch.function());
    store->refresh(true, false, start, fetch.function());
    store->refresh(true, true, start, nullptr);
    EXPECT_TRUE(fetch.etags.empty());
    EXPECT_FALSE(defaults.contains(HolidayCache::lastCheckKey));

    // One refresh at a time.
    store->refresh(true, true, start, fetch.function());
    EXPECT_TRUE(store->isRefreshing());
    FakeFetch second;
    store->refresh(true, true, start, second.function());
    EXPECT_TRUE(second.etags.empty());
    fetch.answer(HolidayFetchResult::notModified());
    EXPECT_FALSE(store->isRefreshing());
}

TEST_F(HolidayStoreTest, dailyInterval)
{
    struct Case {
        std::string name;
        std::optional<double> lastCheck;
        bool fetches;
    };
    const Case cases[] = {
        {"neverChecked", std::nullopt, true},
        {"oneSecondShort", start - (day - 1), false},
        {"exactlyADay", start - day, true},
        {"justNow", start, false},
        {"inTheFuture", start + 3 * 365 * day, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.remove(HolidayCache::lastCheckKey);
        if (c.lastCheck)
            defaults.setReal(HolidayCache::lastCheckKey, *c.lastCheck);
        const auto store = makeStore();
        FakeFetch probe;
        store->refresh(true, true, start, probe.function());
        EXPECT_EQ(probe.etags.size(), c.fetches ? 1u : 0u);
        if (c.fetches)
            probe.answer(std::nullopt);
    }
    // A value that is not a time counts as never checked.
    defaults.setString(HolidayCache::lastCheckKey, "yesterday");
    const auto store = makeStore();
    store->refresh(true, true, start, fetch.function());
    EXPECT_EQ(fetch.etags.size(), 1u);
}

TEST_F(HolidayStoreTest, resultsAndCheckTime)
{
    const auto store = makeStore();
    QSignalSpy changed(store.get(), &HolidayStore::calendarChanged);

    // A failed download writes nothing; the next call fetches at once.
    store->refresh(true, true, start, fetch.function());
    fetch.answer(std::nullopt);
    EXPECT_FALSE(defaults.contains(HolidayCache::lastCheckKey));
    store->refresh(true, true, start + 1, fetch.function());
    EXPECT_EQ(fetch.etags.size(), 2u);

    // Not modified: only the check time.
    fetch.answer(HolidayFetchResult::notModified());
    EXPECT_EQ(defaults.real(HolidayCache::lastCheckKey), start + 1);
    EXPECT_FALSE(fs::exists(cacheFile));

    // A document no newer than the calendar: only the check time.
    const Document same = version(2);
    store->refresh(true, true, start + 1 + day, fetch.function());
    fetch.answer(HolidayFetchResult::data(same.data, same.bytes, "\"v2\""));
    EXPECT_EQ(defaults.real(HolidayCache::lastCheckKey), start + 1 + day);
    EXPECT_FALSE(fs::exists(cacheFile));
    EXPECT_FALSE(defaults.contains(HolidayCache::etagKey));
    EXPECT_EQ(changed.count(), 0);

    // A newer one is saved as received, its ETag kept, the calendar replaced.
    const Document newer = version(3);
    store->refresh(true, true, start + 1 + 2 * day, fetch.function());
    fetch.answer(HolidayFetchResult::data(newer.data, newer.bytes, "\"v3\""));
    EXPECT_EQ(readFile(cacheFile), newer.bytes);
    EXPECT_EQ(defaults.string(HolidayCache::etagKey), "\"v3\"");
    EXPECT_EQ(store->calendar().version(), 3);
    EXPECT_EQ(changed.count(), 1);

    // The calendar now comes from a download, so the stored ETag is sent.
    store->refresh(true, true, start + 1 + 3 * day, fetch.function());
    EXPECT_EQ(fetch.etags.back(), "\"v3\"");

    // A newer document without ETag removes the key.
    const Document newest = version(5);
    fetch.answer(HolidayFetchResult::data(newest.data, newest.bytes, std::nullopt));
    EXPECT_FALSE(defaults.contains(HolidayCache::etagKey));
    EXPECT_EQ(readFile(cacheFile), newest.bytes);

    // The next start picks the cached download.
    EXPECT_EQ(makeStore()->calendar().version(), 5);
}

TEST_F(HolidayStoreTest, carriedCalendarSendsNoEtag)
{
    defaults.setString(HolidayCache::etagKey, "\"old\"");
    const auto store = makeStore();
    store->refresh(true, true, start, fetch.function());
    ASSERT_EQ(fetch.etags.size(), 1u);
    EXPECT_EQ(fetch.etags[0], std::nullopt);
}

TEST_F(HolidayStoreTest, etagsThatCannotGoBackIntoAHeader)
{
    struct Case {
        std::string name;
        std::string etag;
        bool stored;
    };
    const Case cases[] = {
        {"quoted", "\"abc-123\"", true},
        {"weak", "W/\"abc\"", true},
        {"lineBreak", "\"abc\"\r\nX-Evil: 1", false},
        {"nonAscii", "\"caf\xc3\xa9\"", false},
        {"empty", "", false},
    };
    std::int64_t next = 3;
    double now = start;
    const auto store = makeStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setString(HolidayCache::etagKey, "\"previous\"");
        const Document newer = version(next++);
        store->refresh(true, true, now, fetch.function());
        now += day;
        fetch.answer(HolidayFetchResult::data(newer.data, newer.bytes, c.etag));
        EXPECT_EQ(defaults.string(HolidayCache::etagKey), c.stored ? std::optional(c.etag) : std::nullopt);
        EXPECT_EQ(store->calendar().version(), newer.data.version);
    }
}

TEST_F(HolidayStoreTest, failedSaveKeepsTheOldEtag)
{
    // A file where the cache folder should be: the folder cannot be made, so nothing can be saved.
    const fs::path blocker = fs::path(folder.path().toStdString()) / "blocked";
    writeFile(blocker, "not a folder");
    const fs::path file = blocker / "holidays.json";
    defaults.setString(HolidayCache::etagKey, "\"old\"");
    const auto store = makeStore(file);
    const Document newer = version(3);
    store->refresh(true, true, start, fetch.function());
    fetch.answer(HolidayFetchResult::data(newer.data, newer.bytes, "\"new\""));
    EXPECT_FALSE(HolidayCache(file).save(newer.bytes));
    EXPECT_EQ(store->calendar().version(), 3);   // published for this run all the same
    EXPECT_EQ(defaults.string(HolidayCache::etagKey), "\"old\"");
    EXPECT_EQ(defaults.real(HolidayCache::lastCheckKey), start);
    EXPECT_EQ(makeStore(file)->calendar().version(), 2);
}

TEST_F(HolidayStoreTest, resultAfterTheStoreIsGone)
{
    auto store = makeStore();
    store->refresh(true, true, start, fetch.function());
    store.reset();
    const Document newer = version(3);
    fetch.answer(HolidayFetchResult::data(newer.data, newer.bytes, "\"v3\""));
    EXPECT_FALSE(fs::exists(cacheFile));
    EXPECT_FALSE(defaults.contains(HolidayCache::lastCheckKey));
}

TEST(HolidayCache, defaultLocation)
{
    const auto url = HolidayCache::defaultURL();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->filename(), "holidays.json");
    EXPECT_EQ(url->parent_path().filename(), "Holidays");
    EXPECT_EQ(url->parent_path().parent_path(), Platform::Defaults::groupContainer());
}
