/*
 * Looks up the calendar core's current zone in Qt by name, falling back to UTC when there is no
 * zone or Qt rejects the name.
 */
#include "Foundation/QtZone.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QByteArray>

namespace VeltraneUI {

QTimeZone currentQtZone()
{
    if (const auto zone = CalendarCore::SystemTimeZone::current()) {
        const std::string_view name = zone->name();
        QTimeZone qtZone(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        if (qtZone.isValid())
            return qtZone;
    }
    return QTimeZone::utc();
}

} // namespace VeltraneUI
