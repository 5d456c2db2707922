#include "CalendarCore/AlmanacGrading.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/SexagenaryCycle.h"

#include "WordMoves.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace CalendarCore::AlmanacGrading {

namespace {

// key, months in which the entry applies, companions (one suffices), level.
constexpr std::array<GradingEntry, 56> gradingRows{{
    {"平日", "亥", {"相日", "時德", "六合"}, 0},
    {"平日", "巳", {"相日", "六合", "月刑"}, 1},
    {"平日", "申", {"相日", "月害"}, 2},
    {"平日", "寅", {"相日", "月害", "月刑"}, 3},
    {"平日", "卯午酉", {"天吏"}, 3},
    {"平日", "辰戌丑未", {"月煞"}, 4},
    {"平日", "子", {"天吏", "月刑"}, 4},
    {"收日", "寅申", {"長生", "六合", "劫煞"}, 0},
    {"收日", "巳亥", {"長生", "劫煞"}, 2},
    {"收日", "辰未", {"月害"}, 2},
    {"收日", "子午酉", {"大時"}, 3},
    {"收日", "丑戌", {"月刑"}, 3},
    {"收日", "卯", {"大時"}, 4},
    {"閉日", "子午卯酉", {"王日"}, 3},
    {"閉日", "辰戌丑未", {"官日", "天吏"}, 3},
    {"閉日", "寅申巳亥", {"月煞"}, 4},
    {"劫煞", "寅申", {"長生", "六合"}, 0},
    {"劫煞", "辰戌丑未", {"除日", "相日"}, 1},
    {"劫煞", "巳亥", {"長生", "月害"}, 2},
    {"劫煞", "子午卯酉", {"執日"}, 3},
    {"災煞", "寅申巳亥", {"開日"}, 1},
    {"災煞", "辰戌丑未", {"滿日", "民日"}, 2},
    {"災煞", "子午", {"月破"}, 4},
    {"災煞", "卯酉", {"月破", "月厭"}, 5},
    {"月煞", "卯酉", {"六合", "危日"}, 1},
    {"月煞", "子午", {"月害", "危日"}, 3},
    {"月刑", "巳", {"平日", "六合", "相日"}, 1},
    {"月刑", "寅", {"相日", "月害", "平日"}, 3},
    {"月刑", "辰酉亥", {"建日"}, 3},
    {"月刑", "子", {"平日", "天吏"}, 4},
    {"月刑", "卯", {"收日", "大時", "天破"}, 4},
    {"月刑", "未申", {"月破"}, 4},
    {"月刑", "午", {"月建", "月厭", "德大會"}, 4},
    {"月害", "卯酉", {"守日", "除日"}, 2},
    {"月害", "丑未", {"執日", "大時"}, 2},
    {"月害", "巳亥", {"長生", "劫煞"}, 2},
    {"月害", "申", {"相日", "平日"}, 2},
    {"月害", "子午", {"月煞"}, 3},
    {"月害", "辰戌", {"官日", "閉日", "天吏"}, 3},
    {"月害", "寅", {"相日", "平日", "月刑"}, 3},
    {"月厭", "寅申", {"成日"}, 2},
    {"月厭", "丑未", {"開日"}, 2},
    {"月厭", "辰戌", {"定日"}, 3},
    {"月厭", "巳亥", {"滿日"}, 3},
    {"月厭", "子", {"月建", "德大會"}, 4},
    {"月厭", "午", {"月建", "月刑", "德大會"}, 4},
    {"月厭", "卯酉", {"月破", "災煞"}, 5},
    {"大時", "寅申巳亥", {"除日", "官日"}, 0},
    {"大時", "辰戌", {"執日", "六合"}, 0},
    {"大時", "丑未", {"執日", "月害"}, 2},
    {"大時", "子午酉", {"收日"}, 3},
    {"大時", "卯", {"收日", "月刑"}, 4},
    {"天吏", "寅申巳亥", {"危日"}, 2},
    {"天吏", "辰戌丑未", {"閉日"}, 3},
    {"天吏", "卯午酉", {"平日"}, 3},
    {"天吏", "子", {"平日", "月刑"}, 4},
}};

// The eleven keys, in table order.
constexpr std::array<std::string_view, 11> gradingKeys{"平日", "收日", "閉日", "劫煞", "災煞", "月煞",
                                                       "月刑", "月害", "月厭", "大時", "天吏"};

// Rows of one key stand together, so the table lists each key once.
constexpr bool rowsGroupedByKey()
{
    std::size_t key = 0;
    for (const GradingEntry& entry : gradingRows) {
        if (entry.key != gradingKeys[key] && (++key == gradingKeys.size() || entry.key != gradingKeys[key]))
            return false;
        if (entry.level < 0 || entry.level > 5 || entry.companions[0].empty())
            return false;
    }
    return key == gradingKeys.size() - 1;
}
static_assert(rowsGroupedByKey());

} // namespace

