#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"
#include "Holidays/HolidayMark.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

class HolidayCalendar;

// What the holiday note of one day says: the day's mark with its source, and notes about the year.
namespace HolidayNote {

struct Content {
    std::optional<std::string> line{};       // the day's holiday line
    std::optional<HolidaySource> source{};   // the mark's source, for the link; set with `line`
    std::optional<std::string> sourceLine{}; // set with `line`
    std::vector<std::string> status{};       // notes about the year, in display order

    // Nothing to show: no line and no note. Callers show no card then.
    [[nodiscard]] bool isEmpty() const noexcept { return !line && status.empty(); }

    friend bool operator==(const Content&, const Content&) = default;
};

// The note of `date` in `region`: the mark's line and source when the day has one; for a year
// before the data's first year, or a year not yet announced without a mark, one note about it; in
// December of a published mainland year, a note when the next year is not yet announced. Empty
// without a calendar and for a region the holiday data does not serve.
[[nodiscard]] Content content(const HolidayCalendar* calendar, const CivilDate& date, RegionCode region,
                              Language language);

// The source's address when it may be opened: text that begins with exactly "https:" and parses as
// an address with a host. None otherwise, and the source line is then plain text.
[[nodiscard]] std::optional<std::string> linkAddress(const HolidaySource& source);

} // namespace HolidayNote

} // namespace VeltraneUI
