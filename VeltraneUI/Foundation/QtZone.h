#pragma once

#include <QTimeZone>

namespace VeltraneUI {

// The program's current zone (CalendarCore::SystemTimeZone::current) for Qt's date texts, so they
// agree with every other reader of the zone; UTC when it cannot be determined.
[[nodiscard]] QTimeZone currentQtZone();

} // namespace VeltraneUI
