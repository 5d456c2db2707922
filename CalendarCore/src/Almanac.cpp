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

#include "PerYearMemo.h"
#include "WordMoves.h"

#include <algorithm>
#include <cstdint>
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
    // The same words as ascending ids, which a day's labelling walks faster than the sets' bits.
    std::vector<WordId> auspiciousIds;
    std::vector<WordId> inauspiciousIds;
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
            for (const auto& [name, things] : *table) {
                SeedEntry& entry = built.entries.emplace_back();
                entry.auspicious = ids(things.auspicious);
                entry.inauspicious = ids(things.inauspicious);
                entry.auspicious.forEachKnownId([&](WordId id) { entry.auspiciousIds.push_back(id); });
                entry.inauspicious.forEachKnownId([&](WordId id) { entry.inauspiciousIds.push_back(id); });
            }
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
    std::vector<std::pair<WordId, SpiritOrigin>> origins;   // distinct pairs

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
        // The origins met so far for each listed spirit; a spirit not yet in either list has none.
        const auto bit = std::uint32_t{1} << static_cast<unsigned>(origin);
        if (!goodSet.contains(id) && !badSet.contains(id))
            originsMet[id] = 0;
        if ((originsMet[id] & bit) == 0) {
            originsMet[id] |= bit;
            origins.emplace_back(id, origin);
        }
        list.push_back(id);
        set.insert(id);
    }

    static_assert(allCases<SpiritOrigin>.size() <= 32);
    std::array<std::uint32_t, WordSet::knownCapacity> originsMet;   // read only for listed spirits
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

void seedSide(WordSet& side, RuleTrace::Side which, const WordSet& words, Rule rule, Detail::SubjectRef subject,
              RuleTrace::Recorder& trace)
{
    if (trace.enabled) {
        WordSet added = words;
        added -= side;
        Detail::record(trace, rule, subject, RuleTrace::entering(which), added);
    }
    side |= words;
}

void seedActivities(const SeedEntry& entry, Rule rule, Detail::SubjectRef subject, std::string_view label,
                    Seeded& seeded, RuleTrace::Recorder& trace)
{
    seedSide(seeded.good, RuleTrace::Side::auspicious, entry.auspicious, rule, subject, trace);
    seedSide(seeded.bad, RuleTrace::Side::inauspicious, entry.inauspicious, rule, subject, trace);
    seeded.sources.emplace_back(&entry, label);
}

// The labels of the words that stayed on their side: by word, each word's in seeding order.
std::vector<Attribution::Source> keptLabels(const Seeded& seeded, RuleTrace::Side side, const WordSet& finalSide)
{
    // The kept (word, source) pairs in seeding order, then a counting sort by word, which keeps each
    // word's labels in seeding order. The pair list is reused: a day makes some hundreds of pairs.
    thread_local std::vector<std::pair<WordId, std::uint16_t>> pairs;
    pairs.clear();
    std::array<std::uint16_t, WordSet::knownCapacity> next;   // read only for kept words
    finalSide.forEachKnownId([&](WordId id) { next[id] = 0; });
    for (std::size_t s = 0; s < seeded.sources.size(); ++s) {
        const SeedEntry& entry = *seeded.sources[s].first;
        for (const WordId id : side == RuleTrace::Side::auspicious ? entry.auspiciousIds : entry.inauspiciousIds) {
            if (finalSide.contains(id)) {
                pairs.emplace_back(id, static_cast<std::uint16_t>(s));
                ++next[id];
            }
        }
    }
    std::uint16_t total = 0;
    finalSide.forEachKnownId([&](WordId id) {
        const std::uint16_t count = next[id];
        next[id] = total;
        total = static_cast<std::uint16_t>(total + count);
    });
    std::vector<Attribution::Source> sources(total);
    for (const auto& [id, s] : pairs)
        sources[next[id]++] = {WordSet::knownWord(id), seeded.sources[s].second};
    return sources;
}

