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
#include "CalendarCore/YearSpirits.h"

#include "WordMoves.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace CalendarCore::Almanac {

namespace {

using RuleTrace::Rule;
using Kind = RuleTrace::Subject::Kind;
using Label = std::pair<std::string_view, std::string_view>;   // word, source label

constexpr std::int64_t lunarMonthWhenAbsent = 1;

// Names of the day's spirits with the origins under which each was found, first met first.
struct SpiritLists {
    std::vector<std::string_view> good;
    std::vector<std::string_view> bad;
    std::vector<std::pair<std::string_view, std::vector<SpiritOrigin>>> origins;

    void recordOrigin(std::string_view name, SpiritOrigin origin)
    {
        const auto found = std::ranges::find(origins, name, &std::pair<std::string_view, std::vector<SpiritOrigin>>::first);
        if (found == origins.end())
            origins.push_back({name, {origin}});
        else if (std::ranges::find(found->second, origin) == found->second.end())
            found->second.push_back(origin);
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

// The two activity sides with the (word, label) pairs seeded so far, in seeding order.
struct Seeded {
    WordSet good;
    WordSet bad;
    std::vector<Label> goodLabels;
    std::vector<Label> badLabels;
};

void seedSide(WordSet& side, bool auspicious, const WordSet& words, Rule rule, Detail::SubjectRef subject,
              RuleTrace::Recorder& trace)
{
    // The table's sets are ascending, so the new words come out sorted.
    std::vector<std::string> added;
    for (const std::string& word : words) {
        if (side.insert(word).second && trace.enabled)
            added.push_back(word);
    }
    if (trace.enabled)
        Detail::record(trace, rule, subject,
                       auspicious ? RuleTrace::Effect::intoAuspicious : RuleTrace::Effect::intoInauspicious,
                       std::move(added));
}

void seedActivities(const SpiritThings::Things& things, Rule rule, Detail::SubjectRef subject, std::string_view label,
                    Seeded& seeded, RuleTrace::Recorder& trace)
{
    seedSide(seeded.good, true, things.auspicious, rule, subject, trace);
    seedSide(seeded.bad, false, things.inauspicious, rule, subject, trace);
    for (const std::string& word : things.auspicious)
        seeded.goodLabels.emplace_back(word, label);
    for (const std::string& word : things.inauspicious)
        seeded.badLabels.emplace_back(word, label);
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

// The labels of the words that stayed on their side, per word in seeding order.
Attribution::Labels keptLabels(const std::vector<Label>& labels, const WordSet& finalSide)
{
    Attribution::Labels kept;
    for (const auto& [word, label] : labels) {
        if (finalSide.contains(word))
            kept[std::string(word)].emplace_back(label);
    }
    return kept;
}

std::string text(std::string_view view)
{
    return std::string(view);
}

} // namespace

std::vector<std::string> Attribution::sources(std::string_view word, bool auspiciousSide) const
{
    const Labels& labels = auspiciousSide ? auspicious : inauspicious;
    const auto found = labels.find(word);
    return found == labels.end() ? std::vector<std::string>{} : found->second;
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
    Seeded seeded;
    const std::string officerLabel = text(officer) + "日";
    const std::string stemLabel = text(stemText) + "日";
    const std::string branchLabel = text(branchText) + "日";
    if (const auto* things = entry(SpiritThings::byOfficer(), officer))
        seedActivities(*things, Rule::seedOfficer, {Kind::officer, officer}, officerLabel, seeded, trace);
    const SpiritThings::Table& byCharacter = SpiritThings::byDayPillarChar();
    if (const auto* things = entry(byCharacter, stemText))
        seedActivities(*things, Rule::seedDayPillar, {Kind::dayPillar, stemText}, stemLabel, seeded, trace);
    if (const auto* things = entry(byCharacter, branchText))
        seedActivities(*things, Rule::seedDayPillar, {Kind::dayPillar, branchText}, branchLabel, seeded, trace);
    for (const auto* names : {&spirits.good, &spirits.bad}) {
        for (const std::string_view name : *names) {
            if (const auto* things = entry(bySpirit, name))
                seedActivities(*things, Rule::seedSpirit, {Kind::spirit, name}, name, seeded, trace);
        }
    }

    if (record.lunar) {
        const bool isLongMonth = lunarYear.hasThirtyDays(year, month, day);
        const std::int64_t nextTerm = SeasonalSeeding::nextSolarTermIndex(year, month, day);
        SeasonalSeeding::apply(officer, branchText, record.lunar->day, isLongMonth, nextTerm, seeded.good, seeded.bad,
                               compat, trace);
    }

    record.level = AlmanacGrading::todayLevel(spirits.good, spirits.bad, officer, monthBranch);
    record.isDe = AlmanacGrading::isDe(spirits.good, true);
    record.disposition = AlmanacGrading::disposition(record.level, record.isDe);
    AlmanacGrading::apply(record.disposition, seeded.good, seeded.bad, trace);
    record.keptThroughGrading = {seeded.good, seeded.bad};

    PostingRules::Context context;
    context.goodGods.insert(spirits.good.begin(), spirits.good.end());
    context.badGods.insert(spirits.bad.begin(), spirits.bad.end());
    context.dayPillar = record.dayPillar;
    context.lunarMonth = record.lunar ? record.lunar->month : lunarMonthWhenAbsent;
    context.officer = record.officer;
    context.level = record.level;
    context.disposition = record.disposition;
    context.isDe = record.isDe;
    PostingRules::apply(context, seeded.good, seeded.bad, triggerKey, true, trace);
    record.auspicious = std::move(seeded.good);
    record.inauspicious = std::move(seeded.bad);

    char key[32];
    std::snprintf(key, sizeof key, "%04lld-%02lld-%02lld", static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day));
    const SolarTermCalculator::TermTable terms = SolarTermCalculator::termTable(year, CalendarBasis::china);
    if (const auto found = terms.find(std::string_view(key)); found != terms.end())
        record.solarTerm = found->second;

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
    for (auto& [name, origins] : spirits.origins)
        record.spiritOrigins.emplace(text(name), std::move(origins));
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
