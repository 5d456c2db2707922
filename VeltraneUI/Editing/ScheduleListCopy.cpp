#include "Editing/ScheduleListCopy.h"

#include "Foundation/ChineseNumeral.h"
#include "Foundation/ClockText.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarLookup.h"
#include "Schedule/EventItem.h"

#include <CalendarCore/Almanac.h>

namespace VeltraneUI {

namespace {

constexpr LocalizedText allDayWord{
    .zhHant = "全天", .zhHK = {}, .zhHans = "全天", .en = "All day", .ja = "終日", .ko = "종일"};
constexpr LocalizedText systemCalendarBadge{
    .zhHant = "來自系統日曆 \u00B7 唯讀", .zhHK = {}, .zhHans = "来自系统日历 \u00B7 只读",
    .en = "From the system calendar \u00B7 read-only", .ja = "システムカレンダーから \u00B7 読み取り専用",
    .ko = "시스템 캘린더에서 가져옴 \u00B7 읽기 전용"};
constexpr LocalizedText systemCalendarListBadge{.zhHant = "系統日曆", .zhHK = {}, .zhHans = "系统日历",
                                                .en = "System Calendar", .ja = "システムカレンダー",
                                                .ko = "시스템 캘린더"};

std::string monthAndDay(const CivilDate& day, Language language)
{
    const std::string m = std::to_string(day.month);
    const std::string d = std::to_string(day.day);
    switch (language) {
    case Language::en: return day.description();
    case Language::ja: return m + "月" + d + "日";
    case Language::ko: return m + "월 " + d + "일";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return m + " 月 " + d + " 日";
}

std::string yearPrefix(std::int64_t year, Language language)
{
    const std::string y = std::to_string(year);
    switch (language) {
    case Language::ja: return y + "年";
    case Language::ko: return y + "년 ";
    case Language::en: return {};
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return y + " 年 ";
}

std::string lunarDaySuffix(std::int64_t lunarDay, Language language)
{
    switch (language) {
    case Language::en: return {};
    case Language::ja: return " \u00B7 旧暦" + chineseNumeral(lunarDay) + "日";
    case Language::ko: return " \u00B7 음력 " + std::to_string(lunarDay) + "일";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return " \u00B7 " + std::string(CalendarCore::Almanac::lunarDayName(lunarDay));
}

} // namespace

std::string_view ScheduleCopy::allDay(Language language) noexcept
{
    return allDayWord(language);
}

std::string_view ScheduleCopy::systemSourceBadge(Language language) noexcept
{
    return systemCalendarBadge(language);
}

std::string_view ScheduleCopy::systemListBadge(Language language) noexcept
{
    return systemCalendarListBadge(language);
}

std::string ScheduleCopy::timeRange(const EventItem& event, Language language)
{
    if (event.isAllDay)
        return std::string(allDay(language));
    return clockText(event.startMinutes, language) + " \u2013 " + clockText(event.endMinutes, language);
}

std::string ScheduleCopy::reminderDate(std::optional<CivilDate> next, Language language)
{
    return next ? monthAndDay(*next, language) : std::string();
}

std::string ScheduleCopy::sectionHeader(const CivilDate& day, LunarLookup& lookup, const CivilDate& today,
                                        Language language)
{
    if (language == Language::en)
        return day.description();
    std::string header = day.year == today.year ? std::string() : yearPrefix(day.year, language);
    header += monthAndDay(day, language);
    if (const auto lunar = lookup.lunarEquivalent(day))
        header += lunarDaySuffix(lunar->day, language);
    return header;
}

} // namespace VeltraneUI
