#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Foundation/Region.h"

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/JapaneseAlmanac.h>
#include <CalendarCore/KoreanAlmanac.h>
#include <CalendarCore/LunarDate.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class LocalAlmanacCache;

// The local calendar customs shown beside the Chinese almanac when the product region is Japan or
// Korea: the section titles, the lines of a day's notes and the names of their items in every
// interface language. The days themselves come from the calendar library; the texts it does not
// carry (Korean names of the Japanese days, Japanese names of the Korean festivals, Korean era
// names, the titles and the son-eomneun-nal line) live here. Every other region has no section.
namespace LocalAlmanac {

// "日本曆注", "韓國曆俗", ...; none for regions other than japan and korea.
[[nodiscard]] std::optional<std::string_view> sectionTitle(Region region, Language language) noexcept;

// Title of the Chinese almanac shown for reference under the local section; japan and korea only.
[[nodiscard]] std::optional<std::string_view> referenceTitle(Region region, Language language) noexcept;

// The note lines of a day, in this order. Japan: era, rokuyo, seasonal days, lucky days. Korea:
// festivals, then the son-eomneun-nal line on lunar days ending in 9 or 0 (korea reckoning).
// Empty for other regions. Years outside 1901-2100 give the era line at most.
[[nodiscard]] std::vector<std::string> notes(const CivilDate& date, Region region, Language language,
                                             LocalAlmanacCache& cache);

[[nodiscard]] std::string_view zassetsuName(CalendarCore::JapaneseAlmanac::Zassetsu zassetsu,
                                            Language language) noexcept;
[[nodiscard]] std::string_view kichijitsuName(CalendarCore::JapaneseAlmanac::Kichijitsu kichijitsu,
                                              Language language) noexcept;
[[nodiscard]] std::string_view koreanFestivalName(CalendarCore::KoreanAlmanac::Festival festival,
                                                  Language language) noexcept;
[[nodiscard]] std::string_view rokuyoName(CalendarCore::JapaneseAlmanac::Rokuyo rokuyo, Language language) noexcept;

// The rokuyo name of a lunar date without prefix, only when `enabled` (the reckoning shown) is japan.
[[nodiscard]] std::optional<std::string_view> rokuyoLabel(const CalendarCore::LunarDate& lunar,
                                                          CalendarCore::CalendarBasis enabled,
                                                          Language language) noexcept;

// "令和元年", "Reiwa 1", "레이와 원년", "平成31年", "헤이세이 31년".
[[nodiscard]] std::string eraText(const CalendarCore::JapaneseAlmanac::Era& era, Language language);

// "손 없는 날（宜搬家）", "Son-eomneun nal (good for moving)", ...
[[nodiscard]] std::string_view sonEomneunNalLine(Language language) noexcept;

// The rokuyo the japan reckoning gives a date; none outside 1901-2100.
[[nodiscard]] std::optional<CalendarCore::JapaneseAlmanac::Rokuyo> rokuyoOn(const CivilDate& date,
                                                                            LocalAlmanacCache& cache);
// A son-eomneun nal: a lunar day ending in 9 or 0 on the korea reckoning.
[[nodiscard]] bool isSonEomneunNal(const CivilDate& date, LocalAlmanacCache& cache);

} // namespace LocalAlmanac

} // namespace VeltraneUI