const std::array<GradingEntry, 56> gradingTable = gradingRows;

const std::set<std::string, std::less<>>& deSet()
{
    static const std::set<std::string, std::less<>> names{"歲德", "歲德合", "月德", "月德合", "天德", "天德合"};
    return names;
}

const std::set<std::string, std::less<>>& deadCompanions()
{
    static const std::set<std::string, std::less<>> names{"長生", "天破", "德大會"};
    return names;
}

const std::map<std::int64_t, std::string_view>& levelNames()
{
    static const std::map<std::int64_t, std::string_view> names{
        {-1, "無"},
        {0, "上：吉足勝凶，從宜不從忌。"},
        {1, "上次：吉足抵凶，遇德從宜不從忌，不遇從宜亦從忌。"},
        {2, "中：吉不抵凶，遇德從宜不從忌，不遇從忌不從宜。"},
        {3, "中次：凶勝於吉，遇德從宜亦從忌，不遇從忌不從宜。"},
        {4, "下：凶又逢凶，遇德從忌不從宜，不遇諸事皆忌。"},
        {5, "下下：凶疊大凶，遇德亦諸事皆忌。"},
    };
    return names;
}

namespace {

// The officer enters the grading as e.g. 平日; the text is built in place, as officers are short.
class OfficerDay {
public:
    explicit OfficerDay(std::string_view officer) noexcept
    {
        constexpr std::string_view day = "日";
        if (officer.size() + day.size() <= sizeof m_text) {
            std::ranges::copy(officer, m_text);
            std::ranges::copy(day, m_text + officer.size());
            m_size = officer.size() + day.size();
        }
    }
    [[nodiscard]] std::string_view text() const noexcept { return {m_text, m_size}; }

private:
    char m_text[16] = {};
    std::size_t m_size = 0;   // 0 for an officer too long to be one
};

} // namespace

std::int64_t todayLevel(std::span<const std::string_view> goodGods, std::span<const std::string_view> badGods,
                        std::string_view officer, std::int64_t monthBranch)
{
    return todayLevel(WordSet(goodGods.begin(), goodGods.end()), WordSet(badGods.begin(), badGods.end()), officer,
                      monthBranch);
}

