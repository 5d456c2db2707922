#include "Information/ObservatoryComparison.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/UncomparedNote.h"

#include <CalendarCore/ObservatoryOverrides.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace VeltraneUI::ObservatoryComparison {

namespace {

constexpr std::int64_t comparedTermCount = 4800;   // 200 years of 24 terms

constexpr LocalizedText paragraph{
    "開發期間已與香港天文台 {} 逐日檔比對：農曆日期 {} 天、二十四節氣日期 {} 個，結果一致。其中農曆有 {} 個朔日、節氣有 {} "
    "個日期，本 App 自行推算的結果與香港天文台不同，採用的是香港天文台的值。",
    {},
    "开发期间已与香港天文台 {} 逐日档比对：农历日期 {} 天、二十四节气日期 {} 个，结果一致。其中农历有 {} 个朔日、节气有 {} "
    "个日期，本 App 自行推算的结果与香港天文台不同，采用的是香港天文台的值。",
    "During development we compared against the Hong Kong Observatory's day-by-day tables for {}: {} lunar dates and "
    "{} solar-term dates, all matching. For {} new-moon days and {} solar-term dates, this app's own computation "
    "differs from the Observatory's, and the Observatory's value is used.",
    "開発期間中に、香港天文台の{}年の日別データと照合しました。旧暦の日付{}日分、二十四節気の日付{}件で、結果は一致しています。"
    "このうち旧暦の朔日{}件と節気の日付{}件は、本アプリ独自の計算結果が香港天文台と異なり、香港天文台の値を採用しています。",
    "개발 기간에 홍콩천문대의 {}년 일별 자료와 대조했습니다. 음력 날짜 {}일, 24절기 날짜 {}개가 모두 일치했습니다. 이 중 음력 삭일 "
    "{}개와 절기 날짜 {}개는 이 앱의 자체 계산 결과가 홍콩천문대와 달라 홍콩천문대의 값을 사용합니다."};

std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return static_cast<std::int64_t>(
        std::floor(CalendarCore::SolarTermCalculator::julianDay(year, month, static_cast<double>(day)) + 0.5));
}

} // namespace

std::int64_t comparedDayCount()
{
    return dayNumber(2100, 12, 31) - dayNumber(1901, 1, 1) + 1;
}

std::string groupedNumber(std::int64_t value)
{
    // The magnitude in unsigned arithmetic: the lowest int64 has no positive counterpart.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string comparisonSummary(Language language)
{
    return fillIn(paragraph(language), {"1901\u20132100", groupedNumber(comparedDayCount()),
                                        groupedNumber(comparedTermCount),
                                        std::to_string(CalendarCore::newMoonOverrideCount()),
                                        std::to_string(CalendarCore::solarTermOverrideCount())});
}

std::string summaryWithUncomparedNote(Language language)
{
    const bool spaced = language == Language::en || language == Language::ko;
    return comparisonSummary(language) + (spaced ? " " : "") + std::string(uncomparedNote(language));
}

} // namespace VeltraneUI::ObservatoryComparison
