/*
 * Gives an event its value operations: tidying it for saving, cutting days out of a series,
 * merging an editor's changes into the stored event, and comparing and hashing. The member
 * functions leave the event they are called on untouched and hand back a new value, so the caller
 * has to store the result. Comparison, merge and hash share one notion of equal text, canonical
 * equivalence, and have to change together: a field or text rule altered in one of them needs the
 * same look in the others.
 */
#include "Schedule/EventItem.h"

#include "Foundation/HashFeed.h"
#include "Schedule/CivilDateSteps.h"
#include "Schedule/EditedFields.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/TitleText.h"

#include <QHashFunctions>

#include <algorithm>
#include <tuple>

namespace VeltraneUI {

namespace {

bool equalTexts(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    // An absent text equals only another absent one, never a present but empty one. Past this test
    // both hold a value, so they can be dereferenced.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return TitleText::canonicallyEqual(*a, *b);
}

void feed(HashFeed& hash, const CivilDate& date)
{
    hash << date.year << date.month << date.day;
}

void feed(HashFeed& hash, const std::optional<std::string>& text)
{
    // The presence mark keeps an absent text apart from an empty one, the same distinction
    // `equalTexts` makes.
    hash << text.has_value();
    if (text)
        hash << TitleText::canonicalForm(*text);
}

} // namespace

std::string EventItem::trimmedTitle() const
{
    return TitleText::trimmed(title);
}

bool EventItem::isSavable() const
{
    // A title of nothing but blanks counts as empty here, although `title` itself keeps them.
    return !trimmedTitle().empty();
}

EventItem EventItem::normalized() const
{
    EventItem copy = *this;
    // Compares the day first and the minutes only on equal days; an end equal to the start is left
    // alone.
    if (std::tie(end, endMinutes) < std::tie(start, startMinutes)) {
        copy.end = start;
        // A start at 600 gives an end at 660. From 1380 on, adding 60 would reach 1440, outside
        // the range of a day, so the end stays at 1439.
        copy.endMinutes = startMinutes >= 1439 - 60 ? 1439 : startMinutes + 60;   // never past 23:59
    }
    if (recurrence == Recurrence::none || recurrence == Recurrence::custom) {
        copy.excludedDates.clear();
        copy.repeatUntil.reset();
    }
    // The set is ordered, so this drops the days strictly before the start; an exclusion of the
    // start day itself stays.
    copy.excludedDates.erase(copy.excludedDates.begin(), copy.excludedDates.lower_bound(start));
    return copy;
}

std::optional<EventItem> EventItem::applying(const EventDeletion& deletion) const
{
    if (std::holds_alternative<EventDeletion::All>(deletion.choice) || !EventExpansion::repeats(*this))
        return std::nullopt;

    EventItem copy = *this;
    if (const auto* only = std::get_if<EventDeletion::OnlyThis>(&deletion.choice)) {
        copy.excludedDates.insert(only->day);
    } else if (const auto* following = std::get_if<EventDeletion::ThisAndFollowing>(&deletion.choice)) {
        if (following->day <= start)
            return std::nullopt;
        // The repeat end is inclusive, so the series must stop the day before the chosen one:
        // deleting from 10 March on leaves 9 March as the last possible day. A repeat end already
        // at 5 March stays, since a deletion must not lengthen the series.
        const CivilDate last = EventAlerts::addingDays(-1, following->day);
        if (!copy.repeatUntil || last < *copy.repeatUntil)
            copy.repeatUntil = last;
        copy.excludedDates.erase(copy.excludedDates.upper_bound(last), copy.excludedDates.end());
    }

    // The search runs from the start to the last day the calendar steps cover, and the clamp keeps
    // the distance from going negative for a start beyond it. A daily series from 1 to 3 May with
    // the 1st and 2nd excluded has nothing left once the 3rd goes too, so the whole event is given
    // up.
    const std::int64_t horizon =
        std::max<std::int64_t>(0, EventAlerts::daysBetween(copy.start, CivilDateSteps::lastCoveredDay));
    if (EventAlerts::occurrences(copy, copy.start, horizon, 1).empty())
        return std::nullopt;   // nothing left of the series
    return copy;
}

EventItem EventItem::withEditsOf(const EventItem& baseline, const EventItem& edited) const
{
    EventItem merged = *this;
    const auto sameText = [](const std::string& a, const std::string& b) { return TitleText::canonicallyEqual(a, b); };
    takeEdited(merged, baseline, edited, &EventItem::title, sameText);
    takeEdited(merged, baseline, edited, &EventItem::isAllDay);
    takeEdited(merged, baseline, edited, &EventItem::start);
    takeEdited(merged, baseline, edited, &EventItem::startMinutes);
    takeEdited(merged, baseline, edited, &EventItem::end);
    takeEdited(merged, baseline, edited, &EventItem::endMinutes);
    takeEdited(merged, baseline, edited, &EventItem::timeZoneID, sameText);
    takeEdited(merged, baseline, edited, &EventItem::recurrence);
    takeEdited(merged, baseline, edited, &EventItem::alarmOffsetMinutes);
    for (auto field : {&EventItem::location, &EventItem::url, &EventItem::tagsRaw, &EventItem::colorToken, &EventItem::notes})
        takeEdited(merged, baseline, edited, field, equalTexts);
    takeEdited(merged, baseline, edited, &EventItem::category);
    // Days are taken out of a series one at a time, here and elsewhere: the user's additions and
    // removals go onto the stored days rather than replacing them.
    for (const CivilDate& day : baseline.excludedDates)
        if (!edited.excludedDates.contains(day))
            merged.excludedDates.erase(day);
    // With 3 in the baseline, 3 and 10 in the edited event and 3 and 17 stored by now, the result
    // holds 3, 10 and 17.
    for (const CivilDate& day : edited.excludedDates)
        if (!baseline.excludedDates.contains(day))
            merged.excludedDates.insert(day);
    takeEdited(merged, baseline, edited, &EventItem::repeatUntil);
    return merged;
}

std::vector<EventItem::Recurrence> EventItem::recurrencePickerOptions(Recurrence current)
{
    std::vector<Recurrence> options;
    for (const Recurrence option : CalendarCore::allCases<Recurrence>) {
        // An event that already has `custom` must find its own value among the choices; the order
        // is that of `allCases`.
        if (option != Recurrence::custom || current == Recurrence::custom)
            options.push_back(option);
    }
    return options;
}

bool operator==(const EventItem& a, const EventItem& b)
{
    return a.id == b.id && a.source == b.source && TitleText::canonicallyEqual(a.title, b.title)
           && a.isAllDay == b.isAllDay && a.start == b.start && a.startMinutes == b.startMinutes
           && a.end == b.end && a.endMinutes == b.endMinutes
           && TitleText::canonicallyEqual(a.timeZoneID, b.timeZoneID) && a.recurrence == b.recurrence
           && a.alarmOffsetMinutes == b.alarmOffsetMinutes && equalTexts(a.location, b.location)
           && equalTexts(a.url, b.url) && equalTexts(a.tagsRaw, b.tagsRaw)
           && equalTexts(a.colorToken, b.colorToken) && equalTexts(a.notes, b.notes)
           && a.category == b.category && a.excludedDates == b.excludedDates && a.repeatUntil == b.repeatUntil;
}

} // namespace VeltraneUI

