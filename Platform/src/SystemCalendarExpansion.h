#pragma once

#include "SystemCalendarCodec.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// Expands the series of one read into occurrence starts, within that read's budget: each rule at
// most a number of iterator steps, each series at most a number of occurrences, and the whole read
// at most a total of occurrences and of time; rules faster than daily far fewer of each. A rule whose
// BY-parts name nothing a calendar has (the ninth Friday of a month, 30 February), or whose first
// steps take long or yield nothing, is unreadable and dropped, and is remembered as such. Rules of
// fixed periods start their walk near the window, counting off what COUNT skipped. Any thread; one
// object per read.
class SystemCalendarExpansion {
public:
    struct Limits {
        int stepsPerRule = SystemCalendarStore::maxExpansionSteps;
        int stepsPerFastRule = SystemCalendarStore::maxFastExpansionSteps;
        int occurrencesPerSeries = SystemCalendarStore::maxOccurrencesPerSeries;
        int occurrencesPerRead = SystemCalendarStore::maxOccurrencesPerRead;
        int fastOccurrencesPerRead = SystemCalendarStore::maxFastOccurrencesPerRead;
        std::chrono::milliseconds timePerRule{SystemCalendarStore::maxExpansionMilliseconds};
        std::chrono::milliseconds timePerRead{SystemCalendarStore::maxReadMilliseconds};
    };

    SystemCalendarExpansion();
    explicit SystemCalendarExpansion(Limits limits);

    // Occurrence starts (wall seconds) of a series' rules and RDATEs that `wanted` accepts, searched
    // between two wall seconds, sorted, EXDATEs removed. `slackSeconds` of the span before
    // `fromWall` are there only for clock changes: rules faster than an hour skip most of them.
    [[nodiscard]] std::vector<std::int64_t> occurrenceWalls(const SystemCalendarCodec::ReadEvent& series,
                                                            std::int64_t fromWall, std::int64_t throughWall,
                                                            const std::function<bool(std::int64_t wall)>& wanted,
                                                            std::int64_t slackSeconds = 0);

    // Whether the read's total budget ran out: later series show their first occurrence at most.
    [[nodiscard]] bool exhausted() const noexcept;
    // Rules left out as unreadable during this read.
    [[nodiscard]] int droppedRules() const noexcept { return m_droppedRules; }

    // Whether every BY-part of a rule names something a calendar has, in the ranges RFC 5545 gives
    // for its frequency: libical searches centuries inside one step for a rule that never occurs.
    [[nodiscard]] static bool isReadableRule(const icalrecurrencetype& rule);

private:
    bool expandRule(icalrecurrencetype rule, const SystemCalendarCodec::ReadEvent& series, std::int64_t fromWall,
                    std::int64_t throughWall, std::int64_t slackSeconds, const std::function<void(std::int64_t)>& take,
                    const std::function<std::size_t()>& takenCount);

    Limits m_limits;
    std::chrono::steady_clock::time_point m_deadline;
    std::int64_t m_occurrences = 0;
    std::int64_t m_fastOccurrences = 0;   // of rules faster than daily
    int m_droppedRules = 0;
};

} // namespace Platform
