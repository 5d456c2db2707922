#pragma once

#include "CalendarCore/AlmanacGrading.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/LunarDate.h"
#include "CalendarCore/PostingRules.h"
#include "CalendarCore/RuleTrace.h"
#include "CalendarCore/SolarTerm.h"
#include "CalendarCore/SpiritOrigin.h"
#include "CalendarCore/WordSet.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The almanac record of one civil day: pillars, officer, lunar date, solar term, spirits with their
// origins, the activities the day favours (宜) and forbids (忌) with their sources, and the grade.
// Always in the Chinese reckoning (lunar date and term of CalendarBasis::china; month branch, month
// pillar and start-of-spring year on civil days at UTC+8), whatever a screen displays.
namespace CalendarCore::Almanac {

using WordSet = CalendarCore::WordSet;
using RuleTrace::Side;

// Sources of each final activity word: per side, the labels that put the word there, in seeding order
// (建日 for an officer, 甲日 or 子日 for a day-pillar character, a spirit's name). Words added by the
// seasonal rules, grading or posting have no labels. Each side is a flat dictionary: its entries are
// ordered by word (ascending), and a word's entries by seeding order.
struct Attribution {
    // Views into the engine's constant texts (or, for a record built by hand, into the caller's), so a
    // day's hundred-odd sources cost no copies.
    struct Source {
        std::string_view word;
        std::string_view label;
        friend bool operator==(const Source&, const Source&) = default;
    };
    std::vector<Source> auspicious;
    std::vector<Source> inauspicious;

    // The labels of `word` on one side; empty when it has none.
    [[nodiscard]] std::vector<std::string> sources(std::string_view word, Side which) const;
    friend bool operator==(const Attribution&, const Attribution&) = default;
};

// The origins under which one spirit was found, first met first. Each origin appears at most once, so
// the list holds them in place rather than on the heap.
class OriginList {
public:
    static constexpr std::size_t capacity = allCases<SpiritOrigin>.size();

    OriginList() = default;
    OriginList(std::initializer_list<SpiritOrigin> origins);

    [[nodiscard]] const SpiritOrigin* begin() const noexcept { return m_origins.data(); }
    [[nodiscard]] const SpiritOrigin* end() const noexcept { return m_origins.data() + m_size; }
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
    [[nodiscard]] SpiritOrigin operator[](std::size_t index) const noexcept { return m_origins[index]; }
    // Adds the origin unless listed; throws std::length_error only for more origins than exist.
    void push_back(SpiritOrigin origin);

    friend bool operator==(const OriginList&, const OriginList&) = default;

private:
    std::array<SpiritOrigin, capacity> m_origins{};   // unused places stay value-initialised
    std::uint8_t m_size = 0;
};

// Spirit name -> origins, ascending by name (UTF-8 bytes); one allocation for a whole day.
class SpiritOriginMap {
public:
    using value_type = std::pair<std::string, OriginList>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    SpiritOriginMap() = default;
    SpiritOriginMap(std::initializer_list<value_type> entries);

    [[nodiscard]] const_iterator begin() const noexcept { return m_entries.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return m_entries.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] const_iterator find(std::string_view name) const noexcept;
    [[nodiscard]] bool contains(std::string_view name) const noexcept { return find(name) != end(); }
    // Throws std::out_of_range for a name not held.
    [[nodiscard]] const OriginList& at(std::string_view name) const;

    // The list of `name`, added empty when missing; cheap when `name` sorts after every name held.
    OriginList& listOf(std::string_view name);
    std::size_t erase(std::string_view name);
    void clear() noexcept { m_entries.clear(); }
    void reserve(std::size_t count) { m_entries.reserve(count); }

    friend bool operator==(const SpiritOriginMap&, const SpiritOriginMap&) = default;

private:
    [[nodiscard]] std::vector<value_type>::const_iterator lowerBound(std::string_view name) const noexcept;

    std::vector<value_type> m_entries;   // ascending by name, distinct
};

struct Clash {
    std::string pillar;   // the clashing day pillar
    std::string zodiac;   // its branch's animal
    friend bool operator==(const Clash&, const Clash&) = default;
};

struct WordSides {
    WordSet auspicious;
    WordSet inauspicious;
    friend bool operator==(const WordSides&, const WordSides&) = default;
};

struct Day {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    std::string dayPillar;
    std::string monthPillar;
    std::string yearPillar;
    std::string officer;
    std::optional<LunarDate> lunar;           // absent when the lunar table has no entry for the date
    std::optional<std::string> lunarName;     // absent exactly when `lunar` is
    std::optional<SolarTerm> solarTerm;       // the term whose civil day this is
    std::string zodiac;                       // of the start-of-spring year
    Clash clash;
    std::string evilDirection;                // 南 東 北 西
    std::array<bool, 12> hourAuspicious{};    // by hour branch, 子 = 0: the hour's god is on the yellow path
    std::vector<std::string> auspiciousSpirits;     // in the order the assembly placed them
    std::vector<std::string> inauspiciousSpirits;
    std::int64_t level = -1;                  // grade -1 ... 5
    bool isDe = false;
    AlmanacGrading::Disposition disposition = AlmanacGrading::Disposition::followBoth;
    WordSet auspicious;                       // final favoured activities
    WordSet inauspicious;                     // final forbidden activities
    Attribution attribution;
    SpiritOriginMap spiritOrigins;
    WordSides keptThroughGrading;             // after grading, before posting

    friend bool operator==(const Day&, const Day&) = default;
};

struct Explained {
    Day day;
    std::vector<RuleTrace::Step> steps;   // in the order the rules acted
};

// Lunar month names, index 0 = month 1 (正 ... 臘), and day names, index 0 = day 1 (初一 ... 三十).
inline constexpr std::array<std::string_view, 12> monthNames{"正", "二", "三", "四", "五", "六",
                                                             "七", "八", "九", "十", "冬", "臘"};
inline constexpr std::array<std::string_view, 30> dayNames{
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十",
};

// The record of a Gregorian date. Throws CalendarCoreError::yearOutOfRange for a year outside
// 1901 ... 2100 (before any other check) and invalidGregorianDate for a date that does not exist.
[[nodiscard]] Day day(CivilDate date, PostingRules::TriggerKey triggerKey);

// The same record with the ordered steps of every rule that moved an activity word.
[[nodiscard]] Explained explained(CivilDate date,
                                  PostingRules::TriggerKey triggerKey);

// The pipeline behind both: steps are appended to `trace` when it is enabled.
[[nodiscard]] Day assemble(CivilDate date,
                           PostingRules::TriggerKey triggerKey, RuleTrace::Recorder& trace);

// 閏四月初一: 閏 for a leap month, the month name (month clamped to 1 ... 12), 月, the day name (day
// clamped to 1 ... 30).
[[nodiscard]] std::string lunarName(const LunarDate& date);

// The day name of a day clamped to 1 ... 30.
[[nodiscard]] std::string_view lunarDayName(std::int64_t day) noexcept;

// A calendar cell's label: on the first day the month (正月, 閏四月), else the day name.
[[nodiscard]] std::string lunarCellLabel(const LunarDate& date);

// The pillar that clashes with a day of the 60-day cycle, and its branch's animal: 甲子 (0) -> 戊午, 馬.
[[nodiscard]] Clash clash(std::int64_t dayIndex);

// Empties every per-year memo the records read (term instants, term days and tables, month
// boundaries, lunar years), so that each year's next record starts cold. For benchmarks: no other
// thread may be computing meanwhile.
void forgetMemoizedYears() noexcept;

} // namespace CalendarCore::Almanac