// Texts go in by canonical form because equality ignores how an accented letter is composed;
// hashing the stored bytes would give equal items different hashes and break lookups in unordered
// containers.
std::size_t std::hash<VeltraneUI::EventItem>::operator()(const VeltraneUI::EventItem& item) const
{
    using namespace VeltraneUI;
    HashFeed hash;
    hash << static_cast<std::int64_t>(qHash(item.id)) << rawValue(item.source)
         << TitleText::canonicalForm(item.title) << item.isAllDay;
    feed(hash, item.start);
    hash << item.startMinutes;
    feed(hash, item.end);
    hash << item.endMinutes << TitleText::canonicalForm(item.timeZoneID) << rawValue(item.recurrence)
         << item.alarmOffsetMinutes;
    for (const auto* text : {&item.location, &item.url, &item.tagsRaw, &item.colorToken, &item.notes})
        feed(hash, *text);
    // The number of days goes in ahead of them, marking where their run ends and the repeat end
    // begins.
    hash << rawValue(item.category) << static_cast<std::int64_t>(item.excludedDates.size());
    for (const CivilDate& day : item.excludedDates)   // a set iterates in order: insertion order plays no part
        feed(hash, day);
    hash << item.repeatUntil.has_value();
    if (item.repeatUntil)
        feed(hash, *item.repeatUntil);
    return hash.value();
}
