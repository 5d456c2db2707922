#pragma once

#include "DayFinder/DayFinder.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// What the day finder page keeps between visits: the user's choices, the shown results and the
// unfiltered records of the last finished computation with the key they were computed for. The host
// holds it, so the choices outlive a page that is built again.
struct DayFinderState {
    struct Cache {
        std::string key;
        std::vector<DayFinder::DayRecord> records;
    };

    DayFinder::Span span = DayFinder::Span::oneMonth;
    DayFinder::Activities activities;
    bool betterOnly = false;
    std::optional<std::vector<DayFinder::DayRecord>> results;   // none: no search shown
    std::optional<Cache> cache;

    // A search with the key as it is now: answered from the cache when the key matches (true), else
    // the caller computes. Nothing happens without activities (true: there is nothing to compute).
    bool answerFromCache(const std::string& key);
    // The choices changed: shown results follow them when the cache still belongs to them.
    void refilter(const std::string& key);
    // A computation finished: keeps its records and shows them filtered by the choices of now.
    void finish(std::string key, std::vector<DayFinder::DayRecord> records);
    // A new span: no results until the next search; the cache stays under its old key.
    void changeSpan(DayFinder::Span newSpan);
};

} // namespace VeltraneUI
