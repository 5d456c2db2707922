#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/RegionCode.h"
#include "Holidays/HolidayData.h"
#include "Holidays/HolidayMark.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace VeltraneUI {

// Whether a region's schedule of a year is known.
struct HolidayYearStatus {
    enum class Case { published, notYetAnnounced, notCovered, unsupportedRegion };

    Case which = Case::notYetAnnounced;
    std::optional<HolidaySource> source;   // present exactly for `published`

    [[nodiscard]] static HolidayYearStatus published(HolidaySource source) { return {Case::published, std::move(source)}; }
    [[nodiscard]] static HolidayYearStatus notYetAnnounced() { return {Case::notYetAnnounced, std::nullopt}; }
    [[nodiscard]] static HolidayYearStatus notCovered() { return {Case::notCovered, std::nullopt}; }
    [[nodiscard]] static HolidayYearStatus unsupportedRegion() { return {Case::unsupportedRegion, std::nullopt}; }

    friend bool operator==(const HolidayYearStatus&, const HolidayYearStatus&) = default;
};

// The queryable form of a holiday document: per region and day a mark, per region and year a
// status. Built once per document and never changed; copies share their tables, so a copy is cheap
// and may be read from any thread.
class HolidayCalendar {
public:
    using DayMarks = std::unordered_map<CivilDate, HolidayMark>;
    using Lookup = std::function<std::optional<HolidayMark>(const CivilDate&)>;

    // The regions the feature serves, in this order.
    static constexpr std::array<RegionCode, 6> supportedRegions{RegionCode::CN, RegionCode::HK, RegionCode::TW,
                                                                RegionCode::JP, RegionCode::KR, RegionCode::SG};

    // Region keys that are no region code, non-numeric years and unreadable items are skipped. Years
    // are laid down in ascending order, so where two years of a region mark one day the later wins.
    explicit HolidayCalendar(const HolidayData& data);

    // Version 0, coverage from 2026, nothing marked or published.
    [[nodiscard]] static const HolidayCalendar& empty();

    [[nodiscard]] std::int64_t version() const noexcept { return m_version; }
    [[nodiscard]] std::int64_t coverageFrom() const noexcept { return m_coverageFrom; }

    [[nodiscard]] std::optional<HolidayMark> mark(const CivilDate& date, RegionCode region) const;
    [[nodiscard]] HolidayYearStatus status(std::int64_t year, RegionCode region) const;
    // The marks of one region as a function of the day, empty for a region the feature does not
    // serve. It keeps answering from this calendar's marks whatever is published later.
    [[nodiscard]] Lookup lookup(RegionCode region) const;

    // The region whose holidays a presentation shows: its product region's code, overseas as US.
    [[nodiscard]] static RegionCode regionCode(const PresentationPolicy& policy) noexcept;
    [[nodiscard]] static bool isSupported(RegionCode region) noexcept;

    // Equal versions and equal marks; coverage and published years are not compared.
    friend bool operator==(const HolidayCalendar& a, const HolidayCalendar& b);

private:
    HolidayCalendar() = default;

    std::int64_t m_version = 0;
    std::int64_t m_coverageFrom = 2026;
    std::map<RegionCode, std::shared_ptr<const DayMarks>> m_marks;
    std::map<RegionCode, std::map<std::int64_t, HolidaySource>> m_years;
};

} // namespace VeltraneUI
