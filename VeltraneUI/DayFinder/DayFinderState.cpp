#include "DayFinder/DayFinderState.h"

namespace VeltraneUI {

bool DayFinderState::answerFromCache(const std::string& key)
{
    if (activities.empty())
        return true;
    if (!cache || cache->key != key)
        return false;
    results = DayFinder::filter(cache->records, activities, betterOnly);
    return true;
}

void DayFinderState::refilter(const std::string& key)
{
    if (!results || !cache || cache->key != key)
        return;
    results = DayFinder::filter(cache->records, activities, betterOnly);
}

void DayFinderState::finish(std::string key, std::vector<DayFinder::DayRecord> records)
{
    cache = Cache{std::move(key), std::move(records)};
    results = DayFinder::filter(cache->records, activities, betterOnly);
}

void DayFinderState::changeSpan(DayFinder::Span newSpan)
{
    if (newSpan == span)
        return;
    span = newSpan;
    results.reset();
}

} // namespace VeltraneUI
