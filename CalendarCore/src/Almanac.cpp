#include "CalendarCore/Almanac.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "DayCycleSpirits.h"
#include "CalendarCore/DeterministicSystems.h"
#include "CalendarCore/ExtraSpirits.h"
#include "CalendarCore/LunarCalendar.h"
#include "CalendarCore/MonthPillar.h"
#include "MonthSpiritsAuspicious.h"
#include "MonthSpiritsInauspicious.h"
#include "SeasonalSeeding.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/SpiritThings.h"
#include "YearSpirits.h"

#include "WordMoves.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace CalendarCore::Almanac {

namespace {

using RuleTrace::Rule;
using Kind = RuleTrace::Subject::Kind;

constexpr std::int64_t lunarMonthWhenAbsent = 1;

using WordId = WordSet::Id;

// The seeding tables by the known id of their keys, with their words as known ids: seeding a day then
// costs bit operations instead of text look-ups.
struct SeedEntry {
    WordSet auspicious;
    WordSet inauspicious;
};

struct SeedTables {
    std::vector<SeedEntry> entries;
    std::array<std::vector<const SeedEntry*>, 3> byKey;   // officer, day-pillar character, spirit
    // By the spirit's id: the origin that replaces the family's, and an extra spirit's origin.
    std::vector<std::optional<SpiritOrigin>> originOverride;
    std::vector<std::optional<SpiritOrigin>> extraSpiritOrigin;

    [[nodiscard]] const SeedEntry* find(std::size_t table, std::string_view key) const noexcept
    {
        const auto id = WordSet::knownId(key);
        return id ? byKey[table][*id] : nullptr;
    }
};

constexpr std::size_t officerTable = 0;
constexpr std::size_t dayPillarTable = 1;
constexpr std::size_t spiritTable = 2;

const SeedTables& seedTables()
{
    static const SeedTables tables = [] {
        const std::array sources{&SpiritThings::byOfficer(), &SpiritThings::byDayPillarChar(), &SpiritThings::bySpirit()};
        const auto ids = [](const SpiritThings::Words& words) {
            WordSet out;
            for (const std::string& word : words)
                out.insert(WordSet::requireKnownId(word));
            return out;
        };
        SeedTables built;
        for (const SpiritThings::Table* table : sources) {
            for (const auto& [name, things] : *table)
                built.entries.push_back({ids(things.auspicious), ids(things.inauspicious)});
        }
        // Pointers are taken once `entries` is complete.
        std::size_t next = 0;
        for (std::size_t t = 0; t < sources.size(); ++t) {
            built.byKey[t].assign(WordSet::knownCount(), nullptr);
            for (const auto& [name, things] : *sources[t])
                built.byKey[t][WordSet::requireKnownId(name)] = &built.entries[next++];
        }
        built.originOverride.assign(WordSet::knownCount(), std::nullopt);
        for (const auto& [name, origin] : spiritOriginOverrides()) {
            if (const auto id = WordSet::knownId(name))
                built.originOverride[*id] = origin;
        }
        built.extraSpiritOrigin.assign(WordSet::knownCount(), std::nullopt);
        for (const std::string_view name : ExtraSpirits::allNames) {
            if (const auto id = WordSet::knownId(name))
                built.extraSpiritOrigin[*id] = spiritOriginForExtraSpirit(name);
        }
        return built;
    }();
    return tables;
}

// The day's spirits by known id, with the origins under which each was found, first met first.
struct SpiritLists {
    std::vector<WordId> good;   // in the order placed
    std::vector<WordId> bad;
    WordSet goodSet;
    WordSet badSet;
    std::vector<std::pair<WordId, SpiritOrigin>> origins;   // distinct pairs, in the order met

