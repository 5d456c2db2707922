#pragma once

#include "DayPresentation/Tier.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/PresentationPolicy.h"
#include "Holidays/HolidayMark.h"

#include <CalendarCore/WordSet.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class HolidayCalendar;

// Which days of a coming span the almanac lists as favourable for every planned activity. The day
// records of a span do not depend on the activities, so a new choice only filters them again.
namespace DayFinder {

// How far ahead to look, in calendar months.
enum class Span { oneMonth = 1, threeMonths = 3, sixMonths = 6, oneYear = 12 };
inline constexpr std::array<Span, 4> allSpans{Span::oneMonth, Span::threeMonths, Span::sixMonths, Span::oneYear};
[[nodiscard]] constexpr int rawValue(Span span) noexcept { return static_cast<int>(span); }
// Exactly 1, 3, 6 and 12.
[[nodiscard]] std::optional<Span> spanFromRaw(int months) noexcept;

// What the user plans; the order is also the order in which chosen activities are named.
enum class Activity {
    wedding, engagement, groundbreaking, building, toppingOut, moving, bed,
    school, travel, opening, contract, worship, burial,
};
inline constexpr std::array<Activity, 13> allActivities{
    Activity::wedding, Activity::engagement, Activity::groundbreaking, Activity::building, Activity::toppingOut,
    Activity::moving,  Activity::bed,        Activity::school,         Activity::travel,   Activity::opening,
    Activity::contract, Activity::worship,   Activity::burial,
};
[[nodiscard]] std::string_view rawValue(Activity activity) noexcept;
[[nodiscard]] std::optional<Activity> activityFromRaw(std::string_view raw) noexcept;
// The engine's own activity words (traditional Chinese): one of the first must be favourable on the
// day, none of the second unfavourable.
[[nodiscard]] std::span<const std::string_view> auspiciousTerms(Activity activity) noexcept;
[[nodiscard]] std::span<const std::string_view> avoidTerms(Activity activity) noexcept;

// Ordered by the activities' own order.
using Activities = std::set<Activity>;

// The almanac's verdict that rules out every activity of a day.
inline constexpr std::string_view nothingFavourable = "諸事不宜";

// The almanac's activity words of a day, as the engine gives them: the words it knows are bits, so a
// record copies without allocating and an activity's terms are looked up by id.
using Words = CalendarCore::WordSet;

// One computed day.
struct DayRecord {
    CivilDate date{};
    Words auspicious;
    Words inauspicious;
    AlmanacDayPresenter::Tier tier = AlmanacDayPresenter::Tier::plain;
    std::optional<std::string> lunar;        // the lunar date label in the policy's language
    std::optional<HolidayMark> holiday{};    // of the product region

    friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

// The days from `start` up to, not including, the day `span` months later (a month end that the
// target month lacks lands on its last day); days outside 1901-2100 are left out.
[[nodiscard]] std::vector<CivilDate> dates(const CivilDate& start, Span span);

// Thrown by `records` at a checkpoint after cancellation; nothing gathered so far is returned.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("day finder cancelled") {}
};

// (done, total); called from the computing thread.
using Progress = std::function<void(std::int64_t done, std::int64_t total)>;
using IsCancelled = std::function<bool()>;

// One record per date the almanac can compute, in date order. Progress comes at 0, at every 15th
// date and at the end; cancellation is looked at before the first date and before every report but
// the last. Meant for a worker thread: every service it calls is safe from any thread. `holidays`
// may be null.
[[nodiscard]] std::vector<DayRecord> records(std::span<const CivilDate> dates, const PresentationPolicy& policy,
                                             const HolidayCalendar* holidays, const Progress& progress,
                                             const IsCancelled& isCancelled = {});

// Gives the records' lunar labels the policy's language and reckoning: results found before a
// language change speak the new language.
void relabel(std::vector<DayRecord>& records, const PresentationPolicy& policy);

// Whether a day suits every chosen activity; never with no activity or on a day of "諸事不宜".
[[nodiscard]] bool matches(const Words& auspicious, const Words& inauspicious, const Activities& activities);

// The matching records in their order; `betterOnly` drops the plain days.
[[nodiscard]] std::vector<DayRecord> filter(std::span<const DayRecord> records, const Activities& activities,
                                            bool betterOnly);

// The years, ascending, whose public holidays of the product region the data has not announced yet.
[[nodiscard]] std::vector<std::int64_t> unannouncedYears(std::span<const CivilDate> dates,
                                                         const HolidayCalendar* holidays,
                                                         const PresentationPolicy& policy);

// What computed records depend on, as a text: "2026-3-5-3-en-china-h2-CN".
[[nodiscard]] std::string cacheKey(const CivilDate& today, Span span, const PresentationPolicy& policy,
                                   const HolidayCalendar* holidays);

} // namespace DayFinder

} // namespace VeltraneUI
