#include "CalendarCore/CalendarBasis.h"

#include "CalendarCore/SolarTermCalculator.h"

namespace CalendarCore {

namespace {

// Korea's clock changes, as UT Julian days of the first instant of the new clock's day; each
// boundary belongs to the later period.
constexpr double koreaUtc9From1912 = 2419402.1666666665;    // 1912-01-01 00:00 at UTC+8
constexpr double koreaUtc830From1954 = 2434822.125;         // 1954-03-21 00:00 at UTC+9
constexpr double koreaUtc9From1961 = 2437521.1458333335;    // 1961-08-10 00:00 at UTC+8:30

} // namespace

double utcOffsetHours(CalendarBasis basis, double julianDayUT) noexcept
{
    switch (basis) {
    case CalendarBasis::china:
        return 8.0;
    case CalendarBasis::japan:
        return 9.0;
    case CalendarBasis::korea:
        if (julianDayUT < koreaUtc9From1912)
            return 8.0;
        if (julianDayUT < koreaUtc830From1954)
            return 9.0;
        if (julianDayUT < koreaUtc9From1961)
            return 8.5;
        return 9.0;
    }
    return 8.0;
}

double localJulianDay(CalendarBasis basis, double julianDayTT) noexcept
{
    const CivilMoment tt = SolarTermCalculator::gregorian(julianDayTT);
    const double julianDayUT = julianDayTT - SolarTermCalculator::deltaT(tt.year, tt.month) / 86400.0;
    return julianDayUT + utcOffsetHours(basis, julianDayUT) / 24.0;
}

} // namespace CalendarCore
