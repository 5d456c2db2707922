#include "Foundation/LocalAlmanacCache.h"

#include "Foundation/LunarLookup.h"

#include <CalendarCore/SolarTermCalculator.h>

#include <cmath>

namespace VeltraneUI {

using CalendarCore::CalendarBasis;

LocalAlmanacCache::LocalAlmanacCache()
    : m_japanLunar(LunarLookup::shared(CalendarBasis::japan)), m_koreaLunar(LunarLookup::shared(CalendarBasis::korea))
{
}

LocalAlmanacCache& LocalAlmanacCache::shared()
{
    static LocalAlmanacCache cache;
    return cache;
}

template <class Item, class Compute>
std::vector<Item> LocalAlmanacCache::itemsOn(Tables<Item>& tables, std::int64_t year, std::int64_t month,
                                             std::int64_t day, Compute compute)
{
    // The library's tables are empty outside its years; checking first also keeps the day number
    // below within range for dates from outside.
    if (!LunarLookup::gregorianYears.contains(year) || month < 1 || month > 12 || day < 1 || day > 31)
        return {};

    std::shared_ptr<const YearTable<Item>> table;
    {
        const std::lock_guard guard(m_lock);
        if (const auto found = tables.find(year); found != tables.end())
            table = found->second;
    }
    if (!table) {
        // Two threads that miss the same year both compute it; the second store replaces the first
        // with an equal table, and a reader still holding the first keeps it alive.
        const auto computed = compute(year);
        table = std::make_shared<const YearTable<Item>>(computed.begin(), computed.end());
        const std::lock_guard guard(m_lock);
        tables.insert_or_assign(year, table);
        ++m_computed;
    }

    const auto found = table->find(*CalendarCore::CivilDate{year, month, day}.dayNumber());   // fields checked above
    return found == table->end() ? std::vector<Item>{} : found->second;
}

std::vector<LocalAlmanacCache::Zassetsu> LocalAlmanacCache::zassetsu(std::int64_t year, std::int64_t month,
                                                                     std::int64_t day)
{
    return itemsOn(m_zassetsuTables, year, month, day,
                   [](std::int64_t y) { return CalendarCore::JapaneseAlmanac::zassetsuByDay(y); });
}

std::vector<LocalAlmanacCache::Kichijitsu> LocalAlmanacCache::kichijitsu(std::int64_t year, std::int64_t month,
                                                                         std::int64_t day)
{
    return itemsOn(m_kichijitsuTables, year, month, day,
                   [](std::int64_t y) { return CalendarCore::JapaneseAlmanac::kichijitsuByDay(y); });
}

std::vector<LocalAlmanacCache::Festival> LocalAlmanacCache::koreanFestivals(std::int64_t year, std::int64_t month,
                                                                            std::int64_t day)
{
    return itemsOn(m_koreanTables, year, month, day,
                   [](std::int64_t y) { return CalendarCore::KoreanAlmanac::festivalsByDay(y); });
}

std::size_t LocalAlmanacCache::computedTables() const
{
    const std::lock_guard guard(m_lock);
    return m_computed;
}

} // namespace VeltraneUI
