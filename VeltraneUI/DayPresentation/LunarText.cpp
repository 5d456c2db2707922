#include "DayPresentation/LunarText.h"

#include "Foundation/ScriptConversion.h"

#include <CalendarCore/YongshiVocabulary.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VeltraneUI {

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

} // namespace VeltraneUI
