#pragma once

#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::FullSpirits {

// The seven readings of the full spirit list, in the order every list shows them.
enum class Row { pengZu, fetalGod, mansion, nayin, luckyDirections, officer, twelveGod };

// Raw values equal the case names.
[[nodiscard]] constexpr std::string_view rawValue(Row row) noexcept;

struct Item {
    Row row = Row::pengZu;
    std::string title;                  // the row's title in the interface language
    std::string value;                  // the reading; never empty
    std::optional<std::string> plain;   // a remark under the reading; only the officer row has one
    std::string source;                 // how the reading is derived and where its table comes from

    friend bool operator==(const Item&, const Item&) = default;
};

// The readings of one civil day in row order, in the policy's language (nothing else of the policy
// counts). Readings that stay in the almanac's own characters do so in every language; only direction
// names and path words are translated.
// Throws CalendarCore::CalendarCoreError when the calendar library refuses the date (yearOutOfRange
// outside 1901 to 2100); nothing is returned then.
[[nodiscard]] std::vector<Item> items(std::int64_t year, std::int64_t month, std::int64_t day,
                                      const PresentationPolicy& policy);

// Implementation

constexpr std::string_view rawValue(Row row) noexcept
{
    switch (row) {
    case Row::pengZu: return "pengZu";
    case Row::fetalGod: return "fetalGod";
    case Row::mansion: return "mansion";
    case Row::nayin: return "nayin";
    case Row::luckyDirections: return "luckyDirections";
    case Row::officer: return "officer";
    case Row::twelveGod: return "twelveGod";
    }
    return "pengZu";
}

} // namespace VeltraneUI::FullSpirits

template <>
struct CalendarCore::EnumTraits<VeltraneUI::FullSpirits::Row>
    : RawValueBeside<VeltraneUI::FullSpirits::Row, std::string_view> {
    using Row = VeltraneUI::FullSpirits::Row;
    static constexpr std::array allCases{Row::pengZu,          Row::fetalGod, Row::mansion,  Row::nayin,
                                         Row::luckyDirections, Row::officer,  Row::twelveGod};
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::FullSpirits::Row>());

template <>
struct std::hash<VeltraneUI::FullSpirits::Item> {
    std::size_t operator()(const VeltraneUI::FullSpirits::Item& item) const noexcept;
};
