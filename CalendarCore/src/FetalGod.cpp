#include "CalendarCore/FetalGod.h"

#include "CalendarCore/SexagenaryCycle.h"
#include "CheckedDayNumber.h"

namespace CalendarCore::FetalGod {

std::string place(std::int64_t sexagenaryIndex)
{
    const int i = floorMod(sexagenaryIndex, 60);
    const std::string_view stemPlace = stemPlaces[i % 10 % 5];
    const std::string_view branchPlace = branchPlaces[i % 12 % 6];
    // Where both halves name one place, the saying names it once.
    if (stemPlace == "門" && branchPlace == "門")
        return "占大門";
    if (stemPlace == "門" && branchPlace == "栖")
        return "門雞栖";
    if (stemPlace == "碓磨" && branchPlace == "碓")
        return "占碓磨";
    if (stemPlace == "房床" && branchPlace == "床")
        return "占房床";
    if (stemPlace == "門")
        return "占門" + std::string(branchPlace);
    return std::string(stemPlace) + std::string(branchPlace);
}

std::string describe(std::int64_t sexagenaryIndex)
{
    return place(sexagenaryIndex) + " " + std::string(direction(sexagenaryIndex));
}

std::string describe(CivilDate date)
{
    return describe(SexagenaryCycle::dayIndex(checkedDayNumber(date)));
}

} // namespace CalendarCore::FetalGod
