#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/CalendarBasis.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace VeltraneUI {

// The localized texts that several unrelated screens share, in one language. Every text is built into
// the program; nothing is cached. zhHK receives the zhHant text except for the supported range, the
// tier mapping note and the reference note.
struct Labels {
    Language language = Language::en;

    // Fixed texts.
    [[nodiscard]] std::string_view tierMappingNote() const noexcept;
    [[nodiscard]] std::string_view clashNote() const noexcept;
    [[nodiscard]] std::string_view referenceNote() const noexcept;
    [[nodiscard]] std::string_view culturalNote() const noexcept;
    [[nodiscard]] std::string_view monthOutOfRange() const noexcept;
    [[nodiscard]] std::string_view twelveHoursTitle() const noexcept;
    [[nodiscard]] std::string_view advancedTitle() const noexcept;
    [[nodiscard]] std::string_view sourceBookTitle() const noexcept;
    [[nodiscard]] std::string_view viewDayDetail() const noexcept;
    [[nodiscard]] std::string_view sourcesTitle() const noexcept;
    [[nodiscard]] std::string_view originNote() const noexcept;
    [[nodiscard]] std::string_view editorialNote() const noexcept;
    [[nodiscard]] std::string_view uncertainReadingNote() const noexcept;

    // The supported Gregorian and lunar years, and why the lunar range is one year shorter.
    [[nodiscard]] std::string supportedRange() const;
    // The data note: how dates, terms and sky values are computed and checked, and what the almanac
    // texts are; two paragraphs.
    [[nodiscard]] std::string aboutData() const;

    // Wheel labels of the go-to-date sheet. English month abbreviations cover 1 to 12; another month
    // shows its number.
    [[nodiscard]] std::string yearLabel(std::int64_t year) const;
    [[nodiscard]] std::string monthLabel(std::int64_t month) const;
    [[nodiscard]] std::string dayLabel(std::int64_t day) const;

    // The name of lunar month `month` (clamped to 1-12): 正月 ... 臘月 in traditional Chinese and in
    // English, 腊月 in simplified Chinese, 十二月 in Japanese, 12월 in Korean.
    [[nodiscard]] std::string lunarMonthName(std::int64_t month) const;

    // Why month `month` of lunar year `lunarYear` cannot be taken as a leap month: the year has no leap
    // month (also said for a year outside the supported ones), or it has another one. The caller asks
    // only when `month` is not the leap month.
    [[nodiscard]] std::string noLeapMonth(std::int64_t lunarYear, std::int64_t month,
                                          CalendarCore::CalendarBasis basis) const;

    // Weekday 0 is Sunday; any integer is reduced modulo 7 (7 is Sunday, -1 Saturday).
    [[nodiscard]] std::string_view weekdayName(std::int64_t weekday) const noexcept;
    [[nodiscard]] std::string weekOfYear(std::int64_t week) const;
    [[nodiscard]] std::string dayOfYear(std::int64_t day) const;
};

} // namespace VeltraneUI
