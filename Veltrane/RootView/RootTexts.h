#pragma once

#include "Shell/RootNavigation.h"

#include "Foundation/Language.h"

#include <CalendarCore/CivilDate.h>

#include <string>
#include <string_view>

// The root view's own words: the calendar's titles, its bar and its notices; the section names are
// the sections table's (RootSections.h).
namespace Veltrane::RootTexts {

[[nodiscard]] std::string_view sectionTitle(RootTab tab, VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view sectionSymbol(RootTab tab) noexcept;

// The title of the shown period: "January 2026", "2026年1月", "2026년 1월", "2026 年 1 月"; the bare year
// with its suffix in the year mode. A week carries the month of the shown date.
[[nodiscard]] std::string periodTitle(const VeltraneUI::CivilDate& shown, CalendarViewMode mode,
                                      VeltraneUI::Language language);
// The day as a page title: "2026-01-05", "2026年1月5日", "2026년 1월 5일", "2026 年 1 月 5 日".
[[nodiscard]] std::string dayTitle(const VeltraneUI::CivilDate& day, VeltraneUI::Language language);

[[nodiscard]] std::string_view todayText(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view goToDateShort(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view goToDateLong(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view newEventText(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view changeViewText(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view viewModeText(CalendarViewMode mode, VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view backText(VeltraneUI::Language language) noexcept;

// A page that has not been built into this version yet.
[[nodiscard]] std::string_view comingTitle(VeltraneUI::Language language) noexcept;
[[nodiscard]] std::string_view comingDetail(VeltraneUI::Language language) noexcept;

[[nodiscard]] std::string_view okText(VeltraneUI::Language language) noexcept;
// A city that could not be written to the city file.
[[nodiscard]] std::string_view citySaveFailedText(VeltraneUI::Language language) noexcept;

} // namespace Veltrane::RootTexts
