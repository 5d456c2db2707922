#pragma once

// GoogleTest printers for the library's value types, so failures show values, not bytes.

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/CivilMoment.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/WeekNumber.h"

#include <ostream>

namespace CalendarCore {

inline void PrintTo(const CivilDate& date, std::ostream* out)
{
    *out << date.year << "-" << date.month << "-" << date.day;
}

inline void PrintTo(const CivilMoment& moment, std::ostream* out)
{
    *out << moment.year << "-" << moment.month << "-" << moment.day << " hour " << moment.hour;
}

inline void PrintTo(CalendarBasis basis, std::ostream* out)
{
    *out << rawValue(basis);
}

inline void PrintTo(SolarTerm term, std::ostream* out)
{
    *out << nameEnglish(term);
}

namespace SolarTermCalculator {
inline void PrintTo(const NextTerm& next, std::ostream* out)
{
    *out << nameEnglish(next.term) << " on " << next.year << "-" << next.month << "-" << next.day;
}
} // namespace SolarTermCalculator

namespace WeekNumber {
inline void PrintTo(const Week& week, std::ostream* out)
{
    *out << "week " << week.week << " of " << week.year;
}
} // namespace WeekNumber

} // namespace CalendarCore
