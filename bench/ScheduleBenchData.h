#pragma once

// Sample schedules shared by the schedule benchmarks.

#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace VeltraneUI {

// Five repeats in turn; starts spread over the two years before 1 March 2026, every third event with
// a few excluded days, every seventh with a repeat end, every eleventh two days long; alerts 0, 15,
// 30 or 45 minutes ahead.
inline std::vector<EventItem> mixedEvents()
{
    using R = EventItem::Recurrence;
    constexpr std::array repeats{R::daily, R::weekly, R::monthly, R::yearly, R::none};
    std::vector<EventItem> events;
    const CivilDate firstStart{2024, 3, 1};
    for (std::int64_t i = 0; i < 500; ++i) {
        EventItem item;
        item.id = QUuid::createUuid();
        item.title = "Event " + std::to_string(i);
        item.recurrence = repeats[static_cast<std::size_t>(i) % repeats.size()];
        item.start = EventAlerts::addingDays(i * 733 % 760, firstStart);
        item.end = EventAlerts::addingDays(i % 11 == 0 ? 1 : 0, item.start);
        item.startMinutes = 540;
        item.endMinutes = 600;
        item.timeZoneID = "Asia/Taipei";
        item.alarmOffsetMinutes = i % 4 * 15;
        if (i % 3 == 0) {
            for (std::int64_t k = 1; k <= 4; ++k)
                item.excludedDates.insert(EventAlerts::addingDays(k * 97 + i, firstStart));
        }
        if (i % 7 == 0)
            item.repeatUntil = EventAlerts::addingDays(900 + i, firstStart);
        events.push_back(item);
    }
    return events;
}

// `count` events for the store benchmarks, each titled `title` and its number, with `notes`: starts
// spread over 700 days from 1 March 2024, from 09:00 on by a minute more each, an hour long, in
// Taipei and Berlin in turn, every fifth weekly.
inline std::vector<EventItem> storeEvents(int count, const std::string& title, const std::string& notes)
{
    std::vector<EventItem> events;
    const CivilDate firstStart{2024, 3, 1};
    for (int i = 0; i < count; ++i) {
        EventItem item;
        item.id = QUuid::createUuid();
        item.title = title + std::to_string(i);
        item.start = item.end = EventAlerts::addingDays(i % 700, firstStart);
        item.startMinutes = 540 + i % 600;
        item.endMinutes = item.startMinutes + 60;
        item.timeZoneID = i % 2 == 0 ? "Asia/Taipei" : "Europe/Berlin";
        item.recurrence = i % 5 == 0 ? EventItem::Recurrence::weekly : EventItem::Recurrence::none;
        item.notes = notes;
        events.push_back(item);
    }
    return events;
}

// Lunar reminders (every seventh in a leap month, day 30 in every fifth, both fallbacks in turn),
// birthdays, anniversaries and countdowns, one of each kind in turn.
inline std::vector<ReminderRule> mixedReminders(int count)
{
    std::vector<ReminderRule> rules;
    for (int i = 0; i < count; ++i) {
        ReminderRule rule;
        rule.id = QUuid::createUuid();
        rule.title = "Reminder " + std::to_string(i);
        rule.leadDays = i % 8;
        rule.triggerTimeMinutes = 480 + i % 120;
        switch (i % 4) {
        case 0:
            rule.kind = ReminderKind::lunarRecurring;
            rule.lunarMonth = i % 12 + 1;
            rule.lunarDay = i % 5 == 0 ? 30 : i % 29 + 1;
            rule.isLeapMonth = i % 7 == 0;
            rule.leapFallback = i % 8 == 0 ? LeapFallback::skipYear : LeapFallback::sameDayInNormalMonth;
            rule.shortMonthFallback = i % 3 == 0 ? ShortMonthFallback::skipYear : ShortMonthFallback::lastDayOfMonth;
            break;
        case 1:
        case 2:
            rule.kind = i % 4 == 1 ? ReminderKind::birthday : ReminderKind::anniversary;
            rule.usesLunarCalendar = false;
            rule.gregorianAnchor = EventAlerts::addingDays(i * 37 % 366, {1990, 1, 1});
            break;
        default:
            rule.kind = ReminderKind::countdown;
            rule.usesLunarCalendar = false;
            rule.gregorianAnchor = EventAlerts::addingDays(i * 3, {2026, 3, 15});
            break;
        }
        rules.push_back(rule);
    }
    return rules;
}

} // namespace VeltraneUI
