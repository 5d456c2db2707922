#include "DayPresentation/FullSpirits.h"

#include "Foundation/HashFeed.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/DeterministicSystems.h>
#include <CalendarCore/FetalGod.h>
#include <CalendarCore/MonthPillar.h>
#include <CalendarCore/PengZu.h>
#include <CalendarCore/PositionHourSpirits.h>
#include <CalendarCore/SexagenaryCycle.h>

#include <algorithm>
#include <map>

namespace VeltraneUI {

namespace {

using FullSpirits::Item;
using FullSpirits::Row;

struct RowTexts {
    Row row;
    LocalizedText title;
    LocalizedText source;
};

// Title and source note of each row, in row order.
const std::array<RowTexts, 7> rowTexts{{
    {Row::pengZu,
     {"彭祖百忌", {}, "彭祖百忌", "Pengzu taboos", "彭祖百忌", "팽조백기(彭祖百忌)"},
     {"按日干支查彭祖百忌表，干、支各一句。表取自 cnlunar，與 lunar-python 逐條一致，尚未對照原書。", {},
      "按日干支查彭祖百忌表，干、支各一句。表取自 cnlunar，与 lunar-python 逐条一致，尚未对照原书。",
      "Looked up by the day's stem and branch in the Pengzu taboo table, one line each. The table is taken "
      "from cnlunar and matches lunar-python line for line; it has not been checked against the original book.",
      "日干支で彭祖百忌表を引き、干と支それぞれ一句です。表は cnlunar から取ったもので、lunar-python "
      "と一条ずつ一致していますが、原書とはまだ照合していません。",
      "일간지로 팽조백기표를 찾으며, 간과 지에 각각 한 구절씩입니다. 표는 cnlunar에서 가져왔고 lunar-python과 "
      "한 항목씩 일치하지만, 아직 원서와 대조하지 않았습니다."}},
    {Row::fetalGod,
     {"胎神占方", {}, "胎神占方", "Fetal spirit position", "胎神占方", "태신점방(胎神占方)"},
     {"按日干支查六十日胎神占方，占方與方位分列。", {}, "按日干支查六十日胎神占方，占方与方位分列。",
      "Looked up by the day's stem and branch in the 60-day fetal spirit table.",
      "日干支で六十日の胎神占方表を引き、占方と方位を分けて示します。",
      "일간지로 60일 태신점방표를 찾으며, 점방과 방위를 나누어 표시합니다."}},
    {Row::mansion,
     {"二十八星宿", {}, "二十八星宿", "Lunar mansion", "二十八宿", "28수"},
     {"二十八宿連續值日，二十八日一循環，不受農曆月與節氣干擾。", {},
      "二十八宿连续值日，二十八日一循环，不受农历月与节气干扰。",
      "The 28 mansions cycle one per day, unaffected by lunar months or solar terms.",
      "二十八宿は一日ずつ連続して巡り、二十八日で一巡します。旧暦の月や節気には左右されません。",
      "28수는 하루씩 연속으로 돌아 28일에 한 바퀴를 돌며, 음력 달이나 절기의 영향을 받지 않습니다."}},
    {Row::nayin,
     {"納音五行", {}, "纳音五行", "Nayin element", "納音五行", "납음오행"},
     {"六十甲子每兩支共用一納音，共三十組，由干支序推得。", {}, "六十甲子每两支共用一纳音，共三十组，由干支序推得。",
      "Each pair of the 60 sexagenary terms shares one of 30 nayin, derived from the index.",
      "六十甲子は二つずつ一つの納音を共有し、全三十組です。干支の順序から導きます。",
      "육십갑자는 두 개씩 하나의 납음을 공유하여 모두 30조이며, 간지 순서로 도출합니다."}},
    {Row::luckyDirections,
     {"吉神方位", {}, "吉神方位", "Auspicious directions", "吉神方位", "길신 방위"},
     {"喜神、財神、福神皆由日干起例，八方定位。福神取兩庫共同口徑（派二）。", {},
      "喜神、财神、福神皆由日干起例，八方定位。福神取两库共同口径（派二）。",
      "The joy, wealth and fortune spirits are all derived from the day's stem across eight directions.",
      "喜神・財神・福神はいずれも日干から起こし、八方位で定めます。福神は二つのライブラリに共通する解釈（派二）を採用しています。",
      "희신·재신·복신은 모두 일간에서 시작하여 8방위로 정합니다. 복신은 두 라이브러리의 공통 기준(派二)을 따릅니다."}},
    {Row::officer,
     {"建除十二神", {}, "建除十二神", "Jianchu officer", "建除十二神", "건제십이신(建除十二神)"},
     {"以月建地支起算：月建之日為「建」，逐日順排；交節當日與前一日同值（疊值）。", {},
      "以月建地支起算：月建之日为「建」，逐日顺排；交节当日与前一日同值（叠值）。",
      "Counted from the month's branch; on a solar-term day the officer repeats the previous day's.",
      "月建の地支から数え始めます。月建の日を「建」とし、一日ずつ順に配します。節入りの日は前日と同じ値になります（畳値）。",
      "월건의 지지에서 세기 시작합니다. 월건의 날을 「건(建)」으로 하여 하루씩 순서대로 배치하며, 절입 당일은 전날과 "
      "같은 값이 됩니다(疊值)."}},
    {Row::twelveGod,
     {"黃道黑道值神", {}, "黄道黑道值神", "Yellow/black path god", "黄道・黒道の値神", "황도·흑도 치신(值神)"},
     {"由月支起例、按日支排：子月起申，每進一月建起點進兩位。六黃道為吉。", {},
      "由月支起例、按日支排：子月起申，每进一月建起点进两位。六黄道为吉。",
      "Derived from the month branch and the day branch; six of the twelve are yellow-path (auspicious).",
      "月支から起こし、日支で配します。子月は申から起こし、月建が一つ進むごとに起点が二つ進みます。六つの黄道が吉です。",
      "월지에서 시작하여 일지로 배치합니다. 자(子)월은 신(申)에서 시작하고, 월건이 한 달 나아갈 때마다 시작점이 두 "
      "자리씩 나아갑니다. 황도 6신이 길합니다."}},
}};

const LocalizedText officerRemark{
    "本日交節，值神與前一日相同（疊值）。", {}, "本日交节，值神与前一日相同（叠值）。",
    "A solar term begins today, so the officer repeats yesterday's.",
    "本日は節入りのため、値神は前日と同じです（畳値）。", "오늘 절입이 있어 치신(值神)이 전날과 같습니다(疊值)."};

struct OctantNameRow {
    std::string_view zh;   // the calendar library's octant name
    std::string_view en;
    std::string_view ja;
    std::string_view ko;
};

inline constexpr std::array<OctantNameRow, 8> octantNameRows{{
    {"正北", "N", "北", "북"},     {"東北", "NE", "北東", "북동"}, {"正東", "E", "東", "동"},
    {"東南", "SE", "南東", "남동"}, {"正南", "S", "南", "남"},     {"西南", "SW", "南西", "남서"},
    {"正西", "W", "西", "서"},     {"西北", "NW", "北西", "북서"},
}};

using DirectionLookup = std::map<std::string_view, std::string_view, std::less<>>;

DirectionLookup directionLookup(std::string_view OctantNameRow::*column)
{
    DirectionLookup lookup;
    for (const OctantNameRow& name : octantNameRows)
        lookup.emplace(name.zh, name.*column);
    return lookup;
}

// The direction name in the language's table, or unchanged when the table lacks it.
std::string directionIn(Language language, std::string_view name)
{
    static const DirectionLookup english = directionLookup(&OctantNameRow::en);
    static const DirectionLookup japanese = directionLookup(&OctantNameRow::ja);
    static const DirectionLookup korean = directionLookup(&OctantNameRow::ko);
    const DirectionLookup* lookup = language == Language::en   ? &english
                                    : language == Language::ja ? &japanese
                                    : language == Language::ko ? &korean
                                                               : nullptr;
    if (lookup) {
        if (const auto found = lookup->find(name); found != lookup->end())
            return std::string(found->second);
    }
    return std::string(name);
}

std::string luckyDirections(Language language, int stem)
{
    using namespace CalendarCore::PositionHourSpirits;
    const auto nameAt = [&](int octant) {
        const std::string_view name = octantNames[static_cast<std::size_t>(CalendarCore::floorMod(octant, 8))];
        return language == Language::zhHans ? AlmanacDayPresenter::simplifiedForm(name) : directionIn(language, name);
    };
    const std::string joy = nameAt(xiOctant(stem));
    const std::string wealth = nameAt(caiOctant(stem));
    const std::string fortune = nameAt(fuOctant(stem));
    static constexpr LocalizedText godsLine{"喜神{}\u3000財神{}\u3000福神{}", {}, "喜神{}\u3000财神{}\u3000福神{}",
                                            "Joy {} · Wealth {} · Fortune {}", "喜神 {}\u3000財神 {}\u3000福神 {}",
                                            "희신 {} · 재신 {} · 복신 {}"};
    return fillIn(godsLine(language), {joy, wealth, fortune});
}

std::string twelveGod(Language language, int dayBranch, int monthBranch)
{
    const int godIndex = CalendarCore::floorMod(dayBranch - 2 * monthBranch - 8, 12);
    const std::string_view god = CalendarCore::DeterministicSystems::twelveGods[static_cast<std::size_t>(godIndex)];
    const bool yellow = std::ranges::find(CalendarCore::DeterministicSystems::yellowPathIndices, godIndex)
                        != CalendarCore::DeterministicSystems::yellowPathIndices.end();
    static constexpr LocalizedText yellowPath{"{}（黃道）", {}, "{}（黄道）", "{} (yellow path)", "{}（黄道）", "{}(황도)"};
    static constexpr LocalizedText blackPath{"{}（黑道）", {}, "{}（黑道）", "{} (black path)", "{}（黒道）", "{}(흑도)"};
    const std::string name = language == Language::zhHans ? AlmanacDayPresenter::simplifiedForm(god) : std::string(god);
    return fillIn((yellow ? yellowPath : blackPath)(language), name);
}

} // namespace

std::vector<Item> FullSpirits::items(std::int64_t year, std::int64_t month, std::int64_t day,
                                     const PresentationPolicy& policy)
{
    namespace Systems = CalendarCore::DeterministicSystems;
    const Language language = policy.language();
    const CalendarCore::CivilDate date{year, month, day};
    const int monthBranch = CalendarCore::MonthPillar::almanacBranch(date);   // may throw
    const int dayIndex = CalendarCore::SexagenaryCycle::dayIndex(*date.dayNumber());   // formed, or it threw
    const int stem = dayIndex % 10;        // dayIndex in [0, 59]
    const int dayBranch = dayIndex % 12;

    std::vector<Item> list;
    list.reserve(rowTexts.size());
    const auto append = [&](Row row, std::string value, std::optional<std::string> plain = std::nullopt) {
        if (value.empty())
            return;
        const RowTexts& texts = rowTexts[static_cast<std::size_t>(row)];
        if (language == Language::zhHans)
            value = AlmanacDayPresenter::simplifiedForm(value);
        list.push_back({row, std::string(texts.title(language)), std::move(value), std::move(plain),
                        std::string(texts.source(language))});
    };

    const auto taboos = CalendarCore::PengZu::taboos(dayIndex);
    append(Row::pengZu, std::string(taboos.stem) + "\u3000" + std::string(taboos.branch));
    append(Row::fetalGod, CalendarCore::FetalGod::describe(dayIndex));
    append(Row::mansion, std::string(Systems::mansion({year, month, day})));
    append(Row::nayin, std::string(Systems::nayinName(dayIndex)));
    append(Row::luckyDirections, luckyDirections(language, stem));
    std::optional<std::string> remark;
    const std::string officer(Systems::officer({year, month, day}));   // may throw: the partial list is dropped
    if (Systems::officerRepeatsPreviousDay({year, month, day})) {
        const std::string_view text = officerRemark(language);
        remark = language == Language::zhHans ? AlmanacDayPresenter::simplifiedForm(text) : std::string(text);
    }
    append(Row::officer, officer, std::move(remark));
    append(Row::twelveGod, twelveGod(language, dayBranch, monthBranch));
    return list;
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::FullSpirits::Item>::operator()(const VeltraneUI::FullSpirits::Item& item) const noexcept
{
    VeltraneUI::HashFeed feed;
    feed << rawValue(item.row) << std::string_view(item.title) << std::string_view(item.value) << item.plain
         << std::string_view(item.source);
    return feed.value();
}
