#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"
#include "Holidays/HolidayMark.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class HolidayCalendar;

// Everything the program says about public holidays and make-up workdays, in one language. zhHK
// gives exactly the zhHant texts. Numbers are plain decimal digits.
class HolidayStrings {
public:
    explicit HolidayStrings(Language language) noexcept : m_language(language) {}

    [[nodiscard]] Language language() const noexcept { return m_language; }

    // "休" / "班", "Off" / "Work" ...
    [[nodiscard]] std::string_view badge(HolidayMark::Kind kind) const noexcept;
    // Chip text: the work badge alone, or the off badge, " · " and the name.
    [[nodiscard]] std::string pill(const HolidayMark& mark) const;
    // The full line of a mark on `date` (whose weekday a make-up workday names).
    [[nodiscard]] std::string line(const HolidayMark& mark, const CivilDate& date) const;
    // The source with its publication date when there is one, and the note that official
    // announcements prevail.
    [[nodiscard]] std::string sourceLine(const HolidaySource& source) const;

    [[nodiscard]] std::string notYetAnnounced(std::int64_t year) const;
    [[nodiscard]] std::string notCovered(std::int64_t fromYear) const;
    [[nodiscard]] std::string lateDecember(std::int64_t year) const;
    [[nodiscard]] std::string finderNotice(std::int64_t year) const;

    [[nodiscard]] std::string regionSentence(std::span<const RegionCode> regions) const;
    [[nodiscard]] std::string sourcesIntro(std::span<const RegionCode> regions) const;
    // How the data is carried and updated, naming the host of the online service.
    [[nodiscard]] std::string updateNote() const;
    // Per supported region, region name and the source title of the last of `years` that is
    // published; regions with none of them published are left out.
    [[nodiscard]] std::vector<std::string> sourceEntries(const HolidayCalendar& calendar,
                                                         std::span<const std::int64_t> years) const;

    [[nodiscard]] std::string_view regionName(RegionCode region) const noexcept;
    [[nodiscard]] std::string regionList(std::span<const RegionCode> regions) const;
    [[nodiscard]] std::string_view holidayPrefix(const HolidayMark& mark) const;
    [[nodiscard]] std::string_view weekdayName(const CivilDate& date) const noexcept;

private:
    Language m_language;
};

} // namespace VeltraneUI
