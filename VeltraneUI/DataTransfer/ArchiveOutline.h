#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// The top level of an archive file, read in one pass that builds none of its records, so the record
// count can be checked before any per-record work, whatever the file holds.
struct ArchiveOutline {
    std::int64_t records = 0;                    // elements of the "events" and "reminders" arrays
    std::optional<std::int64_t> formatVersion;   // when it is an integer
    bool exportedAtIsText = false;
    bool eventsIsList = false;
    bool remindersIsList = false;

    [[nodiscard]] bool hasHeader() const noexcept
    {
        return formatVersion && exportedAtIsText && eventsIsList && remindersIsList;
    }

    // None when the bytes are not one JSON object, or nest deeper than the JSON depth limit.
    [[nodiscard]] static std::optional<ArchiveOutline> read(std::string_view bytes);
};

} // namespace VeltraneUI
