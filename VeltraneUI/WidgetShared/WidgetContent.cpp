#include "WidgetShared/WidgetContent.h"

#include "WidgetShared/WidgetStrings.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Schedule/CivilDateSteps.h"
#include "Schedule/ZonedDay.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/TimeZone.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>

namespace VeltraneUI {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// Indexed by month - 1.
// The month of the widget's date, by the month clamped to 1-12: English names it, the others count
// the month as given.
constexpr std::array<LocalizedText, 12> monthTexts{{
    {"{}月", {}, "{}月", "Jan", "{}月", "{}월"}, {"{}月", {}, "{}月", "Feb", "{}月", "{}월"},
    {"{}月", {}, "{}月", "Mar", "{}月", "{}월"}, {"{}月", {}, "{}月", "Apr", "{}月", "{}월"},
    {"{}月", {}, "{}月", "May", "{}月", "{}월"}, {"{}月", {}, "{}月", "Jun", "{}月", "{}월"},
    {"{}月", {}, "{}月", "Jul", "{}月", "{}월"}, {"{}月", {}, "{}月", "Aug", "{}月", "{}월"},
    {"{}月", {}, "{}月", "Sep", "{}月", "{}월"}, {"{}月", {}, "{}月", "Oct", "{}月", "{}월"},
    {"{}月", {}, "{}月", "Nov", "{}月", "{}월"}, {"{}月", {}, "{}月", "Dec", "{}月", "{}월"},
}};

// Moon shapes in MoonPhaseModel::Shape order.
constexpr std::array<std::string_view, 8> moonSymbols{
    "moonphase.new.moon",      "moonphase.waxing.crescent", "moonphase.first.quarter", "moonphase.waxing.gibbous",
    "moonphase.full.moon",     "moonphase.waning.gibbous",  "moonphase.last.quarter",  "moonphase.waning.crescent",
};
static_assert(static_cast<std::size_t>(MoonPhaseModel::Shape::waningCrescent) == moonSymbols.size() - 1);

std::vector<std::string> firstTexts(const std::vector<DisplayItem>& items)
{
    std::vector<std::string> texts;
    for (const DisplayItem& item : items) {
        if (texts.size() == WidgetContent::activityLimit)
            break;
        texts.push_back(item.text);
    }
    return texts;
}

std::string upcomingWhen(const CivilDate& event, const CivilDate& date, std::int64_t displayMinutes, bool isAllDay,
                         Language language)
{
    const WidgetStrings strings(language);
    const std::int64_t ahead = EventAlerts::daysBetween(date, event);
    std::string text;
    if (ahead == 0) {
        text = strings.today();
    } else if (ahead == 1) {
        text = strings.tomorrow();
    } else {
        text = std::to_string(event.month) + "/" + std::to_string(event.day);
    }
    text += ' ';
    if (isAllDay) {
        text += strings.allDay();
    } else {
        // A stored start outside the day still prints as a time of day.
        const std::int64_t minutes = CalendarCore::floorMod(displayMinutes, 1440);
        char clock[8];
        std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
        text += clock;
    }
    return text;
}

} // namespace

std::string WidgetContent::monthText(std::int64_t month, Language language)
{
    const auto row = static_cast<std::size_t>(std::clamp<std::int64_t>(month, 1, 12) - 1);
    return fillIn(monthTexts[row](language), std::to_string(month));
}

std::string_view WidgetContent::moonSymbol(MoonPhaseModel::Shape shape) noexcept
{
    return moonSymbols[static_cast<std::size_t>(shape)];
}

std::optional<std::int64_t> WidgetContent::startOfDay(const CivilDate& date, const CalendarCore::TimeZone& zone)
{
    const auto dayNumber = CivilDateSteps::saneDayNumber(date);
    if (!dayNumber)
        return std::nullopt;
    const CalendarCore::TimeZone::LocalTime midnight =
        zone.localTime((*dayNumber - CalendarCore::unixEpochDayNumber) * secondsPerDay);
    // Where the clock skips midnight the day begins at the change itself, the first instant it has.
    return midnight.kind == CalendarCore::TimeZone::LocalTime::Kind::skipped ? midnight.later : midnight.earlier;
}

