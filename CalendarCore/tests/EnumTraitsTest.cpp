#include "CalendarCore/EnumTraits.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace Sample {

// An enumeration of a library above CalendarCore: its raw value is a free function beside it.
enum class Tide { low, high, slack };

constexpr std::string_view rawValue(Tide tide) noexcept
{
    constexpr std::array<std::string_view, 3> names{"low", "high", "slack"};
    return names[static_cast<std::size_t>(tide)];
}

// One whose raw values collide, which the uniqueness check must catch.
enum class Clash { first, second };

constexpr std::string_view rawValue(Clash) noexcept
{
    return "same";
}

struct TideRow {
    Tide tide;
    int metres;
};

} // namespace Sample

template <>
struct CalendarCore::EnumTraits<Sample::Tide> : RawValueBeside<Sample::Tide, std::string_view> {
    static constexpr std::array allCases{Sample::Tide::low, Sample::Tide::high, Sample::Tide::slack};
};

template <>
struct CalendarCore::EnumTraits<Sample::Clash> : RawValueBeside<Sample::Clash, std::string_view> {
    static constexpr std::array allCases{Sample::Clash::first, Sample::Clash::second};
};

namespace {

using Sample::Tide;
using Sample::TideRow;

static_assert(CalendarCore::rawValuesAreUnique<Tide>());
static_assert(!CalendarCore::rawValuesAreUnique<Sample::Clash>());
static_assert(CalendarCore::rawValue(Tide::slack) == "slack");   // the kit reaches the function beside the enum

constexpr std::array<TideRow, 3> inOrder{{{Tide::low, 0}, {Tide::high, 3}, {Tide::slack, 1}}};
constexpr std::array<TideRow, 3> swapped{{{Tide::high, 3}, {Tide::low, 0}, {Tide::slack, 1}}};
constexpr std::array<TideRow, 2> tooShort{{{Tide::low, 0}, {Tide::high, 3}}};
static_assert(CalendarCore::rowsFollowCases<&TideRow::tide>(inOrder));
static_assert(!CalendarCore::rowsFollowCases<&TideRow::tide>(swapped));
static_assert(!CalendarCore::rowsFollowCases<&TideRow::tide>(tooShort));

TEST(EnumTraits, rawValuesRoundTripExactly)
{
    struct Case {
        std::string_view name;
        std::string_view raw;
        std::optional<Tide> expected;
    };
    constexpr Case cases[] = {
        {"firstCase", "low", Tide::low},
        {"lastCase", "slack", Tide::slack},
        {"otherLetterCase", "High", std::nullopt},
        {"empty", "", std::nullopt},
        {"trailingSpace", "low ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarCore::fromRawValue<Tide>(c.raw), c.expected);
    }
    for (const Tide tide : CalendarCore::allCases<Tide>)
        EXPECT_EQ(CalendarCore::fromRawValue<Tide>(CalendarCore::rawValue(tide)), tide);
}

} // namespace
