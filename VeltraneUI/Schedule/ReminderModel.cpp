#include "Schedule/ReminderModel.h"

#include "Foundation/HashFeed.h"
#include "Foundation/LunarLookup.h"
#include "Schedule/CivilDateSteps.h"
#include "Schedule/ReminderRule.h"

#include <QHashFunctions>

#include <algorithm>

namespace VeltraneUI {

namespace {

using Landing = ReminderModel::Landing;

constexpr std::int64_t lastCivilYear = 2100;
constexpr std::int64_t lastLunarYear = 2099;
constexpr std::int64_t firstLunarYear = 1901;

Landing skipped(std::int64_t lunarYear, Landing::Skip reason)
{
    return {lunarYear, std::nullopt, false, false, reason};
}

// The anchor of a civil rule when it names a real month and a day that some month has.
std::optional<CivilDate> civilAnchor(const ReminderRule& rule)
{
    const auto& anchor = rule.gregorianAnchor;
    if (!anchor || anchor->month < 1 || anchor->month > 12 || anchor->day < 1 || anchor->day > 31)
        return std::nullopt;
    return anchor;
}

// The anchor of a countdown when it lies within the sane years.
std::optional<CivilDate> countdownAnchor(const ReminderRule& rule)
{
    if (!rule.gregorianAnchor || !CivilDateSteps::saneNormalised(*rule.gregorianAnchor))
        return std::nullopt;
    return rule.gregorianAnchor;
}

// Calls `take` with the civil rule's target of every year from `firstYear` through 2100 until it
// returns false; the day is cut to the month's length, never carried into the next month.
template <class Take>
void civilTargets(const CivilDate& anchor, std::int64_t firstYear, Take take)
{
    for (std::int64_t year = firstYear; year <= lastCivilYear; ++year) {
        const std::int64_t day = std::min<std::int64_t>(anchor.day, CivilDateSteps::daysInMonth(year, anchor.month));
        if (!take(CivilDate{year, anchor.month, day}))
            return;
    }
}

// Calls `take` with the lunar rule's landing day of every lunar year from `firstYear` through 2099
// until it returns false; skipped years give nothing.
template <class Take>
void lunarTargets(const ReminderRule& rule, std::int64_t firstYear, LunarLookup& lookup, Take take)
{
    for (std::int64_t year = std::max(firstYear, firstLunarYear); year <= lastLunarYear; ++year) {
        const Landing found = ReminderModel::landing(rule, year, lookup);
        if (found.date && !take(*found.date))
            return;
    }
}

// Calls `take` with the rule's targets in ascending order until it returns false: a countdown's
// anchor; a civil rule's day from `day`'s year less `yearsBack`; a lunar rule's landing from the
// lunar year of `day` less `yearsBack`.
template <class Take>
void forEachTarget(const ReminderRule& rule, const CivilDate& day, std::int64_t yearsBack, LunarLookup& lookup,
                   Take take)
{
    if (rule.kind == ReminderKind::countdown) {
        if (const auto anchor = countdownAnchor(rule))
            take(*anchor);
    } else if (!rule.usesLunarCalendar) {
        if (const auto anchor = civilAnchor(rule))
            civilTargets(*anchor, day.year - yearsBack, take);
    } else if (const auto year = lookup.lunarYear(day)) {
        lunarTargets(rule, *year - yearsBack, lookup, take);
    }
}

} // namespace

std::string ReminderModel::Occurrence::id() const
{
    return std::string(notificationNamespace) + ruleID.toString(QUuid::WithoutBraces).toUpper().toStdString() + "#"
           + std::to_string(target.year) + "-" + std::to_string(target.month) + "-" + std::to_string(target.day);
}

Landing ReminderModel::landing(const ReminderRule& rule, std::int64_t lunarYear, LunarLookup& lookup)
{
    if (lunarYear < firstLunarYear || lunarYear > lastLunarYear || !rule.lunarMonth || !rule.lunarDay
        || *rule.lunarMonth < 1 || *rule.lunarMonth > 12 || *rule.lunarDay < 1 || *rule.lunarDay > 30)
        return skipped(lunarYear, Landing::Skip::outOfSupportedRange);
    const std::int64_t month = *rule.lunarMonth;

    bool isLeap = false;
    bool monthFellBack = false;
    if (rule.isLeapMonth) {
        if (lookup.leapMonth(lunarYear) == month)
            isLeap = true;
        else if (rule.leapFallback == LeapFallback::skipYear)
            return skipped(lunarYear, Landing::Skip::noLeapMonth);
        else
            monthFellBack = true;
    }

    const auto length = lookup.monthLength(lunarYear, month, isLeap);
    if (!length)
        return skipped(lunarYear, Landing::Skip::outOfSupportedRange);
    std::int64_t day = *rule.lunarDay;
    bool dayFellBack = false;
    if (*length < day) {
        if (rule.shortMonthFallback == ShortMonthFallback::skipYear)
            return skipped(lunarYear, Landing::Skip::shortMonth);
        day = *length;
        dayFellBack = true;
    }

    const auto date = lookup.gregorian(lunarYear, month, isLeap, day);
    if (!date)
        return skipped(lunarYear, Landing::Skip::outOfSupportedRange);
    return {lunarYear, date, monthFellBack, dayFellBack, std::nullopt};
}

std::vector<Landing> ReminderModel::preview(const ReminderRule& rule, const CivilDate& from, std::int64_t years,
                                            LunarLookup& lookup)
{
    std::vector<Landing> result;
    const auto first = lookup.lunarYear(from);
    if (!first || years <= 0)
        return result;
    const std::int64_t count = std::min(years, maxPreviewYears);
    for (std::int64_t year = *first; year < *first + count; ++year)
        result.push_back(landing(rule, year, lookup));
    return result;
}

std::vector<ReminderModel::Occurrence> ReminderModel::occurrences(const ReminderRule& rule, const CivilDate& after,
                                                                  std::int64_t limit, LunarLookup& lookup)
{
    std::vector<Occurrence> result;
    if (limit < 1 || !CivilDateSteps::saneNormalised(after))
        return result;
    const std::int64_t lead = rule.effectiveLeadDays();
    // Takes the target when its fire day lies after `after`; false once `limit` are collected.
    const auto take = [&](const CivilDate& target) {
        const auto fire = CivilDate::shifted(target.year, target.month, target.day, -lead);
        if (fire && *fire > after)
            result.push_back({rule.id, target, *fire, rule.effectiveTriggerTimeMinutes()});
        return static_cast<std::int64_t>(result.size()) < limit;
    };
    // From a year before: a target of last year may still ring after `after` when its lead is long.
    forEachTarget(rule, after, 1, lookup, take);
    return result;
}

std::vector<CivilDate> ReminderModel::upcomingTargets(const ReminderRule& rule, const CivilDate& from,
                                                      std::int64_t count, LunarLookup& lookup)
{
    std::vector<CivilDate> result;
    if (count < 1 || !CivilDateSteps::saneNormalised(from))
        return result;
    const auto take = [&](const CivilDate& target) {
        if (target >= from)
            result.push_back(target);
        return static_cast<std::int64_t>(result.size()) < count;
    };
    forEachTarget(rule, from, 0, lookup, take);
    return result;
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::ReminderModel::Occurrence>::operator()(
    const VeltraneUI::ReminderModel::Occurrence& occurrence) const
{
    VeltraneUI::HashFeed hash;
    hash << static_cast<std::int64_t>(qHash(occurrence.ruleID)) << occurrence.target.year << occurrence.target.month
         << occurrence.target.day << occurrence.fireDate.year << occurrence.fireDate.month << occurrence.fireDate.day
         << occurrence.triggerTimeMinutes;
    return hash.value();
}
