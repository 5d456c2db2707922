#include "CalendarGrid/YearCellCache.h"

namespace VeltraneUI {

YearCellCache::Months YearCellCache::months(std::int64_t year, DesignTokens::Region region, Language language,
                                            CalendarCore::CalendarBasis basis)
{
    const Key key{year, region, language, basis};
    {
        const std::lock_guard guard(m_lock);
        if (const auto found = m_years.find(key); found != m_years.end())
            return found->second;
    }
    // Built outside the lock: two threads may build the same year once each, and the first one stays.
    auto built = std::make_shared<const YearModel::MiniMonths>(YearModel::miniMonths(year, region, language, basis));
    const std::lock_guard guard(m_lock);
    ++m_builds;
    return m_years.emplace(key, std::move(built)).first->second;
}

std::size_t YearCellCache::buildCount() const
{
    const std::lock_guard guard(m_lock);
    return m_builds;
}

} // namespace VeltraneUI
