#include "DayPresentation/LunarText.h"

#include "Foundation/CharacterForms.h"
#include "Foundation/ChineseNumeral.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/ScriptConversion.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/LunarCalendar.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <CalendarCore/YongshiVocabulary.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VeltraneUI {

std::optional<CalendarCore::LunarDate> AlmanacDayPresenter::shownLunar(const CalendarCore::Almanac::Day& day,
                                                                      const PresentationPolicy& policy)
{
    const CalendarCore::CalendarBasis basis = policy.calendarBasis();
    if (basis == CalendarCore::CalendarBasis::china)
        return day.lunar;
    try {
        return CalendarCore::LunarCalendar(day.year, basis).lunarDate(day.month, day.day);
    } catch (const CalendarCore::CalendarCoreError&) {
        return std::nullopt;   // outside the supported years: no lunar date to show
    }
}

std::optional<CalendarCore::SolarTerm> AlmanacDayPresenter::shownTerm(const CalendarCore::Almanac::Day& day,
                                                                     const PresentationPolicy& policy)
{
    const CalendarCore::CalendarBasis basis = policy.calendarBasis();
    if (basis == CalendarCore::CalendarBasis::china)
        return day.solarTerm;
    return CalendarCore::SolarTermCalculator::term({day.year, day.month, day.day}, basis);
}

std::optional<std::string> AlmanacDayPresenter::lunarText(const std::optional<CalendarCore::LunarDate>& date,
                                                          Language language)
{
    if (!date)
        return std::nullopt;
    // Chinese takes the calendar's own name of the date; the others the month and the day, in Chinese
    // numerals in Japanese, in digits in English and Korean.
    static constexpr LocalizedText plainDate{"{}", {}, "{}", "Lunar month {}, day {}", "旧暦{}月{}日", "음력 {}월 {}일"};
    static constexpr LocalizedText leapDate{"{}", {}, "{}", "Lunar leap month {}, day {}", "旧暦閏{}月{}日",
                                            "음력 윤{}월 {}일"};
    std::string first;
    std::string second;
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: first = CalendarCore::Almanac::lunarName(*date); break;
    case Language::zhHans: first = simplifiedForm(CalendarCore::Almanac::lunarName(*date)); break;
    case Language::ja:
        first = chineseNumeral(date->month);
        second = chineseNumeral(date->day);
        break;
    case Language::en:
    case Language::ko:
        first = std::to_string(date->month);
        second = std::to_string(date->day);
        break;
    }
    return fillIn((date->isLeap ? leapDate : plainDate)(language), {first, second});
}

std::string AlmanacDayPresenter::momentText(double hours)
{
    // Clamp in floating point before converting: a huge or NaN value must never reach the int cast.
    const double minutesOfDay = std::isfinite(hours) ? std::floor(std::min(std::max(hours, 0.0), 24.0) * 60.0) : 0.0;
    const int minutes = std::min(static_cast<int>(minutesOfDay), 1439);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

std::string AlmanacDayPresenter::simplifiedForm(std::string_view word)
{
    if (const auto term = CalendarCore::YongshiVocabulary::term(word))
        return std::string(term->zhHans);
    return ScriptConversion::simplified(word);
}

std::string AlmanacDayPresenter::scriptForm(std::string_view word, Language language)
{
    switch (language) {
    case Language::zhHans: return simplifiedForm(word);
    case Language::ja: return ScriptConversion::japaneseForm(word);
    case Language::zhHant:
    case Language::zhHK:
    case Language::en:
    case Language::ko: return std::string(word);
    }
    return std::string(word);
}

} // namespace VeltraneUI
