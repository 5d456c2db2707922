#include "CalendarCore/CivilDate.h"

#include <cstdio>

namespace CalendarCore {

std::string CivilDate::description() const
{
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

} // namespace CalendarCore