std::int64_t todayLevel(const WordSet& goodGods, const WordSet& badGods, std::string_view officer,
                        std::int64_t monthBranch)
{
    // Graded for every almanac day: the table's names are resolved to word ids and its month lists to
    // bit masks once, so an entry costs a few bit tests.
    struct Entry {
        std::uint16_t months = 0;   // bit b: the entry applies in month branch b
        WordSet::Id key = 0;
        std::array<std::optional<WordSet::Id>, 3> companions;   // unused places empty
        std::int64_t level = 0;
    };
    static const std::array<Entry, gradingTable.size()> entries = [] {
        std::array<Entry, gradingTable.size()> built;
        for (std::size_t i = 0; i < gradingTable.size(); ++i) {
            const GradingEntry& row = gradingTable[i];
            for (std::size_t b = 0; b < SexagenaryCycle::branches.size(); ++b) {
                if (row.monthBranches.find(SexagenaryCycle::branches[b]) != std::string_view::npos)
                    built[i].months = static_cast<std::uint16_t>(built[i].months | 1u << b);
            }
            built[i].key = WordSet::requireKnownId(row.key);
            for (std::size_t c = 0; c < row.companions.size(); ++c) {
                if (!row.companions[c].empty())
                    built[i].companions[c] = WordSet::requireKnownId(row.companions[c]);
            }
            built[i].level = row.level;
        }
        return built;
    }();
    const auto officerDay = WordSet::knownId(OfficerDay(officer).text());
    const auto present = [&](WordSet::Id id) { return id == officerDay || goodGods.contains(id) || badGods.contains(id); };
    const unsigned monthBit = 1u << floorMod(monthBranch, 12);
    std::int64_t level = -1;
    for (const Entry& entry : entries) {
        if (entry.level <= level || (entry.months & monthBit) == 0 || !present(entry.key))
            continue;
        if (std::ranges::any_of(entry.companions, [&](std::optional<WordSet::Id> c) { return c && present(*c); }))
            level = entry.level;
    }
    return level;
}

bool isDe(std::span<const std::string_view> goodGods, YearGods yearGods)
{
    return isDe(WordSet(goodGods.begin(), goodGods.end()), yearGods);
}

bool isDe(const WordSet& goodGods, YearGods yearGods) noexcept
{
    static const WordSet withYearGods(deSet().begin(), deSet().end());
    static const WordSet withoutYearGods = [] {
        WordSet names = withYearGods;
        names.erase("歲德");
        names.erase("歲德合");
        return names;
    }();
    WordSet held = yearGods == YearGods::counted ? withYearGods : withoutYearGods;
    held &= goodGods;
    return !held.empty();
}

void apply(Disposition disposition, WordSet& good, WordSet& bad, RuleTrace::Recorder& trace)
{
    using RuleTrace::Effect;
    using RuleTrace::Rule;
    using RuleTrace::Side;
    const Detail::SubjectRef subject{RuleTrace::Subject::Kind::disposition, name(disposition)};
    if (disposition == Disposition::allInauspicious) {
        constexpr std::array<std::string_view, 1> nothingSuitable{"諸事不宜"};
        Detail::replaceWords(good, Side::auspicious, nothingSuitable, Rule::gradeAllInauspicious, subject, trace);
        Detail::replaceWords(bad, Side::inauspicious, nothingSuitable, Rule::gradeAllInauspicious, subject, trace);
        return;
    }
    WordSet common = good;   // on both sides at the start
    common &= bad;
    if (common.empty())
        return;
    // Every common word is on the side it leaves, so the words that leave are exactly `common`.
    const auto leave = [&](WordSet& side, Rule rule, Effect effect) {
        side -= common;
        if (trace.enabled)
            Detail::record(trace, rule, subject, effect, common);
    };
    switch (disposition) {
    case Disposition::followGoodNotBad:
        leave(bad, Rule::gradeFollowGoodNotBad, Effect::outOfInauspicious);
        break;
    case Disposition::followBoth:
        leave(good, Rule::gradeFollowBoth, Effect::outOfAuspicious);
        leave(bad, Rule::gradeFollowBoth, Effect::outOfInauspicious);
        break;
    case Disposition::followBadNotGood:
        leave(good, Rule::gradeFollowBadNotGood, Effect::outOfAuspicious);
        break;
    case Disposition::allInauspicious:
        break;
    }
}

void apply(Disposition disposition, WordSet& good, WordSet& bad)
{
    RuleTrace::Recorder trace{.enabled = false, .steps = {}};
    apply(disposition, good, bad, trace);
}

} // namespace CalendarCore::AlmanacGrading