    SpiritLists()
    {
        good.reserve(32);
        bad.reserve(32);
        origins.reserve(64);
    }
    void addGood(WordId id, SpiritOrigin origin) { add(good, goodSet, id, origin); }
    void addBad(WordId id, SpiritOrigin origin) { add(bad, badSet, id, origin); }
    // Every spirit family's names are known words.
    void addGood(std::string_view name, SpiritOrigin origin) { addGood(WordSet::requireKnownId(name), origin); }
    void addBad(std::string_view name, SpiritOrigin origin) { addBad(WordSet::requireKnownId(name), origin); }
    [[nodiscard]] bool badHolds(WordId id) const noexcept { return badSet.contains(id); }

private:
    void add(std::vector<WordId>& list, WordSet& set, WordId id, SpiritOrigin origin)
    {
        if (std::ranges::find(origins, std::pair{id, origin}) == origins.end())
            origins.emplace_back(id, origin);
        list.push_back(id);
        set.insert(id);
    }
};

// The spirits that follow from the month branch and the day of the cycle alone, in the order the
// assembly places them, with their origins: the same for every day of a cell, so built once per cell.
struct MonthDaySpirits {
    std::vector<WordId> monthGood;                              // origin monthAndDayPillar
    std::vector<std::pair<WordId, SpiritOrigin>> monthBad;
    std::vector<std::tuple<WordId, bool, SpiritOrigin>> extra;   // id, auspicious, origin
};

const MonthDaySpirits& monthDaySpirits(int monthBranch, int dayIndex)
{
    static const std::array<MonthDaySpirits, 12 * 60> cells = [] {
        const SeedTables& tables = seedTables();
        std::array<MonthDaySpirits, 12 * 60> built;
        for (int m = 0; m < 12; ++m) {
            for (int d = 0; d < 60; ++d) {
                MonthDaySpirits& cell = built[static_cast<std::size_t>(m * 60 + d)];
                for (const auto spirit : MonthSpiritsAuspicious::spirits(m, d))
                    cell.monthGood.push_back(WordSet::requireKnownId(rawValue(spirit)));
                for (const auto spirit : MonthSpiritsInauspicious::spirits(m, d)) {
                    const WordId id = WordSet::requireKnownId(rawValue(spirit));
                    cell.monthBad.emplace_back(id, tables.originOverride[id].value_or(SpiritOrigin::monthAndDayPillar));
                }
                for (const std::string_view name : ExtraSpirits::spirits(m, d)) {
                    const WordId id = WordSet::requireKnownId(name);
                    const SeedEntry* things = tables.byKey[spiritTable][id];
                    if (things == nullptr)
                        continue;
                    const SpiritOrigin origin = tables.extraSpiritOrigin[id].value_or(SpiritOrigin::monthAndDayPillar);
                    const bool auspicious = things->inauspicious.empty() || !things->auspicious.empty();
                    cell.extra.emplace_back(id, auspicious, origin);
                }
            }
        }
        return built;
    }();
    return cells[static_cast<std::size_t>(floorMod(monthBranch, 12) * 60 + floorMod(dayIndex, 60))];
}

// The two activity sides seeded so far, and the table entries that seeded them with their labels.
struct Seeded {
    WordSet good;
    WordSet bad;
    std::vector<std::pair<const SeedEntry*, std::string_view>> sources;   // in seeding order
};

void seedSide(WordSet& side, bool auspicious, const WordSet& words, Rule rule, Detail::SubjectRef subject,
              RuleTrace::Recorder& trace)
{
    if (trace.enabled) {
        WordSet added = words;
        added -= side;
        Detail::record(trace, rule, subject,
                       auspicious ? RuleTrace::Effect::intoAuspicious : RuleTrace::Effect::intoInauspicious, added);
    }
    side |= words;
}

void seedActivities(const SeedEntry& entry, Rule rule, Detail::SubjectRef subject, std::string_view label,
                    Seeded& seeded, RuleTrace::Recorder& trace)
{
    seedSide(seeded.good, true, entry.auspicious, rule, subject, trace);
    seedSide(seeded.bad, false, entry.inauspicious, rule, subject, trace);
    seeded.sources.emplace_back(&entry, label);
}

// The labels of the words that stayed on their side: by word, each word's in seeding order.
std::vector<Attribution::Source> keptLabels(const Seeded& seeded, bool auspicious, const WordSet& finalSide)
{
    const auto wordsOf = [auspicious](const SeedEntry& entry) -> const WordSet& {
        return auspicious ? entry.auspicious : entry.inauspicious;
    };
    // The kept (word, label) pairs in seeding order, then a counting sort by the rank of each kept word,
    // which keeps each word's labels in seeding order.
    std::array<std::uint16_t, WordSet::knownCapacity> rank;   // read only for kept words
    std::uint16_t kept = 0;
    finalSide.forEachKnownId([&](WordId id) { rank[id] = kept++; });
    std::vector<std::pair<WordId, std::string_view>> pairs;
    pairs.reserve(128);
    std::vector<std::uint16_t> starts(kept + 1u, 0);
    for (const auto& [entry, label] : seeded.sources) {
        wordsOf(*entry).forEachKnownIdAlsoIn(finalSide, [&, &label = label](WordId id) {
            pairs.emplace_back(id, label);
            ++starts[rank[id] + 1u];
        });
    }
    for (std::size_t r = 1; r < starts.size(); ++r)
        starts[r] = static_cast<std::uint16_t>(starts[r] + starts[r - 1]);
    std::vector<Attribution::Source> sources(pairs.size());
    for (const auto& [id, label] : pairs)
        sources[starts[rank[id]]++] = {WordSet::knownWord(id), label};
    return sources;
}

// The solar term of each civil day of a year in the Chinese reckoning, from the cached term table.
// Read for every almanac day, so each year's 24 days are unpacked once per process.
std::optional<SolarTerm> solarTermOf(std::int64_t year, std::int64_t dayNumber)
{
    constexpr ClosedRange years = SolarTermCalculator::supportedYears;
    constexpr auto count = static_cast<std::size_t>(years.upperBound - years.lowerBound + 1);
    static std::array<std::once_flag, count> once;
    static std::array<std::vector<std::pair<std::int64_t, SolarTerm>>, count> days;
    const auto slot = static_cast<std::size_t>(year - years.lowerBound);   // year checked by the caller
    std::call_once(once[slot], [&] {
        for (const auto& [date, term] : SolarTermCalculator::termTable(year, CalendarBasis::china)) {
            long long y = 0;
            long long m = 0;
            long long d = 0;
            if (std::sscanf(date.c_str(), "%lld-%lld-%lld", &y, &m, &d) == 3)
                days[slot].emplace_back(SexagenaryCycle::julianDayNumber(y, m, d), term);
        }
    });
    for (const auto& [day, term] : days[slot]) {
        if (day == dayNumber)
            return term;
    }
    return std::nullopt;
}

// 建日 ... 閉日, then 甲日 ... 癸日, then 子日 ... 亥日: the seeding labels of the officer and of the day
// pillar's characters, kept for the life of the program as the record's sources refer to them.
const auto& dayLabels()
{
    constexpr std::size_t count = DeterministicSystems::twelveOfficers.size() + SexagenaryCycle::stems.size() +
                                  SexagenaryCycle::branches.size();
    static const std::array<std::string, count> labels = [] {
        std::array<std::string, count> built;
        auto next = built.begin();
        const auto label = [&](std::string_view character) { *next++ = std::string(character) + "日"; };
        std::ranges::for_each(DeterministicSystems::twelveOfficers, label);
        std::ranges::for_each(SexagenaryCycle::stems, label);
        std::ranges::for_each(SexagenaryCycle::branches, label);
        return built;
    }();
    return labels;
}

std::string_view stemLabel(int stem)
{
    return dayLabels()[DeterministicSystems::twelveOfficers.size() + static_cast<std::size_t>(stem)];
}

std::string_view branchLabel(int branch)
{
    return dayLabels()[DeterministicSystems::twelveOfficers.size() + SexagenaryCycle::stems.size() +
                       static_cast<std::size_t>(branch)];
}

std::string_view officerLabel(std::string_view officer)
{
    const auto& officers = DeterministicSystems::twelveOfficers;
    const auto found = std::ranges::find(officers, officer);
    if (found == officers.end())
        throw CalendarCoreError::internalInconsistency("an officer outside the twelve");
    return dayLabels()[static_cast<std::size_t>(found - officers.begin())];
}

std::string text(std::string_view view)
{
    return std::string(view);
}

} // namespace

