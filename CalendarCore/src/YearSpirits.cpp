#include "YearSpirits.h"

#include "CalendarCore/MonthPillar.h"

namespace CalendarCore::YearSpirits {

YearSpiritSet spirits(CivilDate date)
{
    return spirits(MonthPillar::almanacYearIndex(date));
}

} // namespace CalendarCore::YearSpirits
