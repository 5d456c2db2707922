#include "CalendarCore/Almanac.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/DayCycleSpirits.h"
#include "CalendarCore/DeterministicSystems.h"
#include "CalendarCore/ExtraSpirits.h"
#include "CalendarCore/LunarCalendar.h"
#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/MonthSpiritsAuspicious.h"
#include "CalendarCore/MonthSpiritsInauspicious.h"
#include "CalendarCore/SeasonalSeeding.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/SpiritThings.h"
#include "CalendarCore/YearSpirits.h"

#include "WordMoves.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <utility>

namespace CalendarCore::Almanac {

namespace {

using RuleTrace::Rule;
using Kind = RuleTrace::Subject::Kind;

constexpr std::int64_t lunarMonthWhenAbsent = 1;

// Names of the day's spirits with the origins under which each was found, first met first.
struct SpiritLists {
    std::vector<std::string_view> good;
    std::vector<std::string_view> bad;
    std::vector<std::pair<std::string_view, SpiritOrigin>> origins;   // distinct pairs, in the order met

    void recordOrigin(std::string_view name, SpiritOrigin origin)
    {
        if (std::ranges::find(origins, std::pair{name, origin}) == origins.end())
            origins.emplace_back(name, origin);
    }
    void addGood(std::string_view name, SpiritOrigin origin)
    {
        recordOrigin(name, origin);
        good.push_back(name);
    }
    void addBad(std::string_view name, SpiritOrigin origin)
    {
        recordOrigin(name, origin);
        bad.push_back(name);
    }
    [[nodiscard]] bool badHolds(std::string_view name) const { return std::ranges::find(bad, name) != bad.end(); }
};

// The activity words of the seeding tables, interned once: a word's id is its place in `words`, so
// ascending ids are ascending text. Seeding a day then costs bit operations instead of set inserts.
constexpr std::size_t maxSeedWords = 128;
using SeedBits = std::bitset<maxSeedWords>;
using WordId = std::uint8_t;

struct SeedEntry {
    std::vector<WordId> auspicious;     // ascending
    std::vector<WordId> inauspicious;   // ascending
};

struct BeforeInBytes {
    bool operator()(std::string_view a, std::string_view b) const noexcept { return WordSet::before(a, b); }
};
using SeedTable = std::map<std::string_view, SeedEntry, BeforeInBytes>;

struct SeedTables {
    std::vector<std::string_view> words;   // ascending, distinct
    SeedTable byOfficer;
    SeedTable byDayPillarChar;
    SeedTable bySpirit;
};

const SeedTables& seedTables()
{
    static const SeedTables tables = [] {
        const std::array sources{&SpiritThings::byOfficer(), &SpiritThings::byDayPillarChar(), &SpiritThings::bySpirit()};
        SeedTables built;
        for (const SpiritThings::Table* table : sources) {
            for (const auto& [name, things] : *table) {
                built.words.insert(built.words.end(), things.auspicious.begin(), things.auspicious.end());
                built.words.insert(built.words.end(), things.inauspicious.begin(), things.inauspicious.end());
            }
        }
        std::ranges::sort(built.words);
        built.words.erase(std::unique(built.words.begin(), built.words.end()), built.words.end());
        if (built.words.size() > maxSeedWords)
            throw CalendarCoreError::internalInconsistency("more activity words than the seeding bit sets hold");
        const auto ids = [&](const SpiritThings::Words& words) {
            std::vector<WordId> out;
            for (const std::string& word : words)
                out.push_back(static_cast<WordId>(std::ranges::lower_bound(built.words, word) - built.words.begin()));
            return out;
        };
        SeedTable* const targets[] = {&built.byOfficer, &built.byDayPillarChar, &built.bySpirit};
        for (std::size_t t = 0; t < sources.size(); ++t) {
            for (const auto& [name, things] : *sources[t])
                targets[t]->emplace(name, SeedEntry{ids(things.auspicious), ids(things.inauspicious)});
        }
        return built;
    }();
    return tables;
}

const SeedEntry* seedEntry(const SeedTable& table, std::string_view key)
{
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

using Label = std::pair<WordId, std::string_view>;   // word, source label

// The two activity sides with the (word, label) pairs seeded so far, in seeding order.
struct Seeded {
    SeedBits good;
    SeedBits bad;
    std::vector<Label> goodLabels;
    std::vector<Label> badLabels;
};

void seedSide(SeedBits& side, bool auspicious, const std::vector<WordId>& ids, Rule rule,
              Detail::SubjectRef subject, RuleTrace::Recorder& trace)
{
    if (trace.enabled) {
        std::vector<std::string> added;   // ascending, as the ids are
        for (const WordId id : ids) {
            if (!side.test(id))
                added.emplace_back(seedTables().words[id]);
        }
        Detail::record(trace, rule, subject,
                       auspicious ? RuleTrace::Effect::intoAuspicious : RuleTrace::Effect::intoInauspicious,
                       std::move(added));
    }
    for (const WordId id : ids)
        side.set(id);
}

void seedActivities(const SeedEntry& entry, Rule rule, Detail::SubjectRef subject, std::string_view label,
                    Seeded& seeded, RuleTrace::Recorder& trace)
{
    seedSide(seeded.good, true, entry.auspicious, rule, subject, trace);
    seedSide(seeded.bad, false, entry.inauspicious, rule, subject, trace);
    for (const WordId id : entry.auspicious)
        seeded.goodLabels.emplace_back(id, label);
    for (const WordId id : entry.inauspicious)
        seeded.badLabels.emplace_back(id, label);
}

WordSet wordsOf(const SeedBits& bits)
{
    WordSet words;
    words.reserve(bits.count());
    const auto& all = seedTables().words;
    for (std::size_t id = 0; id < all.size(); ++id) {
        if (bits.test(id))
            words.emplace_hint(words.end(), all[id]);
    }
    return words;
}

// The seeding words that are in `words`, found by one walk over both ascending lists.
SeedBits bitsOf(const WordSet& words)
{
    SeedBits bits;
    const auto& all = seedTables().words;
    std::size_t id = 0;
    for (const std::string& word : words) {
        while (id < all.size() && WordSet::before(all[id], word))
            ++id;
        if (id < all.size() && all[id] == word)
            bits.set(id);
    }
    return bits;
}

// The labels of the words that stayed on their side: by word, each word's in seeding order.
std::vector<Attribution::Source> keptLabels(const std::vector<Label>& labels, const WordSet& finalSide)
{
    const SeedBits kept = bitsOf(finalSide);
    // A counting sort by word id keeps each word's labels in seeding order.
    std::array<std::uint16_t, maxSeedWords + 1> starts{};
    for (const auto& [id, label] : labels) {
        if (kept.test(id))
            ++starts[id + 1u];
    }
    for (std::size_t id = 1; id < starts.size(); ++id)
        starts[id] = static_cast<std::uint16_t>(starts[id] + starts[id - 1]);
    std::vector<Attribution::Source> sources(starts.back());
    const auto& words = seedTables().words;
    for (const auto& [id, label] : labels) {
        if (!kept.test(id))
            continue;
        Attribution::Source& source = sources[starts[id]++];
        source.word = words[id];
        source.label = label;
    }
    return sources;
}

const SpiritThings::Things* entry(const SpiritThings::Table& table, std::string_view key)
{
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

SpiritOrigin overriddenOr(std::string_view name, SpiritOrigin fallback)
{
    const auto& overrides = spiritOriginOverrides();
    const auto found = overrides.find(name);
    return found == overrides.end() ? fallback : found->second;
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

std::string text(std::string_view view)
{
    return std::string(view);
}

} // namespace

std::vector<std::string> Attribution::sources(std::string_view word, bool auspiciousSide) const
{
    const std::vector<Source>& side = auspiciousSide ? auspicious : inauspicious;
    const auto [first, last] = std::ranges::equal_range(side, word, std::less<>{}, [](const Source& source) {
        return std::string_view(source.word);
    });
    std::vector<std::string> labels;
    for (auto it = first; it != last; ++it)
        labels.push_back(it->label);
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
    SpiritLists spirits;
    spirits.good.reserve(32);
    spirits.bad.reserve(32);
    spirits.origins.reserve(48);
    for (const auto spirit : MonthSpiritsAuspicious::spirits(monthBranch, dayIndex))
        spirits.addGood(rawValue(spirit), SpiritOrigin::monthAndDayPillar);
    for (const auto spirit : MonthSpiritsInauspicious::spirits(year, month, day)) {
        const std::string_view name = rawValue(spirit);
        spirits.addBad(name, overriddenOr(name, SpiritOrigin::monthAndDayPillar));
    }
    const std::optional<std::int64_t> lunarDay = record.lunar ? std::optional(record.lunar->day) : std::nullopt;
    for (const std::string_view name : DayCycleSpirits::spirits(year, month, day, lunarDay)) {
        if (!spirits.badHolds(name))
            spirits.addBad(name, overriddenOr(name, SpiritOrigin::dayPillar));
    }
    const SpiritThings::Table& bySpirit = SpiritThings::bySpirit();
    for (const std::string_view name : ExtraSpirits::spirits(monthBranch, dayIndex)) {
        const SpiritThings::Things* things = entry(bySpirit, name);
        if (things == nullptr)
            continue;
        const SpiritOrigin origin = spiritOriginForExtraSpirit(name).value_or(SpiritOrigin::monthAndDayPillar);
        if (!things->inauspicious.empty() && things->auspicious.empty())
            spirits.addBad(name, origin);
        else
            spirits.addGood(name, origin);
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
    if (const auto eve = DeterministicSystems::separationOrTermination(year, month, day); eve && !spirits.badHolds(*eve))
        spirits.addBad(*eve, SpiritOrigin::eveOfSolarTerm);

    const std::string_view mansion =
        DeterministicSystems::twentyEightMansions[static_cast<std::size_t>(DeterministicSystems::mansionIndex(year, month, day))];
    const int season = DayCycleSpirits::season(monthBranch);
    if (SeasonalSeeding::isPhoenixDay(mansion, season))
        spirits.addGood("鳳凰日", SpiritOrigin::mansionAndSeason);
    if (SeasonalSeeding::isQilinDay(mansion, season))
        spirits.addGood("麒麟日", SpiritOrigin::mansionAndSeason);

    // Seeding the activities: officer, day stem, day branch, then the spirits in list order.
    const SeedTables& seedTable = seedTables();
    Seeded seeded;
    seeded.goodLabels.reserve(maxSeedWords);
    seeded.badLabels.reserve(maxSeedWords);
    const std::string officerLabel = text(officer) + "日";
    const std::string stemLabel = text(stemText) + "日";
    const std::string branchLabel = text(branchText) + "日";
    if (const auto* found = seedEntry(seedTable.byOfficer, officer))
        seedActivities(*found, Rule::seedOfficer, {Kind::officer, officer}, officerLabel, seeded, trace);
    if (const auto* found = seedEntry(seedTable.byDayPillarChar, stemText))
        seedActivities(*found, Rule::seedDayPillar, {Kind::dayPillar, stemText}, stemLabel, seeded, trace);
    if (const auto* found = seedEntry(seedTable.byDayPillarChar, branchText))
        seedActivities(*found, Rule::seedDayPillar, {Kind::dayPillar, branchText}, branchLabel, seeded, trace);
    for (const auto* names : {&spirits.good, &spirits.bad}) {
        for (const std::string_view name : *names) {
            if (const auto* found = seedEntry(seedTable.bySpirit, name))
                seedActivities(*found, Rule::seedSpirit, {Kind::spirit, name}, name, seeded, trace);
        }
    }
    WordSet good = wordsOf(seeded.good);
    WordSet bad = wordsOf(seeded.bad);

    if (record.lunar) {
        const bool isLongMonth = lunarYear.hasThirtyDays(year, month, day);
        const std::int64_t nextTerm = SeasonalSeeding::nextSolarTermIndex(year, month, day);
        SeasonalSeeding::apply(officer, branchText, record.lunar->day, isLongMonth, nextTerm, good, bad, compat,
                               trace);
    }

    record.level = AlmanacGrading::todayLevel(spirits.good, spirits.bad, officer, monthBranch);
    record.isDe = AlmanacGrading::isDe(spirits.good, true);
    record.disposition = AlmanacGrading::disposition(record.level, record.isDe);
    AlmanacGrading::apply(record.disposition, good, bad, trace);
    record.keptThroughGrading = {good, bad};

    PostingRules::Context context;
    context.goodGods.insert(spirits.good.begin(), spirits.good.end());
    context.badGods.insert(spirits.bad.begin(), spirits.bad.end());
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

    record.attribution.auspicious = keptLabels(seeded.goodLabels, record.auspicious);
    record.attribution.inauspicious = keptLabels(seeded.badLabels, record.inauspicious);
    // Every recorded name was also listed, so no origin needs dropping.
    for (const auto& [name, origin] : spirits.origins) {
        auto found = record.spiritOrigins.find(name);
        if (found == record.spiritOrigins.end())
            found = record.spiritOrigins.emplace(text(name), std::vector<SpiritOrigin>{}).first;
        found->second.push_back(origin);
    }
    record.auspiciousSpirits.assign(spirits.good.begin(), spirits.good.end());
    record.inauspiciousSpirits.assign(spirits.bad.begin(), spirits.bad.end());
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
