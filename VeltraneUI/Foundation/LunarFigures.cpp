#include "Foundation/LunarFigures.h"

#include "Foundation/ChineseNumeral.h"
#include "Foundation/Labels.h"

#include <CalendarCore/Almanac.h>

namespace VeltraneUI {

std::string lunarMonthFigure(std::int64_t month, Language language)
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: return Labels{.language = language}.lunarMonthName(month);
    case Language::ja: return chineseNumeral(month);
    case Language::en:
    case Language::ko: break;
    }
    return std::to_string(month);
}

std::string lunarDayFigure(std::int64_t day, Language language)
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: return std::string(CalendarCore::Almanac::lunarDayName(day));
    case Language::ja: return chineseNumeral(day);
    case Language::en:
    case Language::ko: break;
    }
    return std::to_string(day);
}

} // namespace VeltraneUI
