#pragma once

// The day presenter: the engine's record of one day becomes what a day screen shows, every text final
// in the policy's language and for the policy's reckoning.

#include "DayPresentation/ActivityItems.h"
#include "DayPresentation/DayPresentation.h"
#include "DayPresentation/LunarText.h"
#include "DayPresentation/SpiritHourItems.h"
#include "DayPresentation/Tier.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/Almanac.h>

#include <string>
#include <string_view>

namespace VeltraneUI::AlmanacDayPresenter {

// The presentation of a day. Reads the policy's language, product region, spirit-name and
// obsolete-word choices and the preferences' week numbering, term moment and month command. Never
// fails: what the calendar library cannot compute is left out (no lunar item outside the supported
// years of a reckoning, a term without its time, marker items without explanation).
[[nodiscard]] DayPresentation present(const CalendarCore::Almanac::Day& day, const PresentationPolicy& policy,
                                      const AppPreferences& prefs);

// Names used by the presenter's texts; a key the tables lack comes back unchanged.
[[nodiscard]] std::string_view zodiacName(std::string_view zodiac, Language language) noexcept;
[[nodiscard]] std::string_view directionName(std::string_view direction, Language language) noexcept;

} // namespace VeltraneUI::AlmanacDayPresenter
