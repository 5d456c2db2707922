#include "CalendarGrid/MonthSummary.h"

#include "DayPresentation/DayPresentation.h"
#include "Foundation/MonthDayText.h"

namespace VeltraneUI {

namespace {

constexpr std::string_view dot = " · ";

void append(std::string& line, const std::string& text)
{
    if (text.empty())
        return;
    if (!line.empty())
        line.append(dot);
    line.append(text);
}

} // namespace

std::string MonthSummary::facts(const DayPresentation& presentation)
{
    std::string line;
    const auto& astronomical = presentation.astronomical;
    for (std::size_t i = 1; i < astronomical.size(); ++i)
        append(line, astronomical[i].text);
    for (const std::string& note : presentation.localNotes)
        append(line, note);
    return line;
}

std::string MonthSummary::title(const DayPresentation& presentation, Language language)
{
    return DayDetail::monthDayText(presentation.civilDate.month, presentation.civilDate.day, language);
}

std::string MonthSummary::rowTerms(const DayPresentation& presentation, bool favourable, Language language)
{
    const auto& items = favourable ? presentation.auspicious : presentation.inauspicious;
    if (items.empty())
        return "—";
    const std::size_t shown = std::min<std::size_t>(items.size(), language == Language::en ? 1 : termsShown);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i)
        text += (i > 0 ? " " : "") + items[i].text;
    return text;
}

std::string_view MonthSummary::rowLabel(bool favourable, Language language) noexcept
{
    switch (language) {
    case Language::en: return favourable ? "Favourable" : "Unfavourable";
    case Language::ko: return favourable ? "길(宜)" : "흉(忌)";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans:
    case Language::ja: break;
    }
    return favourable ? "宜" : "忌";
}

std::string_view MonthSummary::polarText(CalendarCore::SunTimes::Times::PolarState state, Language language) noexcept
{
    using State = CalendarCore::SunTimes::Times::PolarState;
    if (state == State::normal)
        return {};
    const bool midnightSun = state == State::midnightSun;
    switch (language) {
    case Language::zhHans: return midnightSun ? "全天有日照" : "全天无日出";
    case Language::en: return midnightSun ? "Sun never sets" : "Sun never rises";
    case Language::ja: return midnightSun ? "終日日が沈まない" : "終日日が昇らない";
    case Language::ko: return midnightSun ? "하루 종일 해가 지지 않음" : "하루 종일 해가 뜨지 않음";
    case Language::zhHant:
    case Language::zhHK: break;
    }
    return midnightSun ? "全天有日照" : "全天無日出";
}

} // namespace VeltraneUI
