#include "CalendarGrid/MonthSummary.h"

#include "DayPresentation/DayPresentation.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/MonthDayText.h"
#include "Foundation/SunTimesText.h"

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
    static constexpr LocalizedText favourableLabel{"宜", {}, "宜", "Favourable", "宜", "길(宜)"};
    static constexpr LocalizedText unfavourableLabel{"忌", {}, "忌", "Unfavourable", "忌", "흉(忌)"};
    return (favourable ? favourableLabel : unfavourableLabel)(language);
}

std::string_view MonthSummary::polarText(CalendarCore::SunTimes::Times::PolarState state, Language language) noexcept
{
    using State = CalendarCore::SunTimes::Times::PolarState;
    if (state == State::normal)
        return {};
    return state == State::midnightSun ? SunTimesCopy::midnightSun(language) : SunTimesCopy::polarNight(language);
}

} // namespace VeltraneUI
