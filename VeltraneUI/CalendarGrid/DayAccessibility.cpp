#include "CalendarGrid/DayAccessibility.h"

#include "Foundation/LocalizedText.h"

#include <CalendarCore/Arithmetic.h>

#include <array>

namespace VeltraneUI::DayAccessibility {

namespace {

constexpr std::array<std::string_view, 7> englishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> englishMonths{"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> japaneseWeekdays{"日", "月", "火", "水", "木", "金", "土"};
constexpr std::array<std::string_view, 7> koreanWeekdays{"일", "월", "화", "수", "목", "금", "토"};
constexpr std::array<std::string_view, 7> chineseWeekdays{"日", "一", "二", "三", "四", "五", "六"};

std::string englishMonth(std::int64_t month)
{
    if (month < 1 || month > 12)
        return std::to_string(month);
    return std::string(englishMonths[static_cast<std::size_t>(month - 1)]);
}

} // namespace

std::string spokenDate(const CivilDate& date, Language language)
{
    const auto weekday = static_cast<std::size_t>(date.weekday().value_or(0));   // 0 = Sunday
    const std::string month = std::to_string(date.month);
    const std::string day = std::to_string(date.day);
    switch (language) {
    case Language::en:
        return std::string(englishWeekdays[weekday]) + ", " + englishMonth(date.month) + " " + day;
    case Language::ja: return month + "月" + day + "日 " + std::string(japaneseWeekdays[weekday]) + "曜日";
    case Language::ko: return month + "월 " + day + "일 " + std::string(koreanWeekdays[weekday]) + "요일";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return month + "月" + day + "日 星期" + std::string(chineseWeekdays[weekday]);
}

std::string eventCountText(std::int64_t count, Language language)
{
    static constexpr LocalizedText oneEvent{"{} 個日程", {}, "{} 个日程", "{} event", "予定{}件", "일정 {}개"};
    static constexpr LocalizedText events{"{} 個日程", {}, "{} 个日程", "{} events", "予定{}件", "일정 {}개"};
    return fillIn((count == 1 ? oneEvent : events)(language), std::to_string(count));
}

std::string_view separator(Language language) noexcept
{
    static constexpr LocalizedText separators{"，", {}, "，", ", ", "、", ", "};
    return separators(language);
}

std::string label(const CivilDate& date, const std::optional<std::string>& secondary, bool isToday,
                  std::int64_t eventCount, bool isSelected, Language language)
{
    static constexpr LocalizedText todayWord{"今天", {}, "今天", "today", "今日", "오늘"};
    static constexpr LocalizedText selectedWord{"已選取", {}, "已选中", "selected", "選択中", "선택됨"};
    const std::string_view glue = separator(language);
    std::string text = spokenDate(date, language);
    const auto append = [&](std::string_view piece) { text.append(glue).append(piece); };
    if (secondary && !secondary->empty())
        append(*secondary);
    if (isToday)
        append(todayWord(language));
    if (eventCount > 0)
        append(eventCountText(eventCount, language));
    if (isSelected)
        append(selectedWord(language));
    return text;
}

std::string monthLabel(std::int64_t year, std::int64_t month, Language language)
{
    switch (language) {
    case Language::en: return englishMonth(month) + " " + std::to_string(year);
    case Language::ko: return std::to_string(year) + "년 " + std::to_string(month) + "월";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans:
    case Language::ja: break;
    }
    return std::to_string(year) + "年" + std::to_string(month) + "月";
}

std::string_view openMonthHint(Language language) noexcept
{
    static constexpr LocalizedText hint{"打開這個月", {}, "打开这个月", "Opens this month", "この月を開きます",
                                        "이 달을 엽니다"};
    return hint(language);
}

} // namespace VeltraneUI::DayAccessibility
