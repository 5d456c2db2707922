#include "DayFinder/DayFinder.h"

#include "DayPresentation/LunarText.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/RegionCode.h"
#include "Holidays/HolidayCalendar.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/CalendarCoreError.h>

#include <algorithm>

namespace VeltraneUI::DayFinder {

namespace {

// Row i is the activity of value i.
struct ActivityRow {
    std::string_view raw;
    std::array<std::string_view, 3> terms;   // the auspicious terms, then the extra avoided one
    std::size_t auspiciousCount;
    std::size_t avoidCount;
};

constexpr std::array<ActivityRow, 13> activityRows{{
    {"wedding", {"嫁娶"}, 1, 1},
    {"engagement", {"納采", "結婚姻"}, 2, 2},
    {"groundbreaking", {"營建"}, 1, 1},
    {"building", {"修造", "營建"}, 1, 2},
    {"toppingOut", {"豎柱上樑"}, 1, 1},
    {"moving", {"搬移", "入宅"}, 1, 2},
    {"bed", {"安床"}, 1, 1},
    {"school", {"入學"}, 1, 1},
    {"travel", {"出行"}, 1, 1},
    {"opening", {"開市", "開張"}, 1, 2},
    {"contract", {"立券交易", "立券"}, 1, 2},
    {"worship", {"祭祀", "祈福"}, 2, 2},
    {"burial", {"安葬", "破土"}, 1, 2},
}};

const ActivityRow& rowOf(Activity activity) noexcept { return activityRows[static_cast<std::size_t>(activity)]; }

constexpr std::int64_t reportEvery = 15;

std::string_view basisName(CalendarCore::CalendarBasis basis) noexcept
{
    switch (basis) {
    case CalendarCore::CalendarBasis::japan: return "japan";
    case CalendarCore::CalendarBasis::korea: return "korea";
    case CalendarCore::CalendarBasis::china: break;
    }
    return "china";
}

// A term of the activity table as the word sets hold it: by id when the engine knows the word (always,
// for the table's own words), else by its text.
struct FinderTerm {
    std::string_view text;
    std::optional<Words::Id> id;

