#include "Foundation/Subslot.h"

namespace VeltraneUI {

std::optional<std::string> Subslot::pick(std::optional<std::string_view> solarTermName,
                                         std::optional<std::string_view> festivalAbbr,
                                         std::optional<std::string_view> lunarMonthName,
                                         std::optional<std::string_view> lunarDay, const AppPreferences& preferences)
{
    for (const Candidate candidate : priority) {
        std::optional<std::string_view> text;
        bool enabled = false;
        switch (candidate) {
        case Candidate::solarTermName: text = solarTermName; enabled = preferences.showSolarTermName; break;
        case Candidate::festivalAbbr: text = festivalAbbr; enabled = preferences.showFestivalAbbr; break;
        case Candidate::lunarMonthName: text = lunarMonthName; enabled = preferences.showLunarDay; break;
        case Candidate::lunarDay: text = lunarDay; enabled = preferences.showLunarDay; break;
        }
        if (enabled && text && !text->empty())
            return std::string(*text);
    }
    return std::nullopt;
}

} // namespace VeltraneUI
