/*
 * Hashes a date header from the same four fields its equality compares, so equal headers hash
 * alike.
 */
#include "DayPresentation/DateHeader.h"

#include "Foundation/HashFeed.h"

std::size_t std::hash<VeltraneUI::DateHeader>::operator()(const VeltraneUI::DateHeader& header) const noexcept
{
    VeltraneUI::HashFeed feed;
    feed << header.weekdayIndex << header.weekNumber << header.dayOfYear << std::string_view(header.text);
    return feed.value();
}
