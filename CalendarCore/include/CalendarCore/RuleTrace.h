#pragma once

#include "CalendarCore/EnumTraits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// How a day's activity words came about: every rule that puts a word on the auspicious (宜) or
// inauspicious (忌) side, or takes one off, may append one Step to a Recorder.
//
// Recording contract kept by every writer: look at `enabled` first and build nothing while it is
// false; append one step per action at the moment it happens (never remove or reorder); append only a
// non-empty word list, sorted ascending by UTF-8 bytes (code points).
namespace CalendarCore::RuleTrace {

// The source a rule belongs to: the activity tables of officers, day-pillar characters and spirits,
// the seasonal chapter, the grading, the posting chapter.
enum class Origin { officerTable, dayPillarTable, spiritTable, chapter11, grading, chapter10 };

enum class Effect { intoAuspicious, outOfAuspicious, intoInauspicious, outOfInauspicious };

// The two sides of a day's activity words: favoured (宜) and forbidden (忌).
enum class Side { auspicious, inauspicious };

[[nodiscard]] constexpr Effect entering(Side side) noexcept
{
    return side == Side::auspicious ? Effect::intoAuspicious : Effect::intoInauspicious;
}

[[nodiscard]] constexpr Effect leaving(Side side) noexcept
{
    return side == Side::auspicious ? Effect::outOfAuspicious : Effect::outOfInauspicious;
}

[[nodiscard]] constexpr bool isAuspiciousSide(Effect effect) noexcept
{
    return effect == Effect::intoAuspicious || effect == Effect::outOfAuspicious;
}

[[nodiscard]] constexpr bool isEntering(Effect effect) noexcept
{
    return effect == Effect::intoAuspicious || effect == Effect::intoInauspicious;
}

// The phase of a rule (the documented RuleTrace.Rule.Phase; C++ cannot nest it in an enum).
enum class Phase : std::int64_t { seeding = 0, chapter11 = 1, grading = 2, chapter10 = 3 };

// The 55 rules of the engine, in catalogue order.
enum class Rule {
    seedOfficer, seedDayPillar, seedSpirit,
    c11Fishing, c11Hunting, c11Felling, c11Nails, c11Grooming, c11Medicine,
    gradeAllInauspicious, gradeFollowBadNotGood, gradeFollowBoth, gradeFollowGoodNotBad,
    proclamationOverlap, buildingOverlap, virtueUnban, virtuePinBack,
    tabooSacrifice, tabooWell, tabooDitch, tabooTravel, tabooBanquet, tabooHaircut,
    virtueStillTaboo, offsetPinBack, offsetHeir, offsetBetrothal, offsetWedding, pigDayWedding,
    offsetBed, offsetMove, offsetGrooming, offsetRepairs, offsetMarket, offsetWealth, offsetContract,
    offsetHerding, offsetLivestock, burialBlocksExhumation, exhumationBlocksBurial,
    edictBlocksFavour, favourBlocksEdict, wangwangPolicy, yueyanPolicy, yueyanBroadPolicy,
    yueyanWallRepair, yueyanSealHole, openOfficerBurial, fourTaboosBurial, mingfeiGroundbreaking,
    allClearDay, virtuePairAllClear, dedupe, emptyInauspicious, emptyAuspicious,
};

// One row of the catalogue.
struct RuleFacts {
    Rule rule;
    std::string_view name;                  // the raw value
    Phase phase;
    Origin origin;
    std::int64_t sourceLine;                // line in the chapter's source text; 0 = none
    bool mayUseLockedConclusion;            // may conclude from an officer (locked) subject
};

inline constexpr std::array<RuleFacts, 55> catalogue{{
    {Rule::seedOfficer, "seedOfficer", Phase::seeding, Origin::officerTable, 0, true},
    {Rule::seedDayPillar, "seedDayPillar", Phase::seeding, Origin::dayPillarTable, 0, false},
    {Rule::seedSpirit, "seedSpirit", Phase::seeding, Origin::spiritTable, 0, false},
    {Rule::c11Fishing, "c11Fishing", Phase::chapter11, Origin::chapter11, 683, true},
    {Rule::c11Hunting, "c11Hunting", Phase::chapter11, Origin::chapter11, 695, true},
    {Rule::c11Felling, "c11Felling", Phase::chapter11, Origin::chapter11, 698, true},
    {Rule::c11Nails, "c11Nails", Phase::chapter11, Origin::chapter11, 701, false},
    {Rule::c11Grooming, "c11Grooming", Phase::chapter11, Origin::chapter11, 704, false},
    {Rule::c11Medicine, "c11Medicine", Phase::chapter11, Origin::chapter11, 707, false},
    {Rule::gradeAllInauspicious, "gradeAllInauspicious", Phase::grading, Origin::grading, 0, false},
    {Rule::gradeFollowBadNotGood, "gradeFollowBadNotGood", Phase::grading, Origin::grading, 0, false},
    {Rule::gradeFollowBoth, "gradeFollowBoth", Phase::grading, Origin::grading, 0, false},
    {Rule::gradeFollowGoodNotBad, "gradeFollowGoodNotBad", Phase::grading, Origin::grading, 0, false},
    {Rule::proclamationOverlap, "proclamationOverlap", Phase::chapter10, Origin::chapter10, 1097, false},
    {Rule::buildingOverlap, "buildingOverlap", Phase::chapter10, Origin::chapter10, 1100, false},
    {Rule::virtueUnban, "virtueUnban", Phase::chapter10, Origin::chapter10, 1115, false},
    {Rule::virtuePinBack, "virtuePinBack", Phase::chapter10, Origin::chapter10, 1118, false},
    {Rule::tabooSacrifice, "tabooSacrifice", Phase::chapter10, Origin::chapter10, 1126, false},
    {Rule::tabooWell, "tabooWell", Phase::chapter10, Origin::chapter10, 1132, false},
    {Rule::tabooDitch, "tabooDitch", Phase::chapter10, Origin::chapter10, 1137, false},
    {Rule::tabooTravel, "tabooTravel", Phase::chapter10, Origin::chapter10, 1143, false},
    {Rule::tabooBanquet, "tabooBanquet", Phase::chapter10, Origin::chapter10, 1149, false},
    {Rule::tabooHaircut, "tabooHaircut", Phase::chapter10, Origin::chapter10, 1155, false},
    {Rule::virtueStillTaboo, "virtueStillTaboo", Phase::chapter10, Origin::chapter10, 1161, false},
    {Rule::offsetPinBack, "offsetPinBack", Phase::chapter10, Origin::chapter10, 1165, false},
    {Rule::offsetHeir, "offsetHeir", Phase::chapter10, Origin::chapter10, 1167, false},
    {Rule::offsetBetrothal, "offsetBetrothal", Phase::chapter10, Origin::chapter10, 1170, false},
    {Rule::offsetWedding, "offsetWedding", Phase::chapter10, Origin::chapter10, 1173, false},
    {Rule::pigDayWedding, "pigDayWedding", Phase::chapter10, Origin::chapter10, 1180, false},
    {Rule::offsetBed, "offsetBed", Phase::chapter10, Origin::chapter10, 1184, false},
    {Rule::offsetMove, "offsetMove", Phase::chapter10, Origin::chapter10, 1186, false},
    {Rule::offsetGrooming, "offsetGrooming", Phase::chapter10, Origin::chapter10, 1189, false},
    {Rule::offsetRepairs, "offsetRepairs", Phase::chapter10, Origin::chapter10, 1192, false},
    {Rule::offsetMarket, "offsetMarket", Phase::chapter10, Origin::chapter10, 1199, false},
    {Rule::offsetWealth, "offsetWealth", Phase::chapter10, Origin::chapter10, 1201, false},
    {Rule::offsetContract, "offsetContract", Phase::chapter10, Origin::chapter10, 1203, false},
    {Rule::offsetHerding, "offsetHerding", Phase::chapter10, Origin::chapter10, 1209, false},
    {Rule::offsetLivestock, "offsetLivestock", Phase::chapter10, Origin::chapter10, 1211, false},
    {Rule::burialBlocksExhumation, "burialBlocksExhumation", Phase::chapter10, Origin::chapter10, 1214, false},
    {Rule::exhumationBlocksBurial, "exhumationBlocksBurial", Phase::chapter10, Origin::chapter10, 1216, false},
    {Rule::edictBlocksFavour, "edictBlocksFavour", Phase::chapter10, Origin::chapter10, 1219, false},
    {Rule::favourBlocksEdict, "favourBlocksEdict", Phase::chapter10, Origin::chapter10, 1222, false},
    {Rule::wangwangPolicy, "wangwangPolicy", Phase::chapter10, Origin::chapter10, 1225, false},
    {Rule::yueyanPolicy, "yueyanPolicy", Phase::chapter10, Origin::chapter10, 1229, false},
    {Rule::yueyanBroadPolicy, "yueyanBroadPolicy", Phase::chapter10, Origin::chapter10, 1229, false},
    {Rule::yueyanWallRepair, "yueyanWallRepair", Phase::chapter10, Origin::chapter10, 1233, false},
    {Rule::yueyanSealHole, "yueyanSealHole", Phase::chapter10, Origin::chapter10, 1234, false},
    {Rule::openOfficerBurial, "openOfficerBurial", Phase::chapter10, Origin::chapter10, 1237, true},
    {Rule::fourTaboosBurial, "fourTaboosBurial", Phase::chapter10, Origin::chapter10, 1242, false},
    {Rule::mingfeiGroundbreaking, "mingfeiGroundbreaking", Phase::chapter10, Origin::chapter10, 1247, false},
    {Rule::allClearDay, "allClearDay", Phase::chapter10, Origin::chapter10, 1252, false},
    {Rule::virtuePairAllClear, "virtuePairAllClear", Phase::chapter10, Origin::chapter10, 1254, false},
    {Rule::dedupe, "dedupe", Phase::chapter10, Origin::chapter10, 1259, false},
    {Rule::emptyInauspicious, "emptyInauspicious", Phase::chapter10, Origin::chapter10, 1269, false},
    {Rule::emptyAuspicious, "emptyAuspicious", Phase::chapter10, Origin::chapter10, 1271, false},
}};

[[nodiscard]] constexpr const RuleFacts& facts(Rule rule) noexcept
{
    return catalogue[static_cast<std::size_t>(rule)];
}
[[nodiscard]] constexpr Phase phase(Rule rule) noexcept { return facts(rule).phase; }
[[nodiscard]] constexpr Origin origin(Rule rule) noexcept { return facts(rule).origin; }
[[nodiscard]] constexpr bool mayUseLockedConclusion(Rule rule) noexcept { return facts(rule).mayUseLockedConclusion; }
// Absent for the seeding and grading rules.
[[nodiscard]] constexpr std::optional<std::int64_t> sourceLine(Rule rule) noexcept
{
    const std::int64_t line = facts(rule).sourceLine;
    return line == 0 ? std::nullopt : std::optional<std::int64_t>(line);
}

// The thing a step concerns. An officer subject is "locked": only rules with mayUseLockedConclusion
// may conclude from it.
struct Subject {
    enum class Kind { spirit, dayPillar, officer, lunarDay, moonPhase, disposition };

