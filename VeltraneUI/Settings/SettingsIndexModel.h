#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// The rows of the settings index, the root of the More section: pure, computed afresh at each draw.
namespace SettingsIndexModel {

// A settings destination: the index row and the navigation key of its page.
enum class Destination {
    account, inbox, general, calendarSettings, notifications, appearance, region, language, systemCalendar,
    sources, dataNotes, privacy, onlineService, reportError, about,
};

// The sections of the index, in order.
enum class Group { account, inbox, settings, permission, trust, feedback };

[[nodiscard]] constexpr std::string_view rawValue(Destination destination) noexcept
{
    constexpr std::array<std::string_view, 15> names{
        "account", "inbox", "general", "calendarSettings", "notifications", "appearance", "region", "language",
        "systemCalendar", "sources", "dataNotes", "privacy", "onlineService", "reportError", "about"};
    return names[static_cast<std::size_t>(destination)];
}
// None for a text that is no destination's raw value.
[[nodiscard]] std::optional<Destination> destination(std::string_view rawValue) noexcept;

struct Row {
    Destination destination = Destination::general;
    Group group = Group::settings;
    std::string title;
    std::optional<std::string> value;   // region and language rows only
    std::int64_t badge = 0;             // inbox row only, never negative

    [[nodiscard]] std::string_view id() const noexcept { return rawValue(destination); }
    friend bool operator==(const Row&, const Row&) = default;
};

// The rows, in the fixed order, for the destinations in `available`; the system-calendar row only
// while access is denied or restricted. Allowed but without its folder, that row offers the folder.
[[nodiscard]] std::vector<Row> rows(bool calendarPermissionDenied, std::string_view regionName,
                                    std::string_view languageName, const std::set<Destination>& available,
                                    Language language, std::int64_t inboxUnread, bool calendarFolderMissing = false);

// Every destination, for the app's `available`.
[[nodiscard]] std::set<Destination> allDestinations();

} // namespace SettingsIndexModel

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::SettingsIndexModel::Destination>
    : RawValueBeside<VeltraneUI::SettingsIndexModel::Destination, std::string_view> {
    static constexpr auto allCases = sequentialCases<VeltraneUI::SettingsIndexModel::Destination, 15>();
};
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::SettingsIndexModel::Destination>());
