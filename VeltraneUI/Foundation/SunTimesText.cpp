#include "Foundation/SunTimesText.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/SystemTimeZone.h>

#include <QLocale>

#include <cstdio>

namespace VeltraneUI {

namespace {


bool twelveHourClock(AppPreferences::ClockStyle style)
{
    switch (style) {
    case AppPreferences::ClockStyle::twelve: return true;
    case AppPreferences::ClockStyle::twentyFour: return false;
    case AppPreferences::ClockStyle::system: break;
    }
    return QLocale::system().timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

std::string timeText(std::optional<std::int64_t> minutes, bool twelve, Language language)
{
    if (!minutes)
        return "—";
    const int minuteOfDay = CalendarCore::floorMod(*minutes, 1440);
    const int hour = minuteOfDay / 60;
    const int minute = minuteOfDay % 60;
    char clock[16];
    std::string text;
    if (!twelve) {
        std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
        text = clock;
    } else {
        std::snprintf(clock, sizeof clock, "%d:%02d", hour % 12 == 0 ? 12 : hour % 12, minute);
        const bool morning = minuteOfDay < 720;
        switch (language) {
        case Language::en: text = std::string(clock) + (morning ? " AM" : " PM"); break;
        case Language::ja: text = std::string(morning ? "午前 " : "午後 ") + clock; break;
        case Language::ko: text = std::string(morning ? "오전 " : "오후 ") + clock; break;
        case Language::zhHant:
        case Language::zhHK:
        case Language::zhHans: text = std::string(morning ? "上午 " : "下午 ") + clock; break;
        }
    }
    const std::int64_t dayOffset = CalendarCore::floorDiv(*minutes, 1440);
    if (dayOffset != 0)
        text += (dayOffset > 0 ? " (+" : " (") + std::to_string(dayOffset) + ")";
    return text;
}

} // namespace

std::int64_t SunTimesModel::utcOffsetMinutes(std::string_view timeZoneID, const CivilDate& date)
{
    const auto zone = CalendarCore::SystemTimeZone::named(timeZoneID);
    const auto day = date.dayNumber();
    if (!zone || !day)
        return 0;
    // Noon local is noon UTC less the offset; the second look settles a zone whose offset changes
    // between the two instants.
    const std::int64_t noonUTC = *day * 86400 + 12 * 3600;
    const std::int64_t guess = zone->offsetSeconds(noonUTC);
    return zone->offsetSeconds(noonUTC - guess) / 60;
}

std::string SunTimesPage::riseSetLine(std::optional<std::int64_t> sunrise, std::optional<std::int64_t> sunset,
                                      AppPreferences::ClockStyle clockStyle, Language language)
{
    const bool twelve = twelveHourClock(clockStyle);
    std::string_view rise = "日出";
    std::string_view set = "日落";
    std::string_view gap = "　";
    if (language == Language::en) {
        rise = "Sunrise";
        set = "Sunset";
        gap = "   ";
    } else if (language == Language::ja) {
        rise = "日の出";
        set = "日の入り";
    } else if (language == Language::ko) {
        rise = "일출";
        set = "일몰";
        gap = "   ";
    }
    return std::string(rise) + " " + timeText(sunrise, twelve, language) + std::string(gap) + std::string(set) + " " +
           timeText(sunset, twelve, language);
}

} // namespace VeltraneUI
