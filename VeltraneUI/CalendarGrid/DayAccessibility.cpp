#include "CalendarGrid/DayAccessibility.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/NumberedFillIn.h"

#include <CalendarCore/Arithmetic.h>

#include <array>

namespace VeltraneUI::DayAccessibility {

namespace {

// Sunday first.
constexpr std::array<LocalizedText, 7> weekdayNames{{
    {"星期日", {}, "星期日", "Sunday", "日曜日", "일요일"},
    {"星期一", {}, "星期一", "Monday", "月曜日", "월요일"},
    {"星期二", {}, "星期二", "Tuesday", "火曜日", "화요일"},
    {"星期三", {}, "星期三", "Wednesday", "水曜日", "수요일"},
    {"星期四", {}, "星期四", "Thursday", "木曜日", "목요일"},
    {"星期五", {}, "星期五", "Friday", "金曜日", "금요일"},
    {"星期六", {}, "星期六", "Saturday", "土曜日", "토요일"},
}};
constexpr std::array<std::string_view, 12> englishMonths{"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};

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
    // {1} the month, {2} the day, {3} the weekday, {4} the month's English name.
    static constexpr LocalizedText spoken{"{1}月{2}日 {3}", {}, "{1}月{2}日 {3}", "{3}, {4} {2}", "{1}月{2}日 {3}",
                                          "{1}월 {2}일 {3}"};
    return fillInNumbered(spoken(language), {std::to_string(date.month), std::to_string(date.day),
                                             weekdayNames[weekday](language), englishMonth(date.month)});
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

std::string_view selectedWord(Language language) noexcept
{
    static constexpr LocalizedText word{"已選取", {}, "已选中", "selected", "選択中", "선택됨"};
    return word(language);
}

std::string label(const CivilDate& date, const std::optional<std::string>& secondary, bool isToday,
                  std::int64_t eventCount, bool isSelected, Language language)
{
    static constexpr LocalizedText todayWord{"今天", {}, "今天", "today", "今日", "오늘"};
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
    // {1} the year, {2} the month, {3} the month's English name.
    static constexpr LocalizedText label{"{1}年{2}月", {}, "{1}年{2}月", "{3} {1}", "{1}年{2}月", "{1}년 {2}월"};
    return fillInNumbered(label(language), {std::to_string(year), std::to_string(month), englishMonth(month)});
}

std::string_view openMonthHint(Language language) noexcept
{
    static constexpr LocalizedText hint{"打開這個月", {}, "打开这个月", "Opens this month", "この月を開きます",
                                        "이 달을 엽니다"};
    return hint(language);
}

} // namespace VeltraneUI::DayAccessibility
