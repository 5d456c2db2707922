#pragma once

#include "CalendarCore/AlmanacGrading.h"
#include "CalendarCore/RuleTrace.h"
#include "CalendarCore/WordSet.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// The posting rules that settle a day's suitable (good) and unsuitable (bad) activity words after
// grading: overlapping words, the maximum-power spirits' unbans, the day-pillar taboos, the mutual
// offsets, the policies, and the final dedupe with the placeholder words. Every change is recorded as
// a step of phase chapter10 when the recorder is enabled.
namespace CalendarCore::PostingRules {

// An unordered set of activity words (kept sorted by UTF-8 bytes).
using WordSet = CalendarCore::WordSet;

// semantic: the engine's own conventions (vocabulary spellings; offsets on followBoth days).
// cnlunarCompat: the conventions of the cnlunar library (its spellings; offsets on grade-1 days).
enum class TriggerKey { semantic, cnlunarCompat };

// What the rules read about the day. "Contains", said of dayPillar or officer, is a substring test.
struct Context {
    WordSet goodGods;                  // names of the day's auspicious spirits
    WordSet badGods;                   // names of the day's inauspicious spirits
    std::string dayPillar;           // stem then branch, e.g. 甲子
    std::int64_t lunarMonth = 1;     // read only by the policies
    std::string officer;             // 建 ... 閉
    std::int64_t level = -1;         // grade -1 ... 5
    AlmanacGrading::Disposition disposition = AlmanacGrading::Disposition::followBoth;
    bool isDe = false;

    friend bool operator==(const Context&, const Context&) = default;
};

// The twelve words whose spelling follows the trigger key. Under cnlunarCompat seven of them are
// cnlunar's spellings, which are not vocabulary terms and so never meet a seeded word.
struct Words {
    std::string_view yingJian;
    std::string_view qiFu;
    std::string_view qiuSi;
    std::string_view zhaoMing;
    std::string_view kaiCang;
    std::string_view chuHuoCai;
    std::string_view shangHe;
    std::string_view qianShi;
    std::string_view zhuDiFang;
    std::string_view naCai;
    std::array<std::string_view, 2> wallAndHole;    // an unused place is empty and matches no word
    std::array<std::string_view, 1> ditchAndWell;

    constexpr explicit Words(TriggerKey key) noexcept;
    friend constexpr bool operator==(const Words&, const Words&) = default;
};

using AlmanacGrading::YearGods;

// The maximum-power spirits: seven names, and 歲德合 when the year's gods count.
[[nodiscard]] const WordSet& maxPower(YearGods yearGods);

// cnlunar's spellings of eleven words; none is a vocabulary term. Offered as data.
[[nodiscard]] const WordSet& deadWords();

// The inauspicious words of the virtue spirits in goodGods; empty unless the context is a 德 day.
[[nodiscard]] WordSet virtueTaboos(const Context& context);

// The words a maximum-power spirit lifts from bad.
[[nodiscard]] WordSet virtueUnbanWords(const Words& words);

// cnlunarCompat with level 1, or semantic with disposition followBoth.
[[nodiscard]] constexpr bool triggersMutualOffset(const Context& context, TriggerKey key) noexcept
{
    return key == TriggerKey::cnlunarCompat ? context.level == 1
                                            : context.disposition == AlmanacGrading::Disposition::followBoth;
}

// Settles good and bad in place. Cannot fail; any context is accepted.
void apply(const Context& context, WordSet& good, WordSet& bad, TriggerKey key, YearGods yearGods,
           RuleTrace::Recorder& trace);
void apply(const Context& context, WordSet& good, WordSet& bad, TriggerKey key, YearGods yearGods);

// The passes of apply, in pipeline order.
void applyVirtueUnban(const Context& context, WordSet& bad, const WordSet& virtueTaboos, const Words& words,
                      YearGods yearGods, RuleTrace::Recorder& trace);
void applyTaboos(const Context& context, WordSet& good, WordSet& bad, const Words& words, RuleTrace::Recorder& trace);
void applyMarriageOffsets(const Context& context, WordSet& bad, const Words& words, RuleTrace::Recorder& trace);
void applyHouseholdOffsets(WordSet& bad, const Words& words, RuleTrace::Recorder& trace);
void applyTradeOffsets(WordSet& bad, const Words& words, RuleTrace::Recorder& trace);
void applyPairOffsets(const WordSet& good, WordSet& bad, RuleTrace::Recorder& trace);
// The policy pass: proclamations and favours, 往亡 and 月厭, burials, and the all-clear days.
void applyPolicies(const Context& context, WordSet& good, WordSet& bad, const Words& words, TriggerKey key,
                   RuleTrace::Recorder& trace);
void finish(WordSet& good, WordSet& bad, RuleTrace::Recorder& trace);

// Implementation

constexpr Words::Words(TriggerKey key) noexcept
    : yingJian(key == TriggerKey::cnlunarCompat ? "營建宮室" : "營建"),
      qiFu(key == TriggerKey::cnlunarCompat ? "求福" : "祈福"),
      qiuSi(key == TriggerKey::cnlunarCompat ? "祈嗣" : "求嗣"),
      zhaoMing("詔命公卿"),
      kaiCang(key == TriggerKey::cnlunarCompat ? "開倉庫" : "開倉"),
      chuHuoCai("出貨財"),
      shangHe("賞賀"),
      qianShi("遣使"),
      zhuDiFang(key == TriggerKey::cnlunarCompat ? "築提" : "築堤防"),
      naCai(key == TriggerKey::cnlunarCompat ? "納采問名" : "納采"),
      wallAndHole(key == TriggerKey::cnlunarCompat ? std::array<std::string_view, 2>{"補垣塞穴", ""}
                                                   : std::array<std::string_view, 2>{"補垣", "塞穴"}),
      ditchAndWell{"開渠穿井"}
{
}

} // namespace CalendarCore::PostingRules
