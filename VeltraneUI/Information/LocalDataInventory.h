#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::LocalDataInventory {

// The kinds of data held on this computer, in the order the page lists them.
enum class Kind { events, reminders, savedCities, preferences, systemCalendarMirror };
// Personal data the program never collects.
enum class Excluded { locationHistory, contacts, behaviourLog, advertisingID };

struct Item {
    Kind kind = Kind::events;
    std::optional<std::int64_t> count;   // none for a kind without a count
    bool isPersisted = true;              // the app itself stores it on this computer
    bool isUnavailable = false;           // its file could not be read; `count` then reads 0

    friend bool operator==(const Item&, const Item&) = default;
};

// What the app supplies: a count is none when its store could not read its file.
struct Counts {
    std::optional<std::int64_t> events;
    std::optional<std::int64_t> reminders;
    std::optional<std::int64_t> savedCities;
    std::optional<std::int64_t> systemCalendarMirror;
    bool calendarAuthorized = false;

    friend bool operator==(const Counts&, const Counts&) = default;
};

// One row per kind, in kind order; never fails.
[[nodiscard]] std::vector<Item> items(const Counts& counts);

// One file the app keeps, as found on disk.
struct StoredFile {
    enum class State { present, absent, unreadable };
    std::string name;                     // relative to its folder, "Holidays/holidays.json"
    std::filesystem::path path;
    State state = State::absent;
    std::uintmax_t bytes = 0;
    std::optional<std::int64_t> records;  // for a file of records that parsed

    friend bool operator==(const StoredFile&, const StoredFile&) = default;
};

// The files the app keeps under the data folder ($XDG_DATA_HOME/veltrane) and the settings folder
// ($XDG_CONFIG_HOME/veltrane), in a fixed order; optional ones (the inbox, the sync shadow) only when
// they exist. A record file that cannot be opened or parsed is unreadable and has no count.
[[nodiscard]] std::vector<StoredFile> storedFiles(const std::filesystem::path& dataFolder,
                                                  const std::filesystem::path& configFolder);


[[nodiscard]] constexpr std::string_view rawValue(Kind kind) noexcept
{
    constexpr std::array<std::string_view, 5> names{"events", "reminders", "savedCities", "preferences",
                                                    "systemCalendarMirror"};
    return names[static_cast<std::size_t>(kind)];
}

[[nodiscard]] constexpr std::string_view rawValue(Excluded excluded) noexcept
{
    constexpr std::array<std::string_view, 4> names{"locationHistory", "contacts", "behaviourLog", "advertisingID"};
    return names[static_cast<std::size_t>(excluded)];
}

} // namespace VeltraneUI::LocalDataInventory

template <>
struct CalendarCore::EnumTraits<VeltraneUI::LocalDataInventory::Kind>
    : RawValueBeside<VeltraneUI::LocalDataInventory::Kind, std::string_view> {
    using Kind = VeltraneUI::LocalDataInventory::Kind;
    static constexpr std::array allCases{Kind::events, Kind::reminders, Kind::savedCities, Kind::preferences,
                                         Kind::systemCalendarMirror};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::LocalDataInventory::Excluded>
    : RawValueBeside<VeltraneUI::LocalDataInventory::Excluded, std::string_view> {
    using Excluded = VeltraneUI::LocalDataInventory::Excluded;
    static constexpr std::array allCases{Excluded::locationHistory, Excluded::contacts, Excluded::behaviourLog,
                                         Excluded::advertisingID};
};
