#pragma once

#include "DayPresentation/DayPresentation.h"
#include "DayPresentation/FullSpirits.h"

#include <string>
#include <vector>

namespace VeltraneUI::Testing {

// A readable, line-based text of everything a presentation holds, for golden files: one line per item
// with its marks, its explanation indented below it.
[[nodiscard]] std::string dump(const DayPresentation& presentation);
[[nodiscard]] std::string dump(const std::vector<FullSpirits::Item>& items);

} // namespace VeltraneUI::Testing
