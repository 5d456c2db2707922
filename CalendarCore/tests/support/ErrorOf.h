#pragma once

#include "CalendarCore/CalendarCoreError.h"

#include <functional>
#include <optional>
#include <ostream>

namespace CalendarCore {

// The library error a call throws; nothing when it returns.
inline std::optional<CalendarCoreError> errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CalendarCoreError& error) {
        return error;
    }
    return std::nullopt;
}

inline void PrintTo(const CalendarCoreError& error, std::ostream* out)
{
    *out << error.what();
}

} // namespace CalendarCore
