#pragma once

#include "CalendarGrid/YearModel.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace VeltraneUI {

// The small months of the years a year view has shown, kept per year and presentation (display
// region, language, reckoning), so that going back to a year or redrawing it builds no cell again.
// Any thread; entries are never dropped (a year is 12 x 42 small values).
class YearCellCache {
public:
    using Months = std::shared_ptr<const YearModel::MiniMonths>;

    [[nodiscard]] Months months(std::int64_t year, DesignTokens::Region region, Language language,
                                CalendarCore::CalendarBasis basis);
    // How many years this cache has built.
    [[nodiscard]] std::size_t buildCount() const;

private:
    using Key = std::tuple<std::int64_t, DesignTokens::Region, Language, CalendarCore::CalendarBasis>;
    mutable std::mutex m_lock;
    std::map<Key, Months> m_years;
    std::size_t m_builds = 0;
};

} // namespace VeltraneUI
