#pragma once

#include "Foundation/PresentationPolicy.h"
#include "Schedule/EventItem.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace VeltraneUI::GridTesting {

// A policy of a language and product region on the system palette, in no particular time zone.
inline PresentationPolicy policy(Language language, Region productRegion)
{
    return PresentationPolicy({
        .language = language,
        .productRegion = productRegion,
        .spiritNames = SpiritNamePolicy::showChinese,
        .themeKey = DesignTokens::themeSystem.key,
    });
}

// A local event that does not repeat.
inline EventItem event(std::string_view uuid, std::string title, CivilDate start, std::int64_t startMinutes, CivilDate end,
                       std::int64_t endMinutes, bool isAllDay = false)
{
    EventItem item;
    item.id = QUuid::fromString(QString::fromUtf8(uuid.data(), static_cast<qsizetype>(uuid.size())));
    item.title = std::move(title);
    item.start = start;
    item.startMinutes = startMinutes;
    item.end = end;
    item.endMinutes = endMinutes;
    item.isAllDay = isAllDay;
    return item;
}

} // namespace VeltraneUI::GridTesting
