#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <string>

namespace VeltraneUI::ObservatoryComparison {

// The civil days from 1901-01-01 to 2100-12-31, both included.
[[nodiscard]] std::int64_t comparedDayCount();
// Thousands grouped with ",", in every language.
[[nodiscard]] std::string groupedNumber(std::int64_t value);
// How the engine was compared with the Hong Kong Observatory's tables; the override counts are read
// from the engine's lists, never typed into the texts.
[[nodiscard]] std::string comparisonSummary(Language language);
// The summary followed by the note on uncompared values: a space between in English and Korean.
[[nodiscard]] std::string summaryWithUncomparedNote(Language language);

} // namespace VeltraneUI::ObservatoryComparison