    [[nodiscard]] bool in(const Words& words) const noexcept { return id ? words.contains(*id) : words.contains(text); }
};

struct ActivityTerms {
    std::array<FinderTerm, 3> terms;
    std::size_t auspiciousCount;
    std::size_t avoidCount;
};

FinderTerm finderTerm(std::string_view text) { return {text, Words::knownId(text)}; }

// Resolved once: the filters look up the same few words in every record.
const std::array<ActivityTerms, 13>& activityTerms()
{
    static const std::array<ActivityTerms, 13> resolved = [] {
        std::array<ActivityTerms, 13> built{};
        for (std::size_t i = 0; i < activityRows.size(); ++i) {
            built[i].auspiciousCount = activityRows[i].auspiciousCount;
            built[i].avoidCount = activityRows[i].avoidCount;
            for (std::size_t t = 0; t < activityRows[i].terms.size(); ++t)
                built[i].terms[t] = finderTerm(activityRows[i].terms[t]);
        }
        return built;
    }();
    return resolved;
}

const FinderTerm& nothingFavourableTerm()
{
    static const FinderTerm term = finderTerm(nothingFavourable);
    return term;
}

} // namespace

std::optional<Span> spanFromRaw(int months) noexcept
{
    for (const Span span : allSpans)
        if (rawValue(span) == months)
            return span;
    return std::nullopt;
}

std::string_view rawValue(Activity activity) noexcept { return rowOf(activity).raw; }

std::optional<Activity> activityFromRaw(std::string_view raw) noexcept
{
    for (const Activity activity : allActivities)
        if (rowOf(activity).raw == raw)
            return activity;
    return std::nullopt;
}

std::span<const std::string_view> auspiciousTerms(Activity activity) noexcept
{
    const ActivityRow& row = rowOf(activity);
    return std::span(row.terms).first(row.auspiciousCount);
}

std::span<const std::string_view> avoidTerms(Activity activity) noexcept
{
    const ActivityRow& row = rowOf(activity);
    return std::span(row.terms).first(row.avoidCount);
}

std::vector<CivilDate> dates(const CivilDate& start, Span span)
{
    const auto first = start.dayNumber();
    if (!first)
        return {};
    const CivilDate from = *CivilDate::fromDayNumber(*first);
    const std::int64_t monthIndex = from.year * 12 + (from.month - 1) + rawValue(span);
    const std::int64_t endYear = CalendarCore::floorDiv(monthIndex, 12);
    const std::int64_t endMonth = CalendarCore::floorMod(monthIndex, 12) + 1;
    const auto last = CivilDate{endYear, endMonth, std::min<std::int64_t>(from.day, CalendarCore::daysInMonth(endYear, endMonth))}
                          .dayNumber();
    if (!last)
        return {};
    std::vector<CivilDate> days;
    days.reserve(static_cast<std::size_t>(std::max<std::int64_t>(*last - *first, 0)));
    for (std::int64_t n = *first; n < *last; ++n) {
        const CivilDate day = *CivilDate::fromDayNumber(n);
        if (day.year >= 1901 && day.year <= 2100)
            days.push_back(day);
    }
    return days;
}

std::vector<DayRecord> records(std::span<const CivilDate> dates, const PresentationPolicy& policy,
                               const HolidayCalendar* holidays, const Progress& progress, const IsCancelled& isCancelled)
{
    const auto report = [&](std::int64_t done, std::int64_t total) {
        if (progress)
            progress(done, total);
    };
    const auto checkpoint = [&] {
        if (isCancelled && isCancelled())
            throw Cancelled();
    };
    const RegionCode region = HolidayCalendar::regionCode(policy);
    const Language language = policy.language();
    std::vector<DayRecord> found;
    found.reserve(dates.size());
    const auto total = static_cast<std::int64_t>(dates.size());
    if (total == 0) {
        report(0, 0);
        return found;
    }
    checkpoint();
    report(0, total);
    std::int64_t done = 0;
    for (const CivilDate& date : dates) {
        try {
            const CalendarCore::Almanac::Day day = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
            DayRecord record{
                .date = date,
                .auspicious = day.auspicious,
                .inauspicious = day.inauspicious,
                .tier = AlmanacDayPresenter::tier(day.level),
                .lunar = AlmanacDayPresenter::lunarText(AlmanacDayPresenter::shownLunar(day, policy), language),
                .holiday = holidays ? holidays->mark(date, region) : std::nullopt,
            };
            found.push_back(std::move(record));
        } catch (const CalendarCore::CalendarCoreError&) {
            // A day the engine cannot compute makes no record but still counts.
        }
        ++done;
        if (done == total) {
            report(total, total);
            return found;
        }
        if (done % reportEvery == 0) {
            checkpoint();
            report(done, total);
        }
    }
    return found;
}

void relabel(std::vector<DayRecord>& records, const PresentationPolicy& policy)
{
    LunarLookup& lookup = LunarLookup::shared(policy.calendarBasis());
    for (DayRecord& record : records) {
        const CalendarCore::LunarCalendar* year = lookup.calendar(record.date.year);
        const auto lunar = year ? year->lunarDate(record.date.month, record.date.day) : std::nullopt;
        record.lunar = AlmanacDayPresenter::lunarText(lunar, policy.language());
    }
}

bool matches(const Words& auspicious, const Words& inauspicious, const Activities& activities)
{
    const FinderTerm& nothing = nothingFavourableTerm();
    if (activities.empty() || nothing.in(auspicious) || nothing.in(inauspicious))
        return false;
    const auto& table = activityTerms();
    for (const Activity activity : activities) {
        const ActivityTerms& row = table[static_cast<std::size_t>(activity)];
        const auto terms = std::span(row.terms);
        if (std::ranges::none_of(terms.first(row.auspiciousCount), [&](const FinderTerm& term) { return term.in(auspicious); }))
            return false;
        if (std::ranges::any_of(terms.first(row.avoidCount), [&](const FinderTerm& term) { return term.in(inauspicious); }))
            return false;
    }
    return true;
}

std::vector<DayRecord> filter(std::span<const DayRecord> records, const Activities& activities, bool betterOnly)
{
    std::vector<DayRecord> kept;
    for (const DayRecord& record : records) {
        if (betterOnly && record.tier == AlmanacDayPresenter::Tier::plain)
            continue;
        if (matches(record.auspicious, record.inauspicious, activities))
            kept.push_back(record);
    }
    return kept;
}

std::vector<std::int64_t> unannouncedYears(std::span<const CivilDate> dates, const HolidayCalendar* holidays,
                                           const PresentationPolicy& policy)
{
    if (!holidays)
        return {};
    const RegionCode region = HolidayCalendar::regionCode(policy);
    std::set<std::int64_t> years;
    for (const CivilDate& date : dates)
        years.insert(date.year);
    std::vector<std::int64_t> unannounced;
    for (const std::int64_t year : years)
        if (holidays->status(year, region).which == HolidayYearStatus::Case::notYetAnnounced)
            unannounced.push_back(year);
    return unannounced;
}

std::string cacheKey(const CivilDate& today, Span span, const PresentationPolicy& policy, const HolidayCalendar* holidays)
{
    return std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day) + "-" +
           std::to_string(rawValue(span)) + "-" + std::string(rawValue(policy.language())) + "-" +
           std::string(basisName(policy.calendarBasis())) + "-h" + std::to_string(holidays ? holidays->version() : -1) +
           "-" + std::string(rawValue(HolidayCalendar::regionCode(policy)));
}

} // namespace VeltraneUI::DayFinder
