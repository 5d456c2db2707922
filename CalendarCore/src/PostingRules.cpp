#include "CalendarCore/PostingRules.h"

#include "CalendarCore/SpiritThings.h"

#include "WordMoves.h"

#include <algorithm>
#include <array>
#include <vector>

namespace CalendarCore::PostingRules {

namespace {

using RuleTrace::Rule;
using RuleTrace::Side;
using Kind = RuleTrace::Subject::Kind;
using Detail::SubjectRef;
using List = std::initializer_list<std::string_view>;

constexpr std::array<std::string_view, 6> virtueSpirits{"歲德", "歲德合", "月德", "月德合", "天德", "天德合"};

void removeFromGood(WordSet& good, List words, Rule rule, std::optional<SubjectRef> subject,
                    RuleTrace::Recorder& trace)
{
    Detail::removeWords(good, Side::auspicious, words, rule, subject, trace);
}

void removeFromBad(WordSet& bad, const WordSet& words, Rule rule, RuleTrace::Recorder& trace)
{
    Detail::removeWords(bad, Side::inauspicious, words, rule, std::nullopt, trace);
}

// Which key's spellings a Words holds: 0 semantic, 1 cnlunarCompat, 2 neither.
std::size_t spellingOf(const Words& words) noexcept
{
    // The first word tells the two keys apart, so one whole comparison settles it.
    static constexpr Words semantic(TriggerKey::semantic);
    static constexpr Words compat(TriggerKey::cnlunarCompat);
    if (words.yingJian == semantic.yingJian)
        return words == semantic ? 0 : 2;
    return words == compat ? 1 : 2;
}

// A rule's word list as a set, built once for each call site and trigger key (the rules run for every
// day; the words are then looked up once). `list` gives the words under a key's spellings.
template <class Build>
const WordSet& ruleWords(const Words& words, std::size_t spelling, Build list)
{
    static const std::array<WordSet, 2> byKey{list(Words(TriggerKey::semantic)), list(Words(TriggerKey::cnlunarCompat))};
    if (spelling < byKey.size())
        return byKey[spelling];
    thread_local WordSet other;   // spellings of neither key
    other = list(words);
    return other;
}

// The words the offsets test, and their places in the list.
constexpr std::array<std::string_view, 16> offsetWords{"祈福", "結婚姻", "嫁娶", "不將", "搬移", "安床", "解除", "修造",
                                                       "豎柱上樑", "開市", "納財", "立券交易", "牧養", "納畜", "安葬", "啟攢"};
enum OffsetWord : std::size_t {
    qiFu, jieHunYin, jiaQu, buJiang, banYi, anChuang, jieChu, xiuZao,
    shuZhuShangLiang, kaiShi, naCaiWealth, liQuanJiaoYi, muYang, naChu, anZang, qiZan,
};

bool contains(std::string_view text, std::string_view part) noexcept
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

const WordSet& maxPower(YearGods yearGods)
{
    static const WordSet withoutYear{"月德合", "天德合", "天赦", "天願", "月恩", "四相", "時德"};
    static const WordSet withYear = [] {
        WordSet names = withoutYear;
        names.emplace("歲德合");
        return names;
    }();
    return yearGods == YearGods::counted ? withYear : withoutYear;
}

const WordSet& deadWords()
{
    static const WordSet words{"求福",     "祈嗣",   "遣使",     "賞賀",     "詔命公卿", "營建宮室",
                               "開倉庫",   "出貨財", "納采問名", "開渠穿井", "補垣塞穴"};
    return words;
}

WordSet virtueTaboos(const Context& context)
{
    WordSet taboos;
    if (!context.isDe)
        return taboos;
    // Each virtue spirit's inauspicious words, gathered once.
    static const std::array<WordSet, virtueSpirits.size()> tabooWords = [] {
        std::array<WordSet, virtueSpirits.size()> built;
        const SpiritThings::Table& table = SpiritThings::bySpirit();
        for (std::size_t i = 0; i < virtueSpirits.size(); ++i) {
            if (const auto found = table.find(virtueSpirits[i]); found != table.end())
                built[i].insert(found->second.inauspicious.begin(), found->second.inauspicious.end());
        }
        return built;
    }();
    const auto& ids = Detail::knownIds<virtueSpirits>();
    for (std::size_t i = 0; i < virtueSpirits.size(); ++i) {
        if (context.goodGods.contains(ids[i]))
            taboos |= tabooWords[i];
    }
    return taboos;
}

WordSet virtueUnbanWords(const Words& words)
{
    WordSet unban{"進人口", "安床", "經絡", "醞釀", "開市", "立券交易", "納財"};
    unban.emplace(words.kaiCang);
    unban.emplace(words.chuHuoCai);
    return unban;
}

void applyVirtueUnban(const Context& context, WordSet& bad, const WordSet& virtueTaboos, const Words& words,
                      YearGods yearGods, RuleTrace::Recorder& trace)
{
    if (context.disposition == AlmanacGrading::Disposition::followBadNotGood)
        return;
    WordSet powers = maxPower(yearGods);
    powers &= context.goodGods;
    if (powers.empty())
        return;
    std::string present;   // the power spirits of the day, ascending, joined by 、
    if (trace.enabled) {
        for (const std::string& name : powers) {
            if (!present.empty())
                present += "、";
            present += name;
        }
    }
    const SubjectRef subject{Kind::spirit, present};
    // Words comes from a trigger key, so the two keys' sets are built once.
    const WordSet& unban =
        ruleWords(words, spellingOf(words), [](const Words& spelling) { return virtueUnbanWords(spelling); });
    Detail::removeWords(bad, Side::inauspicious, unban, Rule::virtueUnban, subject, trace);
    Detail::addWords(bad, Side::inauspicious, virtueTaboos, Rule::virtuePinBack, subject, trace);
}

void applyTaboos(const Context& context, WordSet& good, WordSet& bad, const Words& words, RuleTrace::Recorder& trace)
{
    struct Taboo {
        Rule rule;
        std::string_view character;   // in the day pillar
        std::string_view banned;      // added to bad
        std::array<std::string_view, 3> dropped;   // removed from good
    };
    const std::array<Taboo, 6> taboos{{
        {Rule::tabooSacrifice, "寅", "祭祀", {"祭祀", words.qiFu, words.qiuSi}},
        {Rule::tabooWell, "卯", "穿井", {"穿井", "開渠", ""}},
        {Rule::tabooDitch, "壬", "開渠", {"開渠", "穿井", ""}},
        {Rule::tabooTravel, "巳", "出行", {"出行", "出師", words.qianShi}},
        {Rule::tabooBanquet, "酉", "宴會", {"宴會", "慶賜", words.shangHe}},
        {Rule::tabooHaircut, "丁", "剃頭", {"剃頭", "整容", ""}},
    }};
    for (const Taboo& taboo : taboos) {
        SubjectRef subject{Kind::dayPillar, taboo.character};
        bool applies = contains(context.dayPillar, taboo.character);
        if (taboo.rule == Rule::tabooSacrifice && context.badGods.contains("天狗")) {
            subject = {Kind::spirit, "天狗"};
            applies = true;
        }
        if (!applies)
            continue;
        Detail::addWords(bad, Side::inauspicious, std::array{taboo.banned}, taboo.rule, subject, trace);
        Detail::removeWords(good, Side::auspicious, taboo.dropped, taboo.rule, subject, trace);
    }
}

void applyMarriageOffsets(const Context& context, WordSet& bad, const Words& words, RuleTrace::Recorder& trace)
{
    const std::size_t spelling = spellingOf(words);
    const auto& ids = Detail::knownIds<offsetWords>();
    if (!bad.contains(ids[qiFu]))
        removeFromBad(bad, ruleWords(words, spelling, [](const Words&) { return WordSet{"求嗣"}; }), Rule::offsetHeir, trace);
    if (!bad.contains(ids[jieHunYin]) && !context.isDe) {
        const WordSet& betrothal =
            ruleWords(words, spelling, [](const Words& w) { return WordSet{"冠帶", w.naCai, "嫁娶", "進人口"}; });
        removeFromBad(bad, betrothal, Rule::offsetBetrothal, trace);
    }
    if (!bad.contains(ids[jiaQu]) && !context.isDe && !context.goodGods.contains(ids[buJiang])) {
        const WordSet& wedding = ruleWords(
            words, spelling, [](const Words& w) { return WordSet{"冠帶", w.naCai, "結婚姻", "進人口", "搬移", "安床"}; });
        removeFromBad(bad, wedding, Rule::offsetWedding, trace);
    }
}

void applyHouseholdOffsets(WordSet& bad, const Words& words, RuleTrace::Recorder& trace)
{
    const std::size_t spelling = spellingOf(words);
    const auto& ids = Detail::knownIds<offsetWords>();
    if (!bad.contains(ids[banYi]))
        removeFromBad(bad, ruleWords(words, spelling, [](const Words&) { return WordSet{"安床"}; }), Rule::offsetBed, trace);
    if (!bad.contains(ids[anChuang]))
        removeFromBad(bad, ruleWords(words, spelling, [](const Words&) { return WordSet{"搬移"}; }), Rule::offsetMove, trace);
    if (!bad.contains(ids[jieChu])) {
        const WordSet& grooming = ruleWords(words, spelling, [](const Words&) { return WordSet{"整容", "剃頭", "整手足甲"}; });
        removeFromBad(bad, grooming, Rule::offsetGrooming, trace);
    }
    if (!bad.contains(ids[xiuZao]) || !bad.contains(ids[shuZhuShangLiang])) {
        const WordSet& repairs = ruleWords(words, spelling, [](const Words& w) {
            WordSet list{"修宮室", "繕城郭",   "整手足甲", w.zhuDiFang,          "修倉庫",
                         "鼓鑄",   "苫蓋",     "修置產室", "安碓磑",             "修飾垣牆",
                         "平治道塗", "破屋壞垣", w.wallAndHole[0], w.wallAndHole[1], w.ditchAndWell[0]};
            list.erase(std::string_view());   // an unused place of the wall-and-hole pair
            return list;
        });
        removeFromBad(bad, repairs, Rule::offsetRepairs, trace);
    }
}

void applyTradeOffsets(WordSet& bad, const Words& words, RuleTrace::Recorder& trace)
{
    const std::size_t spelling = spellingOf(words);
    const auto& ids = Detail::knownIds<offsetWords>();
    if (!bad.contains(ids[kaiShi])) {
        const WordSet& market =
            ruleWords(words, spelling, [](const Words& w) { return WordSet{"立券交易", "納財", w.kaiCang, w.chuHuoCai}; });
        removeFromBad(bad, market, Rule::offsetMarket, trace);
    }
    if (!bad.contains(ids[naCaiWealth])) {
        const WordSet& wealth = ruleWords(words, spelling, [](const Words&) { return WordSet{"立券交易", "開市"}; });
        removeFromBad(bad, wealth, Rule::offsetWealth, trace);
    }
    if (!bad.contains(ids[liQuanJiaoYi])) {
        const WordSet& contract =
            ruleWords(words, spelling, [](const Words& w) { return WordSet{"納財", "開市", w.kaiCang, w.chuHuoCai}; });
        removeFromBad(bad, contract, Rule::offsetContract, trace);
    }
}

void applyPairOffsets(const WordSet& good, WordSet& bad, RuleTrace::Recorder& trace)
{
    const auto& ids = Detail::knownIds<offsetWords>();
    const auto single = [](WordSet::Id id) {
        WordSet set;
        set.insert(id);
        return set;
    };
    static const WordSet herding = single(Detail::knownIds<offsetWords>()[naChu]);
    static const WordSet livestock = single(Detail::knownIds<offsetWords>()[muYang]);
    static const WordSet exhumation = single(Detail::knownIds<offsetWords>()[qiZan]);
    static const WordSet burial = single(Detail::knownIds<offsetWords>()[anZang]);
    if (!bad.contains(ids[muYang]))
        removeFromBad(bad, herding, Rule::offsetHerding, trace);
    if (!bad.contains(ids[naChu]))
        removeFromBad(bad, livestock, Rule::offsetLivestock, trace);
    if (good.contains(ids[anZang]))
        removeFromBad(bad, exhumation, Rule::burialBlocksExhumation, trace);
    if (good.contains(ids[qiZan]))
        removeFromBad(bad, burial, Rule::exhumationBlocksBurial, trace);
}

void finish(WordSet& good, WordSet& bad, RuleTrace::Recorder& trace)
{
    WordSet overlap = good;
    overlap &= bad;
    // A lone placeholder on both sides (諸事不宜 after an all-inauspicious grade) stays suitable.
    if (!overlap.empty() && !(overlap.size() == 1 && contains(*overlap.begin(), "諸事")))
        Detail::removeWords(good, Side::auspicious, overlap, Rule::dedupe, std::nullopt, trace);
    if (bad.empty())
        Detail::addWords(bad, Side::inauspicious, List{"諸事不忌"}, Rule::emptyInauspicious, std::nullopt, trace);
    if (good.empty())
        Detail::addWords(good, Side::auspicious, List{"諸事不宜"}, Rule::emptyAuspicious, std::nullopt, trace);
}

void apply(const Context& context, WordSet& good, WordSet& bad, TriggerKey key, YearGods yearGods,
           RuleTrace::Recorder& trace)
{
    if (context.disposition != AlmanacGrading::Disposition::allInauspicious) {
        const Words words(key);
        const WordSet taboos = virtueTaboos(context);
        if (good.contains("宣政事") && good.contains("布政事"))
            removeFromGood(good, {"布政事"}, Rule::proclamationOverlap, std::nullopt, trace);
        if (good.contains(words.yingJian) && good.contains("修宮室"))
            removeFromGood(good, {"修宮室"}, Rule::buildingOverlap, std::nullopt, trace);
        applyVirtueUnban(context, bad, taboos, words, yearGods, trace);
        applyTaboos(context, good, bad, words, trace);
        if (context.level == 0 && context.disposition == AlmanacGrading::Disposition::followGoodNotBad)
            Detail::addWords(bad, Side::inauspicious, taboos, Rule::virtueStillTaboo, std::nullopt, trace);
        const bool offsets = triggersMutualOffset(context, key);
        if (offsets) {
            Detail::addWords(bad, Side::inauspicious, taboos, Rule::offsetPinBack, std::nullopt, trace);
            applyMarriageOffsets(context, bad, words, trace);
        }
        if (contains(context.dayPillar, "亥"))
            Detail::addWords(bad, Side::inauspicious, List{"嫁娶"}, Rule::pigDayWedding, SubjectRef{Kind::dayPillar, "亥"}, trace);
        if (offsets) {
            if (!context.isDe)
                applyHouseholdOffsets(bad, words, trace);
            applyTradeOffsets(bad, words, trace);
            applyPairOffsets(good, bad, trace);
        }
        applyPolicies(context, good, bad, words, key, trace);
    }
    finish(good, bad, trace);
}

void apply(const Context& context, WordSet& good, WordSet& bad, TriggerKey key, YearGods yearGods)
{
    RuleTrace::Recorder trace{.enabled = false, .steps = {}};
    apply(context, good, bad, key, yearGods, trace);
}

} // namespace CalendarCore::PostingRules
