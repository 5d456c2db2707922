#include "CalendarCore/ObservatoryTermDates.h"

#include "SolarTermExceptions.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace CalendarCore {

namespace {

[[nodiscard]] constexpr std::optional<SolarTerm> exceptionTermNamed(std::string_view hant) noexcept
{
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (nameHant(term) == hant)
            return term;
    }
    return std::nullopt;
}

// The day part of the stored "YYYY-MM-DDTHH:MM".
[[nodiscard]] constexpr std::optional<CivilDate> exceptionComputedDay(std::string_view computed) noexcept
{
    return CivilDate::fromDescription(computed.substr(0, computed.find('T')));
}

// Every stored row names a known term and two real days of its year, one day apart.
[[nodiscard]] constexpr bool everyExceptionRowReads() noexcept
{
    for (const SolarTermExceptions::Override& row : SolarTermExceptions::all) {
        const auto date = CivilDate::fromDescription(row.date);
        const auto computed = exceptionComputedDay(row.computed);
        if (!exceptionTermNamed(row.term) || !date || !computed || !date->ok() || !computed->ok())
            return false;
        if (date->year != row.year || computed->year != row.year)
            return false;
        const std::int64_t apart = *date->dayNumber() - *computed->dayNumber();
        if (apart != 1 && apart != -1)
            return false;
    }
    return true;
}
static_assert(everyExceptionRowReads());

constexpr auto observatoryTermTable = [] {
    std::array<ObservatoryTermDate, SolarTermExceptions::all.size()> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SolarTermExceptions::Override& row = SolarTermExceptions::all[i];
        table[i] = {row.year, exceptionTermNamed(row.term).value_or(SolarTerm::minorCold),
                    CivilDate::fromDescription(row.date).value_or(CivilDate{}),
                    exceptionComputedDay(row.computed).value_or(CivilDate{})};
    }
    return table;
}();

} // namespace

std::span<const ObservatoryTermDate> observatoryTermDates() noexcept
{
    return observatoryTermTable;
}

} // namespace CalendarCore
