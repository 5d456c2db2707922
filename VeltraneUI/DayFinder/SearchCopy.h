#pragma once

#include "DayFinder/SearchModel.h"
#include "Foundation/Language.h"

#include <string>
#include <string_view>

namespace VeltraneUI::SearchCopy {

[[nodiscard]] std::string_view title(Language language) noexcept;
[[nodiscard]] std::string_view prompt(Language language) noexcept;
[[nodiscard]] std::string_view noMatches(Language language) noexcept;
// "Supported range is 1901–2100."
[[nodiscard]] std::string rangeNote(Language language);
// The out-of-range note: "2150 · Supported range is 1901–2100."
[[nodiscard]] std::string outOfRange(std::int64_t year, Language language);
[[nodiscard]] std::string_view groupTitle(SearchModel::Group group, Language language) noexcept;
// The close button of the page shown on its own.
[[nodiscard]] std::string_view close(Language language) noexcept;

} // namespace VeltraneUI::SearchCopy