// The solar term of each civil day of a year in the Chinese reckoning, from the cached term table.
// Read for every almanac day, so each year's 24 days are unpacked once per process.
std::optional<SolarTerm> solarTermOf(std::int64_t year, std::int64_t dayNumber)
{
    using TermDays = std::vector<std::pair<std::int64_t, SolarTerm>>;
    constexpr ClosedRange years = SolarTermCalculator::supportedYears;
    static Detail::PerYearMemo<TermDays, years.lowerBound, years.upperBound> memo;
    const TermDays& days = memo.get(year, [](std::int64_t y) {   // year checked by the caller
        TermDays built;
        for (const auto& [dayNumber, term] : SolarTermCalculator::termTable(y, CalendarBasis::china))
            built.emplace_back(dayNumber, term);
        return built;
    });
    for (const auto& [day, term] : days) {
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

// What every phase reads about the date, worked out once.
struct DayFacts {
    CivilDate date;
    std::int64_t dayNumber = 0;
    PostingRules::TriggerKey key = PostingRules::TriggerKey::semantic;
    int monthBranch = 0;
    int dayIndex = 0;    // in the 60-day cycle
    int dayStem = 0;     // [0, 9]
    int dayBranch = 0;   // [0, 11]
    std::string_view stemText;
    std::string_view branchText;
    std::string_view officer;
    std::int64_t lichunYear = 0;
    std::optional<LunarDate> lunar;
    SeasonalSeeding::LunarMonthLength lunarMonthLength = SeasonalSeeding::LunarMonthLength::twentyNineDays;
};

// Throws for a year outside the range first, then for a date that does not exist.
DayFacts dayFacts(CivilDate date, PostingRules::TriggerKey key)
{
    if (!SolarTermCalculator::supportedYears.contains(date.year))
        throw CalendarCoreError::yearOutOfRange(date.year, SolarTermCalculator::supportedYears);
    if (!date.ok())
        throw CalendarCoreError::invalidGregorianDate(date);
    const std::int64_t dayNumber = *date.dayNumber();   // a valid date of the supported years
    const int dayIndex = SexagenaryCycle::dayIndex(dayNumber);
    const int monthBranch = MonthPillar::almanacBranch(date);
    const LunarCalendar lunarYear(date.year, CalendarBasis::china);
    const DayFacts facts{
        .date = date,
        .dayNumber = dayNumber,
        .key = key,
        .monthBranch = monthBranch,
        .dayIndex = dayIndex,
        .dayStem = dayIndex % 10,
        .dayBranch = dayIndex % 12,
        .stemText = SexagenaryCycle::stems[static_cast<std::size_t>(dayIndex % 10)],
        .branchText = SexagenaryCycle::branches[static_cast<std::size_t>(dayIndex % 12)],
        .officer = DeterministicSystems::officer(date, monthBranch, dayIndex % 12),
        .lichunYear = MonthPillar::almanacLichunYear(date),
        .lunar = lunarYear.lunarDate(date.month, date.day),
        .lunarMonthLength = lunarYear.hasThirtyDays(date) ? SeasonalSeeding::LunarMonthLength::thirtyDays
                                                                      : SeasonalSeeding::LunarMonthLength::twentyNineDays,
    };
    return facts;
}

// The day's spirits in the order they are placed: month-and-day spirits, day-cycle marks, the extra
// spirits, the year's spirits, then those of the season, the lunar day, the term's eve and the mansion.
SpiritLists collectSpirits(const DayFacts& facts)
{
    const CivilDate date = facts.date;
    const SeedTables& tables = seedTables();
    const MonthDaySpirits& cell = monthDaySpirits(facts.monthBranch, facts.dayIndex);
    SpiritLists spirits;
    for (const WordId id : cell.monthGood)
        spirits.addGood(id, SpiritOrigin::monthAndDayPillar);
    for (const auto& [id, origin] : cell.monthBad)
        spirits.addBad(id, origin);
    const std::optional<std::int64_t> lunarDay = facts.lunar ? std::optional(facts.lunar->day) : std::nullopt;
    const std::optional<std::string_view> eve = DeterministicSystems::separationOrTermination(date);
    // A mark the month spirits already placed is not listed (nor seeded) twice.
    for (const std::string_view name : DayCycleSpirits::marks(facts.monthBranch, facts.dayIndex, lunarDay, eve)) {
        const WordId id = WordSet::requireKnownId(name);
        if (!spirits.badHolds(id))
            spirits.addBad(id, tables.originOverride[id].value_or(SpiritOrigin::dayPillar));
    }
    for (const auto& [id, good, origin] : cell.extra) {
        if (good)
            spirits.addGood(id, origin);
        else
            spirits.addBad(id, origin);
    }

    // The year's spirits depend on the year's place in the cycle alone.
    static const std::array<YearSpirits::YearSpiritSet, 60> byYearIndex = [] {
        std::array<YearSpirits::YearSpiritSet, 60> built;
        for (int index = 0; index < 60; ++index)
            built[static_cast<std::size_t>(index)] = YearSpirits::spirits(index);
        return built;
    }();
    const YearSpirits::YearSpiritSet& yearSpirits =
        byYearIndex[static_cast<std::size_t>(floorMod(facts.lichunYear - SexagenaryCycle::yearAnchor, 60))];
    if (facts.dayStem == yearSpirits.suiDeStem)
        spirits.addGood("歲德", SpiritOrigin::yearAndDayStem);
    if (facts.dayStem == yearSpirits.suiDeHeStem)
        spirits.addGood("歲德合", SpiritOrigin::yearAndDayStem);
    if (facts.dayBranch == yearSpirits.suiPoBranch)
        spirits.addBad("歲破", SpiritOrigin::yearAndDayBranch);
    if (facts.dayStem == yearSpirits.fuBingStem)
        spirits.addBad("伏兵", SpiritOrigin::yearAndDayStem);
    if (facts.dayStem == yearSpirits.daHuoStem)
        spirits.addBad("大禍", SpiritOrigin::yearAndDayStem);

    if (SeasonalSeeding::isEarthReign(SeasonalSeeding::daysToNextSeasonStart(date)))
        spirits.addBad("土王用事", SpiritOrigin::beforeSeasonStart);
    if (facts.lunar) {
        if (SeasonalSeeding::isMonthTaboo(facts.lunar->day))
            spirits.addBad("月忌", SpiritOrigin::lunarDay);
        if (SeasonalSeeding::isYangGongTaboo(facts.lunar->month, facts.lunar->day, facts.key))
            spirits.addBad("楊公忌", SpiritOrigin::lunarMonthAndDay);
    }
    // The day-cycle marks already carry 四離 / 四絕; listing it again would seed its words twice.
    if (eve && !spirits.badHolds(WordSet::requireKnownId(*eve)))
        spirits.addBad(*eve, SpiritOrigin::eveOfSolarTerm);

    const std::string_view mansion =
        DeterministicSystems::twentyEightMansions[static_cast<std::size_t>(DeterministicSystems::mansionIndex(date))];
    const int season = DayCycleSpirits::season(facts.monthBranch);
    if (SeasonalSeeding::isPhoenixDay(mansion, season))
        spirits.addGood("鳳凰日", SpiritOrigin::mansionAndSeason);
    if (SeasonalSeeding::isQilinDay(mansion, season))
        spirits.addGood("麒麟日", SpiritOrigin::mansionAndSeason);
    // By name, as the record's origin map holds them (ids ascend as names do), each name's origins in
    // the order met: sorted by id and place, packed into one integer.
    std::array<std::uint32_t, 256> keys;
    if (spirits.origins.size() > keys.size())
        throw CalendarCoreError::internalInconsistency("more spirit origins in a day than places for them");
    for (std::size_t i = 0; i < spirits.origins.size(); ++i)
        keys[i] = static_cast<std::uint32_t>(spirits.origins[i].first) << 16 | static_cast<std::uint32_t>(i);
    std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(spirits.origins.size()));
    std::vector<std::pair<WordId, SpiritOrigin>> byName(spirits.origins.size());
    for (std::size_t i = 0; i < byName.size(); ++i)
        byName[i] = spirits.origins[keys[i] & 0xFFFFu];
    spirits.origins = std::move(byName);
    return spirits;
}

// The activities of the tables (officer, day stem, day branch, then the spirits in list order), then
// the seasonal words.
Seeded seed(const DayFacts& facts, const SpiritLists& spirits, RuleTrace::Recorder& trace)
{
    const SeedTables& tables = seedTables();
    Seeded seeded;
    seeded.sources.reserve(64);
    if (const auto* found = tables.find(officerTable, facts.officer))
        seedActivities(*found, Rule::seedOfficer, {Kind::officer, facts.officer}, officerLabel(facts.officer), seeded,
                       trace);
    if (const auto* found = tables.find(dayPillarTable, facts.stemText))
        seedActivities(*found, Rule::seedDayPillar, {Kind::dayPillar, facts.stemText}, stemLabel(facts.dayStem), seeded,
                       trace);
    if (const auto* found = tables.find(dayPillarTable, facts.branchText))
        seedActivities(*found, Rule::seedDayPillar, {Kind::dayPillar, facts.branchText}, branchLabel(facts.dayBranch),
                       seeded, trace);
    for (const auto* ids : {&spirits.good, &spirits.bad}) {
        for (const WordId id : *ids) {
            if (const SeedEntry* found = tables.byKey[spiritTable][id]) {
                const std::string_view name = WordSet::knownWord(id);
                seedActivities(*found, Rule::seedSpirit, {Kind::spirit, name}, name, seeded, trace);
            }
        }
    }

    if (facts.lunar) {
        const std::int64_t nextTerm = SeasonalSeeding::nextSolarTermIndex(facts.date);
        SeasonalSeeding::apply(facts.officer, facts.branchText, facts.lunar->day, facts.lunarMonthLength, nextTerm,
                               seeded.good, seeded.bad, facts.key, trace);
    }
    return seeded;
}

// The grade and the disposition it gives, applied to the words; what survives is kept in the record.
void grade(const DayFacts& facts, const SpiritLists& spirits, Day& record, WordSides& sides,
           RuleTrace::Recorder& trace)
{
    record.level = AlmanacGrading::todayLevel(spirits.goodSet, spirits.badSet, facts.officer, facts.monthBranch);
    record.isDe = AlmanacGrading::isDe(spirits.goodSet, AlmanacGrading::YearGods::counted);
    record.disposition = AlmanacGrading::disposition(record.level, record.isDe);
    AlmanacGrading::apply(record.disposition, sides.auspicious, sides.inauspicious, trace);
    record.keptThroughGrading = sides;
}

// The posting rules settle the record's final words.
void post(const DayFacts& facts, const SpiritLists& spirits, Day& record, WordSides& sides,
          RuleTrace::Recorder& trace)
{
    PostingRules::Context context;
    context.goodGods = spirits.goodSet;
    context.badGods = spirits.badSet;
    context.dayPillar = text(facts.stemText) + text(facts.branchText);
    context.lunarMonth = facts.lunar ? facts.lunar->month : lunarMonthWhenAbsent;
    context.officer = text(facts.officer);
    context.level = record.level;
    context.disposition = record.disposition;
    context.isDe = record.isDe;
    PostingRules::apply(context, sides.auspicious, sides.inauspicious, facts.key, AlmanacGrading::YearGods::counted,
                        trace);
    record.auspicious = std::move(sides.auspicious);
    record.inauspicious = std::move(sides.inauspicious);
}

// The rest of the record: the date's names, clash, direction and hours, the sources of the final words,
// and the spirits with their origins.
void describe(const DayFacts& facts, const SpiritLists& spirits, const Seeded& seeded, Day& record)
{
    record.year = facts.date.year;
    record.month = facts.date.month;
    record.day = facts.date.day;
    record.dayPillar = text(facts.stemText) + text(facts.branchText);
    record.officer = text(facts.officer);
    record.lunar = facts.lunar;
    record.solarTerm = solarTermOf(facts.date.year, facts.dayNumber);
    record.monthPillar = text(MonthPillar::almanacName(facts.date));
    record.yearPillar = text(MonthPillar::almanacYearName(facts.date));
    if (record.lunar)
        record.lunarName = lunarName(*record.lunar);
    record.zodiac = text(SexagenaryCycle::zodiac[static_cast<std::size_t>(floorMod(facts.lichunYear - 4, 12))]);
    record.clash = clash(facts.dayIndex);
    record.evilDirection = text(DeterministicSystems::evilDirection(facts.dayBranch));
    for (int hour = 0; hour < 12; ++hour) {
        // The day branch plays the month's part and the hour the day's.
        record.hourAuspicious[static_cast<std::size_t>(hour)] =
            DeterministicSystems::isYellowPathIndex(DeterministicSystems::godIndex(facts.dayBranch, hour));
    }

    record.attribution.auspicious = keptLabels(seeded, RuleTrace::Side::auspicious, record.auspicious);
    record.attribution.inauspicious = keptLabels(seeded, RuleTrace::Side::inauspicious, record.inauspicious);
    // Every recorded name was also listed, so no origin needs dropping.
    record.spiritOrigins.reserve(spirits.origins.size());
    for (const auto& [id, origin] : spirits.origins)
        record.spiritOrigins.listOf(WordSet::knownWord(id)).push_back(origin);
    record.auspiciousSpirits.reserve(spirits.good.size());
    for (const WordId id : spirits.good)
        record.auspiciousSpirits.push_back(WordSet::knownWord(id));
    record.inauspiciousSpirits.reserve(spirits.bad.size());
    for (const WordId id : spirits.bad)
        record.inauspiciousSpirits.push_back(WordSet::knownWord(id));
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

std::vector<std::string> Attribution::sources(std::string_view word, Side which) const
{
    const std::vector<Source>& side = which == Side::auspicious ? auspicious : inauspicious;
    const auto [first, last] = std::ranges::equal_range(side, word, std::less<>{}, [](const Source& source) {
        return std::string_view(source.word);
    });
    std::vector<std::string> labels;
    for (auto it = first; it != last; ++it)
        labels.emplace_back(it->label);
    return labels;
}

Day assemble(CivilDate date, PostingRules::TriggerKey triggerKey,
             RuleTrace::Recorder& trace)
{
    const DayFacts facts = dayFacts(date, triggerKey);
    const SpiritLists spirits = collectSpirits(facts);
    Seeded seeded = seed(facts, spirits, trace);
    Day record;
    WordSides sides{std::move(seeded.good), std::move(seeded.bad)};
    grade(facts, spirits, record, sides, trace);
    post(facts, spirits, record, sides, trace);
    describe(facts, spirits, seeded, record);
    return record;
}

Day day(CivilDate date, PostingRules::TriggerKey triggerKey)
{
    RuleTrace::Recorder trace{.enabled = false, .steps = {}};
    return assemble(date, triggerKey, trace);
}

Explained explained(CivilDate date, PostingRules::TriggerKey triggerKey)
{
    RuleTrace::Recorder trace{.enabled = true, .steps = {}};
    trace.steps.reserve(32);   // a day takes some dozens of steps at most; growing would move them all
    Day record = assemble(date, triggerKey, trace);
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

void forgetMemoizedYears() noexcept
{
    SolarTermCalculator::forgetMemoizedYears();
    LunarCalendar::forgetMemoizedYears();
    Detail::forgetPerYearMemos();
}

} // namespace CalendarCore::Almanac
