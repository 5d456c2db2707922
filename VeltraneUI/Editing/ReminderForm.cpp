/*
 * Prepares a reminder rule for editing, adjusts its date when the kind or calendar entry changes,
 * bounds the date picker and decides whether the rule may be saved. The editing functions work on
 * a copy and return it; a switch of kind can also read and update the caller's `KindMemory`, which
 * must be the same object throughout for earlier dates to come back. Both switches end in
 * `settle`, which makes the date fit the new kind. `issue` checks title, date and coming days in
 * that order, and later checks rely on earlier ones having passed.
 */
#include "Editing/ReminderForm.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/TitleText.h"
#include "Schedule/ZonedDay.h"

#include <algorithm>

namespace VeltraneUI::ReminderForm {

namespace {

// These two equal `monthShownWhenMissing` and `dayShownWhenMissing` in the editor model; change
// them together, or the day shown for an empty rule differs from the one filled in.
constexpr std::int64_t defaultLunarMonth = 7;
constexpr std::int64_t defaultLunarDay = 11;
constexpr std::int64_t minimumCountdownDays = 30;
// Clock changes usually fall at night, so noon keeps an instant on its intended civil day when it
// is read back.
constexpr std::int64_t noonMinutes = 12 * 60;

bool inPickerYears(const std::optional<CivilDate>& date)
{
    // Looks at the year alone, both ends included; an empty date is false.
    return date && date->year >= firstYear && date->year <= lastYear;
}

std::optional<CivilDate> shiftedDay(const CivilDate& date, std::int64_t byDays)
{
    return CivilDate::shifted(date.year, date.month, date.day, byDays);
}

// A fresh countdown lies at least a month ahead and always beyond its own lead period.
std::optional<CivilDate> freshCountdownAnchor(const ReminderRule& rule, const CivilDate& today)
{
    // With 3 lead days the anchor is 30 days ahead. With 45 it is 46, so the lead period starts
    // tomorrow; without the added day it would start today and fail `countdownAnchorHolds`.
    return shiftedDay(today, std::max(rule.leadDays + 1, minimumCountdownDays));
}

void fillLunarDefaults(ReminderRule& rule)
{
    // Month and day are filled separately and a value already set stays, even one out of range,
    // which `dateIssue` reports later.
    if (!rule.lunarMonth)
        rule.lunarMonth = defaultLunarMonth;
    if (!rule.lunarDay)
        rule.lunarDay = defaultLunarDay;
}

void fillGregorianToday(ReminderRule& rule, const CivilDate& today)
{
    // Also replaces an anchor outside the picker's years, unlike `filledForEditing`, which fills
    // only a missing one.
    if (!inPickerYears(rule.gregorianAnchor))
        rule.gregorianAnchor = today;
}

// The countdown's anchor stays only when it is a real day in the covered years whose lead period
// starts after today.
bool countdownAnchorHolds(const ReminderRule& rule, const CivilDate& today)
{
    if (!inPickerYears(rule.gregorianAnchor))
        return false;
    // An anchor of 10 March with 7 lead days starts on 3 March: it holds on 2 March and is
    // replaced from 3 March on.
    const auto leadStart = shiftedDay(*rule.gregorianAnchor, -rule.leadDays);
    return leadStart && *leadStart > today;
}

void settle(ReminderRule& rule, const CivilDate& today)
{
    switch (rule.kind) {
    case ReminderKind::lunarRecurring:
        rule.usesLunarCalendar = true;
        fillLunarDefaults(rule);
        return;
    case ReminderKind::birthday:
    case ReminderKind::anniversary:
        // The flag carried over from the previous kind decides the side: coming from a lunar
        // recurring rule it is lunar, from a settled countdown Gregorian.
        if (rule.usesLunarCalendar)
            fillLunarDefaults(rule);
        else
            fillGregorianToday(rule, today);
        return;
    case ReminderKind::countdown:
        rule.usesLunarCalendar = false;
        if (!countdownAnchorHolds(rule, today))
            rule.gregorianAnchor = freshCountdownAnchor(rule, today);
        return;
    }
}

bool countsLunarDate(const ReminderRule& rule)
{
    // A countdown counts by its anchor, whatever its calendar flag says.
    return rule.kind != ReminderKind::countdown && rule.usesLunarCalendar;
}

std::optional<Issue> dateIssue(const ReminderRule& rule)
{
    if (countsLunarDate(rule)) {
        // A lunar value out of range is as good as no value at all.
        if (!rule.lunarMonth || !rule.lunarDay || *rule.lunarMonth < 1 || *rule.lunarMonth > 12
            || *rule.lunarDay < 1 || *rule.lunarDay > 30)
            return Issue::missingDate;
        return std::nullopt;
    }
    if (!rule.gregorianAnchor)
        return Issue::missingDate;
    // An anchor exists by now, so a failure here can only mean its year is out of range.
    if (!inPickerYears(rule.gregorianAnchor))
        return Issue::outOfRange;
    return std::nullopt;
}

std::optional<Issue> countdownIssue(const ReminderRule& rule, const CivilDate& today)
{
    // Needs an anchor, so `dateIssue` must have passed before this is called.
    const CivilDate anchor = *rule.gregorianAnchor;
    if (today >= anchor)
        return Issue::countdownNotInFuture;
    const auto leadStart = shiftedDay(anchor, -rule.leadDays);
    // With today 5 March and the target 10 March, 5 lead days are refused and 4 accepted. The
    // target is tested first so that a past one is reported as such.
    if (!leadStart || today >= *leadStart)
        return Issue::leadPassesToday;
    return std::nullopt;
}

} // namespace

DateFields DateFields::of(const ReminderRule& rule)
{
    // Must list the same fields as `applyTo` and the struct: one left out would be lost on a
    // switch and upset the comparison that detects edits. Lead days are not among them and carry
    // over between kinds.
    return {
        .usesLunarCalendar = rule.usesLunarCalendar,
        .lunarMonth = rule.lunarMonth,
        .lunarDay = rule.lunarDay,
        .isLeapMonth = rule.isLeapMonth,
        .leapFallback = rule.leapFallback,
        .shortMonthFallback = rule.shortMonthFallback,
        .gregorianAnchor = rule.gregorianAnchor,
    };
}

void DateFields::applyTo(ReminderRule& rule) const
{
    rule.usesLunarCalendar = usesLunarCalendar;
    rule.lunarMonth = lunarMonth;
    rule.lunarDay = lunarDay;
    rule.isLeapMonth = isLeapMonth;
    rule.leapFallback = leapFallback;
    rule.shortMonthFallback = shortMonthFallback;
    rule.gregorianAnchor = gregorianAnchor;
}

ReminderRule filledForEditing(const ReminderRule& rule, const CivilDate& today)
{
    ReminderRule filled = rule;
    if (filled.kind == ReminderKind::countdown) {
        // A countdown already past stays as it is: the editor shows it and the checks explain it.
        if (!filled.gregorianAnchor)
            filled.gregorianAnchor = freshCountdownAnchor(filled, today);
    } else if (filled.usesLunarCalendar) {
        fillLunarDefaults(filled);
    } else if (!filled.gregorianAnchor) {
        // An anchor outside the covered years is left in place, so the user sees it and `issue`
        // reports it.
        filled.gregorianAnchor = today;
    }
    return filled;
}

ReminderRule switching(const ReminderRule& rule, ReminderKind kind, const CivilDate& today)
{
    ReminderRule switched = rule;
    switched.kind = kind;
    settle(switched, today);
    return switched;
}

ReminderRule switching(const ReminderRule& rule, ReminderKind kind, const CivilDate& today, KindMemory& memory)
{
    const DateFields current = DateFields::of(rule);
    // Before the first switch nothing has been entered, so the opening date counts as changed: it
    // is remembered and carried over.
    const bool untouched = memory.enteredWith && *memory.enteredWith == current;
    // A changed date overwrites the memory of its kind. An untouched one is stored only if there
    // is none yet, so a date that `settle` substituted does not displace the user's own.
    if (!untouched)
        memory.dates.insert_or_assign(rule.kind, current);
    else
        memory.dates.try_emplace(rule.kind, current);

    ReminderRule switched = rule;
    switched.kind = kind;
    // A birthday of 1990-05-04 switched to a countdown gets a fresh anchor; switched back
    // untouched, it shows 1990-05-04 again.
    if (untouched) {
        if (const auto remembered = memory.dates.find(kind); remembered != memory.dates.end())
            remembered->second.applyTo(switched);
    }
    // Runs after the remembered date is restored, since a countdown date may no longer hold with
    // the present lead days.
    settle(switched, today);
    // Taken after settling; otherwise the automatic filling would look like a user's edit at the
    // next switch.
    memory.enteredWith = DateFields::of(switched);
    return switched;
}

ReminderRule usingCalendar(const ReminderRule& rule, Entry entry, const CivilDate& today)
{
    ReminderRule changed = rule;
    if (rule.kind != ReminderKind::birthday && rule.kind != ReminderKind::anniversary)
        return changed;
    // Fields of the side being left are not cleared, so switching back finds them.
    changed.usesLunarCalendar = entry == Entry::lunar;
    if (changed.usesLunarCalendar)
        fillLunarDefaults(changed);
    else
        fillGregorianToday(changed, today);
    return changed;
}

DayRange pickerDays(ReminderKind kind, const CivilDate& today)
{
    constexpr CivilDate first{firstYear, 1, 1};
    constexpr CivilDate last{lastYear, 12, 31};
    CivilDate lower = first;
    // On 2100-12-31 tomorrow is 2101-01-01, which the clamp below brings back to 2100-12-31.
    if (kind == ReminderKind::countdown)
        lower = shiftedDay(today, 1).value_or(today);
    // From the last covered day on there is no later day to offer: the range closes on that day.
    return {.first = std::clamp(lower, first, last), .last = last};
}

InstantRange pickerRange(ReminderKind kind, const CivilDate& today, const CalendarCore::TimeZone& zone)
{
    // Built on `pickerDays`, so the day bounds and the instant bounds follow the same rule.
    const DayRange days = pickerDays(kind, today);
    return {.lower = instantOf(days.first, zone), .upper = instantOf(days.last, zone)};
}

std::int64_t instantOf(const CivilDate& date, const CalendarCore::TimeZone& zone)
{
    // An impossible date such as 30 February is turned away before the zone is consulted.
    if (!date.ok())
        return 0;
    return ZonedDay::instant(date, noonMinutes, zone).value_or(0);
}

CivilDate civilOf(std::int64_t instant, const CalendarCore::TimeZone& zone)
{
    const auto read = ZonedDay::civilDateAndMinutes(instant, zone);
    return read ? read->date : CivilDate{1970, 1, 1};
}

std::optional<Issue> issue(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup,
                           const std::optional<ReminderRule>& original)
{
    // Trimmed first, so a title of blanks alone counts as empty and outer blanks do not use up the
    // limit.
    const std::string title = rule.trimmedTitle();
    if (title.empty())
        return Issue::emptyTitle;
    if (TitleText::graphemeCount(title) > ReminderRule::maxTitleLength)
        return Issue::titleTooLong;
    // Has to come before the countdown check, which dereferences the anchor.
    if (const auto problem = dateIssue(rule))
        return problem;
    // Renaming, retiming or switching off a reminder whose days have run out is never blocked.
    if (original && original->kind == rule.kind && DateFields::of(*original) == DateFields::of(rule)
        && original->leadDays == rule.leadDays)
        return std::nullopt;
    // Comes before the general search below so that a countdown gets its specific reason.
    if (rule.kind == ReminderKind::countdown) {
        if (const auto problem = countdownIssue(rule, today))
            return problem;
    }
    // One coming occurrence is enough, so no more are asked for.
    if (ReminderModel::occurrences(rule, today, 1, lookup).empty())
        return Issue::noUpcomingDate;
    return std::nullopt;
}

} // namespace VeltraneUI::ReminderForm
