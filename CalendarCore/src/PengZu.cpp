#include "CalendarCore/PengZu.h"

#include "CalendarCore/SexagenaryCycle.h"
#include "CheckedDayNumber.h"

namespace CalendarCore::PengZu {

Taboos taboos(CivilDate date)
{
    return taboos(SexagenaryCycle::dayIndex(checkedDayNumber(date)));
}

} // namespace CalendarCore::PengZu
