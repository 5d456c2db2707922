#include "Information/LocalDataInventory.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

namespace VeltraneUI::LocalDataInventory {

std::vector<Item> items(const Counts& counts)
{
    const auto stored = [](Kind kind, const std::optional<std::int64_t>& count) {
        return Item{kind, count.value_or(0), true, !count.has_value()};
    };
    return {
        stored(Kind::events, counts.events),
        stored(Kind::reminders, counts.reminders),
        stored(Kind::savedCities, counts.savedCities),
        Item{Kind::preferences, std::nullopt, true, false},
        Item{Kind::systemCalendarMirror, counts.calendarAuthorized ? counts.systemCalendarMirror.value_or(0) : 0, false,
             false},
    };
}

namespace {

// Record files hold their records in the one array of the envelope (or are an array themselves).
std::optional<std::int64_t> recordCount(const nlohmann::json& document)
{
    if (document.is_array())
        return static_cast<std::int64_t>(document.size());
    if (!document.is_object())
        return std::nullopt;
    for (const auto& [key, value] : document.items()) {
        if (value.is_array())
            return static_cast<std::int64_t>(value.size());
    }
    return std::nullopt;
}

StoredFile inspect(const std::filesystem::path& folder, std::string name, bool countsRecords)
{
    StoredFile file{std::move(name), {}, StoredFile::State::absent, 0, std::nullopt};
    file.path = folder / file.name;
    std::error_code error;
    const auto status = std::filesystem::status(file.path, error);
    if (error || !std::filesystem::exists(status))
        return file;
    if (!std::filesystem::is_regular_file(status)) {
        file.state = StoredFile::State::unreadable;
        return file;
    }
    const auto size = std::filesystem::file_size(file.path, error);
    file.bytes = error ? 0 : size;
    std::ifstream stream(file.path, std::ios::binary);
    if (!stream) {
        file.state = StoredFile::State::unreadable;
        return file;
    }
    file.state = StoredFile::State::present;
    if (!countsRecords)
        return file;
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !(file.records = recordCount(document)))
        file.state = StoredFile::State::unreadable;
    return file;
}

} // namespace

std::vector<StoredFile> storedFiles(const std::filesystem::path& dataFolder, const std::filesystem::path& configFolder)
{
    std::vector<StoredFile> files;
    for (const char* record : {"events.json", "reminders.json", "cities.json"})
        files.push_back(inspect(dataFolder, record, true));
    for (const char* kept : {"notifications.json", "group.defaults.json", "Holidays/holidays.json"})
        files.push_back(inspect(dataFolder, kept, false));
    for (const char* optional : {"inbox.json", "cloud-sync-shadow.json", "cloud-sync-round.json"}) {
        StoredFile file = inspect(dataFolder, optional, false);
        if (file.state != StoredFile::State::absent)
            files.push_back(std::move(file));
    }
    files.push_back(inspect(configFolder, "defaults.json", false));
    return files;
}

} // namespace VeltraneUI::LocalDataInventory
