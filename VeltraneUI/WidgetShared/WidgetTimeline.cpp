#include "WidgetShared/WidgetTimeline.h"

#include "WidgetShared/WidgetContent.h"

namespace VeltraneUI {

std::vector<WidgetTimeline::Entry> WidgetTimeline::entries(const WidgetSnapshot& snapshot, std::int64_t now,
                                                           const CalendarCore::TimeZone& deviceZone)
{
    const auto zone = snapshot.timeZone();
    std::vector<Entry> timeline;
    for (const WidgetContent::Midnight& pair : WidgetContent::midnights(now, entryDays, *zone))
        timeline.push_back({pair.instant, WidgetContent::day(pair.date, snapshot, pair.instant, deviceZone)});
    if (timeline.empty())
        timeline.push_back({now, std::nullopt});
    return timeline;
}

std::size_t WidgetTimeline::current(std::span<const Entry> entries, std::int64_t now)
{
    std::size_t index = 0;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].instant <= now)
            index = i;
    return index;
}

std::int64_t WidgetTimeline::nextCheck(std::span<const Entry> entries, std::int64_t now)
{
    for (const Entry& entry : entries)
        if (entry.instant > now)
            return entry.instant;
    return now + retrySeconds;
}

bool WidgetTimeline::spent(std::span<const Entry> entries, std::int64_t now)
{
    if (entries.empty() || now < entries.front().instant)
        return true;
    if (entries.size() == 1)
        return now >= entries.front().instant + retrySeconds;
    return entries.back().instant <= now;
}

} // namespace VeltraneUI