OriginList::OriginList(std::initializer_list<SpiritOrigin> origins)
{
    for (const SpiritOrigin origin : origins)
        push_back(origin);
}

void OriginList::push_back(SpiritOrigin origin)
{
    if (std::find(begin(), end(), origin) != end())
        return;
    if (m_size == capacity)
        throw std::length_error("more spirit origins than there are");
    m_origins[m_size++] = origin;
}

SpiritOriginMap::SpiritOriginMap(std::initializer_list<value_type> entries)
{
    for (const auto& [name, origins] : entries) {
        OriginList& list = listOf(name);
        for (const SpiritOrigin origin : origins)
            list.push_back(origin);
    }
}

std::vector<SpiritOriginMap::value_type>::const_iterator SpiritOriginMap::lowerBound(std::string_view name) const noexcept
{
    return std::ranges::lower_bound(m_entries, name, WordSet::before,
                                    [](const value_type& entry) { return std::string_view(entry.first); });
}

SpiritOriginMap::const_iterator SpiritOriginMap::find(std::string_view name) const noexcept
{
    const auto found = lowerBound(name);
    return found != m_entries.end() && found->first == name ? found : m_entries.end();
}

const OriginList& SpiritOriginMap::at(std::string_view name) const
{
    const auto found = find(name);
    if (found == m_entries.end())
        throw std::out_of_range("no origins for " + std::string(name));
    return found->second;
}