    Kind kind = Kind::spirit;
    std::string text;   // a spirit name (several joined by "、"), a character, a lunar day, a phase, ...

    [[nodiscard]] bool isLocked() const noexcept { return kind == Kind::officer; }
    friend bool operator==(const Subject&, const Subject&) = default;
};

struct Step {
    Rule rule = Rule::seedOfficer;
    std::optional<Subject> subject;   // absent for rules that act on the whole day
    Effect effect = Effect::intoAuspicious;
    std::vector<std::string> words;   // the words the rule moved, ascending

    [[nodiscard]] bool subjectIsLocked() const noexcept { return subject && subject->isLocked(); }
    friend bool operator==(const Step&, const Step&) = default;
};

// Filled during one assembly. `enabled` is fixed when the recorder is made.
struct Recorder {
    bool enabled = false;
    std::vector<Step> steps;
};

// The five rules never seen acting on any day; offered to callers as data, the engine ignores it.
[[nodiscard]] const std::set<Rule>& neverObserved();

} // namespace CalendarCore::RuleTrace

namespace CalendarCore {

template <>
struct EnumTraits<RuleTrace::Origin> {
    using Raw = std::string_view;
    static constexpr std::array allCases{RuleTrace::Origin::officerTable, RuleTrace::Origin::dayPillarTable,
                                         RuleTrace::Origin::spiritTable,  RuleTrace::Origin::chapter11,
                                         RuleTrace::Origin::grading,      RuleTrace::Origin::chapter10};
    static constexpr Raw rawValue(RuleTrace::Origin origin) noexcept
    {
        constexpr std::array<std::string_view, 6> names{"officerTable", "dayPillarTable", "spiritTable",
                                                        "chapter11",    "grading",        "chapter10"};
        return names[static_cast<std::size_t>(origin)];
    }
};
static_assert(rawValuesAreUnique<RuleTrace::Origin>());

template <>
struct EnumTraits<RuleTrace::Effect> {
    using Raw = std::string_view;
    static constexpr std::array allCases{RuleTrace::Effect::intoAuspicious, RuleTrace::Effect::outOfAuspicious,
                                         RuleTrace::Effect::intoInauspicious, RuleTrace::Effect::outOfInauspicious};
    static constexpr Raw rawValue(RuleTrace::Effect effect) noexcept
    {
        constexpr std::array<std::string_view, 4> names{"intoAuspicious", "outOfAuspicious", "intoInauspicious",
                                                        "outOfInauspicious"};
        return names[static_cast<std::size_t>(effect)];
    }
};
static_assert(rawValuesAreUnique<RuleTrace::Effect>());

template <>
struct EnumTraits<RuleTrace::Subject::Kind> {
    using Raw = std::string_view;
    using Kind = RuleTrace::Subject::Kind;
    static constexpr std::array allCases{Kind::spirit,   Kind::dayPillar, Kind::officer,
                                         Kind::lunarDay, Kind::moonPhase, Kind::disposition};
    static constexpr Raw rawValue(Kind kind) noexcept
    {
        constexpr std::array<std::string_view, 6> names{"spirit",   "dayPillar", "officer",
                                                        "lunarDay", "moonPhase", "disposition"};
        return names[static_cast<std::size_t>(kind)];
    }
};
static_assert(rawValuesAreUnique<RuleTrace::Subject::Kind>());

template <>
struct EnumTraits<RuleTrace::Phase> {
    using Raw = std::int64_t;
    static constexpr std::array allCases{RuleTrace::Phase::seeding, RuleTrace::Phase::chapter11,
                                         RuleTrace::Phase::grading, RuleTrace::Phase::chapter10};
    static constexpr Raw rawValue(RuleTrace::Phase phase) noexcept { return static_cast<Raw>(phase); }
};
static_assert(rawValuesAreUnique<RuleTrace::Phase>());

template <>
struct EnumTraits<RuleTrace::Rule> {
    using Raw = std::string_view;
    static constexpr std::array allCases = [] {
        std::array<RuleTrace::Rule, RuleTrace::catalogue.size()> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = RuleTrace::catalogue[i].rule;
        return out;
    }();
    static constexpr Raw rawValue(RuleTrace::Rule rule) noexcept { return RuleTrace::facts(rule).name; }
};
static_assert(rawValuesAreUnique<RuleTrace::Rule>());

namespace RuleTrace::Detail {

// Rows in enumeration order, the phase and origin following from the position.
[[nodiscard]] constexpr bool catalogueIsConsistent() noexcept
{
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const RuleFacts& row = catalogue[i];
        if (static_cast<std::size_t>(row.rule) != i)
            return false;
        const Phase expected = i < 3 ? Phase::seeding : i < 9 ? Phase::chapter11 : i < 13 ? Phase::grading
                                                                                           : Phase::chapter10;
        if (row.phase != expected || (row.sourceLine == 0) != (i < 3 || (i >= 9 && i < 13)))
            return false;
        if (i >= 13 && row.origin != Origin::chapter10)
            return false;
    }
    return static_cast<std::size_t>(Rule::emptyAuspicious) == catalogue.size() - 1;
}
static_assert(catalogueIsConsistent());

} // namespace RuleTrace::Detail

} // namespace CalendarCore
