#pragma once

#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <QUuid>

#include <array>
#include <string>
#include <vector>

// Events and reminders of every kind for export and import runs: repeats with excluded days and
// ends, all-day and timed events in several zones, lunar reminders in leap months, birthdays,
// anniversaries and countdowns, titles in Han, Hangul, kana and emoji. Shared by the tests and the
// benchmark. Deterministic for a given count.
namespace ArchiveSamples {

inline QUuid sampleID(int kind, int index)
{
    return QUuid(static_cast<uint>(0x5A000000 + kind), 0x1234, 0x4abc, 0x8d, 0xe0, 0x00, 0x00,
                 static_cast<uchar>(index >> 24), static_cast<uchar>(index >> 16), static_cast<uchar>(index >> 8),
                 static_cast<uchar>(index));
}

inline std::vector<VeltraneUI::EventItem> events(int count)
{
    using VeltraneUI::EventItem;
    static const std::array<const char*, 6> titles{"Dentist", "端午節家宴", "팀 회의", "お花見 🌸", "👨‍👩‍👧 family day", "Renew passport"};
    static const std::array<const char*, 4> zones{"Asia/Taipei", "Europe/Berlin", "America/New_York", "Asia/Seoul"};
    std::vector<EventItem> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EventItem item;
        item.id = sampleID(1, i);
        item.title = std::string(titles[static_cast<std::size_t>(i) % titles.size()]) + " " + std::to_string(i);
        item.isAllDay = i % 7 == 0;
        item.start = VeltraneUI::CivilDate{2024 + i % 5, 1 + i % 12, 1 + i % 28};
        item.end = item.start;
        item.startMinutes = item.isAllDay ? 0 : 480 + i % 600;
        item.endMinutes = item.isAllDay ? 0 : item.startMinutes + 45;
        item.timeZoneID = zones[static_cast<std::size_t>(i) % zones.size()];
        item.recurrence = static_cast<EventItem::Recurrence>(i % 6);
        if (i % 3 == 0)
            item.alarmOffsetMinutes = (i % 4) * 15;
        if (i % 2 == 0)
            item.location = i % 4 == 0 ? std::string() : "台北市信義區 " + std::to_string(i);
        if (i % 5 == 0)
            item.url = "https://example.org/e/" + std::to_string(i);
        if (i % 6 == 0)
            item.tagsRaw = "family,節日";
        if (i % 8 == 0)
            item.colorToken = "accent.red";
        if (i % 9 == 0)
            item.notes = "Line one\nLine two — “quoted” \\ slash";
        item.category = static_cast<EventItem::Category>(i % 5);
        if (item.recurrence != EventItem::Recurrence::none) {
            item.excludedDates = {VeltraneUI::CivilDate{item.start.year + 1, item.start.month, item.start.day},
                                  VeltraneUI::CivilDate{item.start.year, 12, 31}};
            if (i % 4 == 1)
                item.repeatUntil = VeltraneUI::CivilDate{item.start.year + 3, 6, 30};
        }
        items.push_back(std::move(item));
    }
    return items;
}

inline std::vector<VeltraneUI::ReminderRule> reminders(int count)
{
    using VeltraneUI::ReminderRule;
    static const std::array<const char*, 5> titles{"外婆生日", "Mum's birthday 🎂", "結婚記念日", "제사", "Exam countdown"};
    std::vector<ReminderRule> rules;
    rules.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ReminderRule rule;
        rule.id = sampleID(2, i);
        rule.kind = static_cast<VeltraneUI::ReminderKind>(i % 4);
        rule.title = std::string(titles[static_cast<std::size_t>(i) % titles.size()]) + " " + std::to_string(i);
        rule.usesLunarCalendar = rule.kind != VeltraneUI::ReminderKind::countdown && i % 3 != 2;
        if (rule.usesLunarCalendar) {
            rule.lunarMonth = 1 + i % 12;
            rule.lunarDay = 1 + i % 30;
            rule.isLeapMonth = i % 5 == 0;   // a leap month: falls back or skips in other years
            rule.leapFallback = i % 2 == 0 ? VeltraneUI::LeapFallback::skipYear : VeltraneUI::LeapFallback::sameDayInNormalMonth;
            rule.shortMonthFallback = i % 3 == 0 ? VeltraneUI::ShortMonthFallback::skipYear
                                                 : VeltraneUI::ShortMonthFallback::lastDayOfMonth;
        } else {
            rule.gregorianAnchor = VeltraneUI::CivilDate{2026 + i % 4, 1 + i % 12, 1 + i % 28};
        }
        rule.leadDays = i % 8;
        rule.triggerTimeMinutes = (i * 37) % 1440;
        rule.isEnabled = i % 10 != 0;
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace ArchiveSamples
