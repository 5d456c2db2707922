#pragma once

#include <CalendarCore/JapaneseAlmanac.h>
#include <CalendarCore/KoreanAlmanac.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace VeltraneUI {

class LunarLookup;

// The per-year tables of the Japanese seasonal and lucky days and of the Korean festivals, each
// computed once per year asked for and shared by every thread. The lock is held only to look a
// table up or store it, never while one is computed, so a slow first year does not hold up others.
class LocalAlmanacCache {
public:
    using Zassetsu = CalendarCore::JapaneseAlmanac::Zassetsu;
    using Kichijitsu = CalendarCore::JapaneseAlmanac::Kichijitsu;
    using Festival = CalendarCore::KoreanAlmanac::Festival;

    // Empty tables and the shared lunar lookups of the japan and korea reckonings.
    LocalAlmanacCache();
    LocalAlmanacCache(const LocalAlmanacCache&) = delete;
    LocalAlmanacCache& operator=(const LocalAlmanacCache&) = delete;

    // The one process-wide cache, made on first use and never released.
    [[nodiscard]] static LocalAlmanacCache& shared();

    // The items of a civil date in the calendar library's order; empty when there are none, outside
    // 1901-2100, and for a month or day out of calendar range.
    [[nodiscard]] std::vector<Zassetsu> zassetsu(std::int64_t year, std::int64_t month, std::int64_t day);
    [[nodiscard]] std::vector<Kichijitsu> kichijitsu(std::int64_t year, std::int64_t month, std::int64_t day);
    [[nodiscard]] std::vector<Festival> koreanFestivals(std::int64_t year, std::int64_t month, std::int64_t day);

    [[nodiscard]] LunarLookup& japanLunar() const noexcept { return m_japanLunar; }
    [[nodiscard]] LunarLookup& koreaLunar() const noexcept { return m_koreaLunar; }

    // How many year tables this cache has computed (all three kinds); shows the cache at work.
    [[nodiscard]] std::size_t computedTables() const;

private:
    template <class Item>
    using YearTable = std::map<std::int64_t, std::vector<Item>>;   // day number -> items
    template <class Item>
    using Tables = std::map<std::int64_t, std::shared_ptr<const YearTable<Item>>>;

    template <class Item, class Compute>
    std::vector<Item> itemsOn(Tables<Item>& tables, std::int64_t year, std::int64_t month, std::int64_t day,
                              Compute compute);

    mutable std::mutex m_lock;   // guards the three table maps and the count
    Tables<Zassetsu> m_zassetsuTables;
    Tables<Kichijitsu> m_kichijitsuTables;
    Tables<Festival> m_koreanTables;
    std::size_t m_computed = 0;
    LunarLookup& m_japanLunar;
    LunarLookup& m_koreaLunar;
};

} // namespace VeltraneUI