std::vector<WidgetContent::Midnight> WidgetContent::midnights(std::int64_t from, std::int64_t days,
                                                              const CalendarCore::TimeZone& zone)
{
    std::vector<Midnight> pairs;
    if (days <= 0)
        return pairs;
    const auto today = ZonedDay::civilDateAndMinutes(from, zone);
    if (!today)
        return pairs;
    pairs.push_back({from, today->date});
    // Callers ask for a few days; a wild count is no reason to build a long list.
    const std::int64_t count = std::min<std::int64_t>(days, 366);
    for (std::int64_t i = 1; i < count; ++i) {
        const CivilDate date = EventAlerts::addingDays(i, today->date);
        const auto start = startOfDay(date, zone);
        if (!start)
            continue;
        pairs.push_back({*start, date});
    }
    return pairs;
}

std::vector<WidgetDay::Upcoming> WidgetContent::upcomingLines(std::span<const WidgetSnapshot::UpcomingEvent> events,
                                                              const CivilDate& date, std::int64_t now,
                                                              const CalendarCore::TimeZone& deviceZone,
                                                              Language language)
{
    const auto deviceNow = ZonedDay::civilDateAndMinutes(now, deviceZone);
    struct Kept {
        CivilDate date;
        std::int64_t sortMinute;
        const WidgetSnapshot::UpcomingEvent* event;
    };
    std::vector<Kept> kept;
    for (const WidgetSnapshot::UpcomingEvent& event : events) {
        const auto eventDate = CivilDate::fromDashedNumbers(event.date);
        if (!eventDate || eventDate->tuple() < date.tuple())
            continue;
        if (!event.isAllDay && deviceNow && eventDate->tuple() == deviceNow->date.tuple()
            && event.startMinutes < deviceNow->minutes)
            continue;
        kept.push_back({*eventDate, event.isAllDay ? -1 : event.startMinutes, &event});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return std::tuple(a.date.year, a.date.month, a.date.day, a.sortMinute)
             < std::tuple(b.date.year, b.date.month, b.date.day, b.sortMinute);
    });
    std::vector<WidgetDay::Upcoming> lines;
    for (const Kept& k : kept) {
        if (lines.size() == upcomingLimit)
            break;
        lines.push_back({k.event->title, upcomingWhen(k.date, date, k.event->isAllDay ? 0 : k.event->startMinutes,
                                                      k.event->isAllDay, language)});
    }
    return lines;
}

std::optional<WidgetDay> WidgetContent::day(const CivilDate& date, const WidgetSnapshot& snapshot, std::int64_t now,
                                            const CalendarCore::TimeZone& deviceZone)
{
    CalendarCore::Almanac::Day record;
    try {
        record = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
    } catch (const std::exception&) {
        // Whatever the reason, the widget shows its out-of-range text rather than part of a day.
        return std::nullopt;
    }
    const PresentationPolicy policy = snapshot.policy();
    const Language language = policy.language();
    const DayPresentation presentation = AlmanacDayPresenter::present(record, policy, AppPreferences{});

    std::vector<Countdown::Target> targets = snapshot.countdowns;
    std::optional<Countdown::Line> nextTerm;
    if (const auto term = Countdown::nextSolarTerm(EventAlerts::addingDays(1, date), language, policy.calendarBasis())) {
        const std::vector<Countdown::Line> termLines = Countdown::lines(std::span(&*term, 1), date, 1);
        if (!termLines.empty())
            nextTerm = termLines.front();
        if (snapshot.includeNextTerm)
            targets.push_back(*term);
    }

    WidgetDay result;
    result.date = date;
    result.dayNumber = std::to_string(date.day);
    result.monthText = monthText(date.month, language);
    result.weekday = std::string(Labels{language}.weekdayName(presentation.dateHeader.weekdayIndex));
    result.lunar = AlmanacDayPresenter::lunarText(AlmanacDayPresenter::shownLunar(record, policy), language);
    if (const auto term = AlmanacDayPresenter::shownTerm(record, policy))
        result.termToday = std::string(Countdown::termName(*term, language));
    result.yi = firstTexts(presentation.auspicious);
    result.ji = firstTexts(presentation.inauspicious);
    result.nextTerm = nextTerm;
    result.countdowns = Countdown::lines(targets, date, countdownLimit);
    result.moonSymbol = std::string(moonSymbol(MoonPhaseModel::phase(date, policy.timeZone()).shape));
    result.upcoming = upcomingLines(snapshot.upcoming, date, now, deviceZone, language);
    result.language = language;
    return result;
}

} // namespace VeltraneUI