OriginList& SpiritOriginMap::listOf(std::string_view name)
{
    if (m_entries.empty() || WordSet::before(m_entries.back().first, name))
        return m_entries.emplace_back(std::string(name), OriginList{}).second;
    const auto found = lowerBound(name);
    const auto at = m_entries.begin() + (found - m_entries.cbegin());
    if (at != m_entries.end() && at->first == name)
        return at->second;
    return m_entries.emplace(at, std::string(name), OriginList{})->second;
}

std::size_t SpiritOriginMap::erase(std::string_view name)
{
    const auto found = find(name);
    if (found == m_entries.end())
        return 0;
    m_entries.erase(found);
    return 1;
}

std::vector<std::string> Attribution::sources(std::string_view word, bool auspiciousSide) const
{
    const std::vector<Source>& side = auspiciousSide ? auspicious : inauspicious;
    const auto [first, last] = std::ranges::equal_range(side, word, std::less<>{}, [](const Source& source) {
        return std::string_view(source.word);
    });
    std::vector<std::string> labels;
    for (auto it = first; it != last; ++it)
        labels.emplace_back(it->label);
    return labels;
}

Day assemble(std::int64_t year, std::int64_t month, std::int64_t day, PostingRules::TriggerKey triggerKey,
             RuleTrace::Recorder& trace)
{
    if (!SolarTermCalculator::supportedYears.contains(year))
        throw CalendarCoreError::yearOutOfRange(year, SolarTermCalculator::supportedYears);
    if (!SolarTermCalculator::isValidGregorianDate(year, month, day))
        throw CalendarCoreError::invalidGregorianDate(year, month, day);
    const bool compat = triggerKey == PostingRules::TriggerKey::cnlunarCompat;

    Day record;
    record.year = year;
    record.month = month;
    record.day = day;

    const int monthBranch = MonthPillar::almanacBranch(year, month, day);
    const int dayIndex = floorMod(SexagenaryCycle::julianDayNumber(year, month, day) - SexagenaryCycle::dayAnchorJDN, 60);
    const int dayStem = dayIndex % 10;     // [0, 9]
    const int dayBranch = dayIndex % 12;   // [0, 11]
    const std::string_view stemText = SexagenaryCycle::stems[static_cast<std::size_t>(dayStem)];
    const std::string_view branchText = SexagenaryCycle::branches[static_cast<std::size_t>(dayBranch)];
    record.dayPillar = text(stemText) + text(branchText);
    const std::string_view officer = DeterministicSystems::officer(year, month, day);
    record.officer = text(officer);

    const LunarCalendar lunarYear(year, CalendarBasis::china);
    record.lunar = lunarYear.lunarDate(month, day);

    // The day's spirits.
    const SeedTables& seedTable = seedTables();
    const MonthDaySpirits& cell = monthDaySpirits(monthBranch, dayIndex);
    SpiritLists spirits;
    for (const WordId id : cell.monthGood)
        spirits.addGood(id, SpiritOrigin::monthAndDayPillar);
    for (const auto& [id, origin] : cell.monthBad)
        spirits.addBad(id, origin);
    const std::optional<std::int64_t> lunarDay = record.lunar ? std::optional(record.lunar->day) : std::nullopt;
    for (const std::string_view name : DayCycleSpirits::spirits(year, month, day, lunarDay)) {
        const WordId id = WordSet::requireKnownId(name);
        if (!spirits.badHolds(id))
            spirits.addBad(id, seedTable.originOverride[id].value_or(SpiritOrigin::dayPillar));
    }
    for (const auto& [id, good, origin] : cell.extra) {
        if (good)
            spirits.addGood(id, origin);
        else
            spirits.addBad(id, origin);
    }

    const std::int64_t lichunYear = MonthPillar::almanacLichunYear(year, month, day);
    const YearSpirits::YearSpiritSet yearSpirits = YearSpirits::spirits(floorMod(lichunYear - SexagenaryCycle::yearAnchor, 60));
    if (dayStem == yearSpirits.suiDeStem)
        spirits.addGood("歲德", SpiritOrigin::yearAndDayStem);
    if (dayStem == yearSpirits.suiDeHeStem)
        spirits.addGood("歲德合", SpiritOrigin::yearAndDayStem);
    if (dayBranch == yearSpirits.suiPoBranch)
        spirits.addBad("歲破", SpiritOrigin::yearAndDayBranch);
    if (dayStem == yearSpirits.fuBingStem)
        spirits.addBad("伏兵", SpiritOrigin::yearAndDayStem);
    if (dayStem == yearSpirits.daHuoStem)
        spirits.addBad("大禍", SpiritOrigin::yearAndDayStem);

    if (SeasonalSeeding::isEarthReign(SeasonalSeeding::daysToNextSeasonStart(year, month, day)))
        spirits.addBad("土王用事", SpiritOrigin::beforeSeasonStart);
    if (record.lunar) {
        if (SeasonalSeeding::isMonthTaboo(record.lunar->day))
            spirits.addBad("月忌", SpiritOrigin::lunarDay);
        if (SeasonalSeeding::isYangGongTaboo(record.lunar->month, record.lunar->day, compat))
            spirits.addBad("楊公忌", SpiritOrigin::lunarMonthAndDay);
    }
    // The day-cycle marks already carry 四離 / 四絕; listing it again would seed its words twice.
    if (const auto eve = DeterministicSystems::separationOrTermination(year, month, day);
        eve && !spirits.badHolds(WordSet::requireKnownId(*eve)))
        spirits.addBad(*eve, SpiritOrigin::eveOfSolarTerm);

    const std::string_view mansion =
        DeterministicSystems::twentyEightMansions[static_cast<std::size_t>(DeterministicSystems::mansionIndex(year, month, day))];
    const int season = DayCycleSpirits::season(monthBranch);
    if (SeasonalSeeding::isPhoenixDay(mansion, season))
        spirits.addGood("鳳凰日", SpiritOrigin::mansionAndSeason);
    if (SeasonalSeeding::isQilinDay(mansion, season))
        spirits.addGood("麒麟日", SpiritOrigin::mansionAndSeason);

    // Seeding the activities: officer, day stem, day branch, then the spirits in list order.
    Seeded seeded;
    seeded.sources.reserve(64);
    if (const auto* found = seedTable.find(officerTable, officer))
        seedActivities(*found, Rule::seedOfficer, {Kind::officer, officer}, officerLabel(officer), seeded, trace);
    if (const auto* found = seedTable.find(dayPillarTable, stemText))
        seedActivities(*found, Rule::seedDayPillar, {Kind::dayPillar, stemText}, stemLabel(dayStem), seeded, trace);
    if (const auto* found = seedTable.find(dayPillarTable, branchText))
        seedActivities(*found, Rule::seedDayPillar, {Kind::dayPillar, branchText}, branchLabel(dayBranch), seeded, trace);
    for (const auto* ids : {&spirits.good, &spirits.bad}) {
        for (const WordId id : *ids) {
            if (const SeedEntry* found = seedTable.byKey[spiritTable][id]) {
                const std::string_view name = WordSet::knownWord(id);
                seedActivities(*found, Rule::seedSpirit, {Kind::spirit, name}, name, seeded, trace);
            }
        }
    }
    WordSet good = std::move(seeded.good);
    WordSet bad = std::move(seeded.bad);

    if (record.lunar) {
        const bool isLongMonth = lunarYear.hasThirtyDays(year, month, day);
        const std::int64_t nextTerm = SeasonalSeeding::nextSolarTermIndex(year, month, day);
        SeasonalSeeding::apply(officer, branchText, record.lunar->day, isLongMonth, nextTerm, good, bad, compat,
                               trace);
    }

    record.level = AlmanacGrading::todayLevel(spirits.goodSet, spirits.badSet, officer, monthBranch);
    record.isDe = AlmanacGrading::isDe(spirits.goodSet, true);
    record.disposition = AlmanacGrading::disposition(record.level, record.isDe);
    AlmanacGrading::apply(record.disposition, good, bad, trace);
    record.keptThroughGrading = {good, bad};

    PostingRules::Context context;
    context.goodGods = spirits.goodSet;
    context.badGods = spirits.badSet;
    context.dayPillar = record.dayPillar;
    context.lunarMonth = record.lunar ? record.lunar->month : lunarMonthWhenAbsent;
    context.officer = record.officer;
    context.level = record.level;
    context.disposition = record.disposition;
    context.isDe = record.isDe;
    PostingRules::apply(context, good, bad, triggerKey, true, trace);
    record.auspicious = std::move(good);
    record.inauspicious = std::move(bad);

    record.solarTerm = solarTermOf(year, SexagenaryCycle::julianDayNumber(year, month, day));

    record.monthPillar = text(MonthPillar::almanacName(year, month, day));
    record.yearPillar = text(MonthPillar::almanacYearName(year, month, day));
    if (record.lunar)
        record.lunarName = lunarName(*record.lunar);
    record.zodiac = text(SexagenaryCycle::zodiac[static_cast<std::size_t>(floorMod(lichunYear - 4, 12))]);
    record.clash = clash(dayIndex);
    record.evilDirection = text(DeterministicSystems::evilDirection(dayBranch));
    for (int hour = 0; hour < 12; ++hour) {
        // The day branch plays the month's part and the hour the day's.
        record.hourAuspicious[static_cast<std::size_t>(hour)] =
            DeterministicSystems::isYellowPathIndex(DeterministicSystems::godIndex(dayBranch, hour));
    }

    record.attribution.auspicious = keptLabels(seeded, true, record.auspicious);
    record.attribution.inauspicious = keptLabels(seeded, false, record.inauspicious);
    // Every recorded name was also listed, so no origin needs dropping. Ids ascend as the map's names do.
    std::ranges::stable_sort(spirits.origins, {}, &std::pair<WordId, SpiritOrigin>::first);
    record.spiritOrigins.reserve(spirits.origins.size());
    for (const auto& [id, origin] : spirits.origins)
        record.spiritOrigins.listOf(WordSet::knownWord(id)).push_back(origin);
    record.auspiciousSpirits.reserve(spirits.good.size());
    for (const WordId id : spirits.good)
        record.auspiciousSpirits.push_back(WordSet::knownWord(id));
    record.inauspiciousSpirits.reserve(spirits.bad.size());
    for (const WordId id : spirits.bad)
        record.inauspiciousSpirits.push_back(WordSet::knownWord(id));
    return record;
}

