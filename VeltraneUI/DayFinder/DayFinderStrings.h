#pragma once

#include "DayFinder/DayFinder.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Every text of the day finder in one interface language.
class DayFinderStrings {
public:
    explicit DayFinderStrings(Language language) noexcept : m_language(language) {}

    [[nodiscard]] Language language() const noexcept { return m_language; }

    [[nodiscard]] std::string_view title() const noexcept;
    [[nodiscard]] std::string_view intro() const noexcept;
    [[nodiscard]] std::string_view rangeTitle() const noexcept;
    [[nodiscard]] std::string_view activitiesTitle() const noexcept;
    [[nodiscard]] std::string_view activitiesNote() const noexcept;
    [[nodiscard]] std::string_view betterOnly() const noexcept;
    [[nodiscard]] std::string_view search() const noexcept;
    [[nodiscard]] std::string_view chooseFirst() const noexcept;
    [[nodiscard]] std::string_view resultsTitle() const noexcept;
    [[nodiscard]] std::string_view empty() const noexcept;
    [[nodiscard]] std::string_view addToSchedule() const noexcept;
    [[nodiscard]] std::string_view share() const noexcept;
    [[nodiscard]] std::string_view reference() const noexcept;
    [[nodiscard]] std::string_view shareReference() const noexcept;
    [[nodiscard]] std::string_view eventNote() const noexcept;
    // The busy line's cancel action, and what a result row says on today itself.
    [[nodiscard]] std::string_view cancel() const noexcept;
    [[nodiscard]] std::string_view today() const noexcept;
    // Between the title and the activity names of a shared card.
    [[nodiscard]] static constexpr std::string_view titleSeparator() noexcept { return " · "; }

    [[nodiscard]] std::string_view spanName(DayFinder::Span span) const noexcept;
    [[nodiscard]] std::string_view activityName(DayFinder::Activity activity) const noexcept;

    // The chosen activities' names in their own order, joined by "、" or ", "; empty for none.
    [[nodiscard]] std::string names(const DayFinder::Activities& activities) const;
    // "Checking day by day… 15 / 365".
    [[nodiscard]] std::string progress(std::int64_t done, std::int64_t total) const;
    // "1 day found", "找到 3 天".
    [[nodiscard]] std::string found(std::int64_t count) const;
    // "Favourable for: " and the joined names.
    [[nodiscard]] std::string favourableFor(std::string_view names) const;
    // "Thu, Mar 5, 2026", "2026年3月5日 週四", "2026年3月5日（木）", "2026년 3월 5일 (목)".
    [[nodiscard]] std::string fullDate(const CivilDate& date) const;

private:
    Language m_language;
};

} // namespace VeltraneUI
