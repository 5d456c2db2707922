#pragma once

#include <cstddef>

namespace CalendarCore {

// How many computed days the engine replaces with the Hong Kong Observatory's published ones: the
// new-moon days and the solar-term dates. Texts that quote these counts read them here.
[[nodiscard]] std::size_t newMoonOverrideCount() noexcept;
[[nodiscard]] std::size_t solarTermOverrideCount() noexcept;

} // namespace CalendarCore
