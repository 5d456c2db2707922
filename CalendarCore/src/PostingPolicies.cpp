// The policy pass of the posting rules: the last rules before the final dedupe.

#include "CalendarCore/PostingRules.h"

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

constexpr std::array<std::string_view, 3> earthSpirits{"土府", "土符", "地囊"};
constexpr std::array<std::string_view, 2> fourTabooSpirits{"四忌", "四窮"};
constexpr std::array<std::string_view, 2> mingfeiSpirits{"鳴吠", "鳴吠對"};
constexpr std::array<std::string_view, 3> virtuePairFirst{"歲德合", "月德合", "天德合"};
constexpr std::array<std::string_view, 2> virtuePairSecond{"天赦", "天願"};
// The all-clear pillar of lunar months 1 ... 12; empty for a month without one.
constexpr std::array<std::string_view, 12> allClearPillars{"", "甲戌", "", "丙申", "", "甲子",
                                                           "戊申", "庚辰", "辛卯", "甲子", "", "甲子"};

// The names of `table` found in `names`, in table order.
template <const auto& table>
std::vector<std::string_view> present(const WordSet& names)
{
    const auto& ids = Detail::knownIds<table>();
    std::vector<std::string_view> found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (names.contains(ids[i]))
            found.push_back(table[i]);
    }
    return found;
}

// The words the policies test, and their places in the list.
constexpr std::array<std::string_view, 6> policyWords{"招賢", "施恩", "舉正直", "宣政事", "往亡", "月厭"};
enum PolicyWord : std::size_t { zhaoXian, shiEn, juZhengZhi, xuanZhengShi, wangWang, yueYan };

std::string joined(const std::vector<std::string_view>& names)
{
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty())
            text += "、";
        text += name;
    }
    return text;
}

} // namespace

void applyPolicies(const Context& context, WordSet& good, WordSet& bad, const Words& words, TriggerKey key,
                   RuleTrace::Recorder& trace)
{
    const auto removeFromGood = [&](List removed, Rule rule, std::optional<SubjectRef> subject) {
        Detail::removeWords(good, Side::auspicious, removed, rule, subject, trace);
    };
    const auto allClear = [&](Rule rule, SubjectRef subject) {
        Detail::replaceWords(bad, Side::inauspicious, List{"諸事不忌"}, rule, subject, trace);
    };

    const auto& ids = Detail::knownIds<policyWords>();
    if (bad.contains(words.zhaoMing) || bad.contains(ids[zhaoXian]))
        removeFromGood({"施恩", "舉正直"}, Rule::edictBlocksFavour, std::nullopt);
    if (bad.contains(ids[shiEn]) || bad.contains(ids[juZhengZhi]))
        removeFromGood({words.zhaoMing, "招賢"}, Rule::favourBlocksEdict, std::nullopt);

    if (good.contains(ids[xuanZhengShi]) && context.badGods.contains(ids[wangWang])) {
        const SubjectRef subject{Kind::spirit, "往亡"};
        removeFromGood({"宣政事"}, Rule::wangwangPolicy, subject);
        Detail::addWords(good, Side::auspicious, List{"布政事"}, Rule::wangwangPolicy, subject, trace);
    }

    if (context.badGods.contains(ids[yueYan])) {
        const SubjectRef subject{Kind::spirit, "月厭"};
        removeFromGood({"頒詔", "施恩", "招賢", "舉正直", "宣政事"}, Rule::yueyanPolicy, subject);
        Detail::addWords(good, Side::auspicious, List{"布政事"}, Rule::yueyanBroadPolicy, subject, trace);
        Detail::addWords(bad, Side::inauspicious, List{"補垣"}, Rule::yueyanWallRepair, subject, trace);
        if (const auto earth = present<earthSpirits>(context.badGods); !earth.empty()) {
            const std::string names = trace.enabled ? joined(earth) : std::string();
            removeFromGood({"塞穴"}, Rule::yueyanSealHole, SubjectRef{Kind::spirit, names});
        }
    }

    if (context.officer.find("開") != std::string::npos)
        removeFromGood({"破土", "安葬", "啟攢"}, Rule::openOfficerBurial, SubjectRef{Kind::officer, context.officer});

    const auto fourTaboos = present<fourTabooSpirits>(context.badGods);
    if (!fourTaboos.empty()) {
        const std::string names = trace.enabled ? joined(fourTaboos) : std::string();
        const SubjectRef subject{Kind::spirit, names};
        Detail::addWords(bad, Side::inauspicious, List{"安葬"}, Rule::fourTaboosBurial, subject, trace);
        removeFromGood({"破土", "啟攢"}, Rule::fourTaboosBurial, subject);
    }

    if (const auto mingfei = present<mingfeiSpirits>(context.goodGods);
        !mingfei.empty() && (key == TriggerKey::cnlunarCompat || !fourTaboos.empty())) {
        const std::string names = trace.enabled ? joined(mingfei) : std::string();
        removeFromGood({"破土", "啟攢"}, Rule::mingfeiGroundbreaking, SubjectRef{Kind::spirit, names});
    }

    const std::int64_t month = std::clamp<std::int64_t>(context.lunarMonth, 1, 12);
    const std::string_view pillar = allClearPillars[static_cast<std::size_t>(month - 1)];
    if (!pillar.empty() && context.dayPillar.find(pillar) != std::string::npos)
        allClear(Rule::allClearDay, {Kind::dayPillar, pillar});

    const auto first = present<virtuePairFirst>(context.goodGods);
    const auto second = present<virtuePairSecond>(context.goodGods);
    if (!first.empty() && !second.empty()) {
        std::string names;
        if (trace.enabled) {
            std::vector<std::string_view> both = first;
            both.insert(both.end(), second.begin(), second.end());
            std::ranges::sort(both);
            names = joined(both);
        }
        allClear(Rule::virtuePairAllClear, {Kind::spirit, names});
    }
}

} // namespace CalendarCore::PostingRules
