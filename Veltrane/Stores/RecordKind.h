#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <string>
#include <string_view>

namespace Veltrane {

// The three kinds of the app's record files. The raw value is the file's stem: "<stem>.json",
// holding the format "veltrane.<stem>".
enum class RecordKind { events, reminders, cities };

[[nodiscard]] constexpr std::string_view rawValue(RecordKind kind) noexcept
{
    constexpr std::array<std::string_view, 3> stems{"events", "reminders", "cities"};
    return stems[static_cast<std::size_t>(kind)];
}

[[nodiscard]] inline std::string formatText(RecordKind kind)
{
    return "veltrane." + std::string(rawValue(kind));
}

// Every kind's file is at this envelope version.
inline constexpr std::int64_t recordVersion = 1;

} // namespace Veltrane

template <>
struct CalendarCore::EnumTraits<Veltrane::RecordKind>
    : CalendarCore::RawValueBeside<Veltrane::RecordKind, std::string_view> {
    static constexpr std::array allCases{Veltrane::RecordKind::events, Veltrane::RecordKind::reminders,
                                       Veltrane::RecordKind::cities};
};