Day day(std::int64_t year, std::int64_t month, std::int64_t day, PostingRules::TriggerKey triggerKey)
{
    RuleTrace::Recorder trace{.enabled = false, .steps = {}};
    return assemble(year, month, day, triggerKey, trace);
}

Explained explained(std::int64_t year, std::int64_t month, std::int64_t day, PostingRules::TriggerKey triggerKey)
{
    RuleTrace::Recorder trace{.enabled = true, .steps = {}};
    trace.steps.reserve(32);   // a day takes some dozens of steps at most; growing would move them all
    Day record = assemble(year, month, day, triggerKey, trace);
    return {std::move(record), std::move(trace.steps)};
}

std::string lunarName(const LunarDate& date)
{
    const auto month = static_cast<std::size_t>(std::clamp<std::int64_t>(date.month, 1, 12) - 1);
    std::string name = date.isLeap ? "閏" : "";
    name += monthNames[month];
    name += "月";
    name += lunarDayName(date.day);
    return name;
}

std::string_view lunarDayName(std::int64_t day) noexcept
{
    return dayNames[static_cast<std::size_t>(std::clamp<std::int64_t>(day, 1, 30) - 1)];
}

std::string lunarCellLabel(const LunarDate& date)
{
    if (date.day != 1)
        return text(lunarDayName(date.day));
    const auto month = static_cast<std::size_t>(std::clamp<std::int64_t>(date.month, 1, 12) - 1);
    return (date.isLeap ? "閏" : "") + text(monthNames[month]) + "月";
}

Clash clash(std::int64_t dayIndex)
{
    const int d = floorMod(dayIndex, 60);
    const auto stem = static_cast<std::size_t>((d % 10 + 4) % 10);
    const auto branch = static_cast<std::size_t>((d % 12 + 6) % 12);
    return {text(SexagenaryCycle::stems[stem]) + text(SexagenaryCycle::branches[branch]),
            text(SexagenaryCycle::zodiac[branch])};
}

} // namespace CalendarCore::Almanac
