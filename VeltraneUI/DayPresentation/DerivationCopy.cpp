#include "DayPresentation/DerivationCopy.h"

#include "Foundation/CharacterForms.h"
#include "DayPresentation/Characters.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/ChineseNumeral.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/NumberedFillIn.h"

#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/TextTables.h>

#include <algorithm>

namespace VeltraneUI {

std::optional<int> DerivationCopy::seasonIndex(std::string_view branch) noexcept
{
    const auto position = CalendarCore::TextTables::indexOf(branchOrder, branch);
    if (!position)
        return std::nullopt;
    return ((*position + 10) % 12) / 3;   // position in [0, 11]: 寅 (2) starts spring
}

std::string_view DerivationCopy::seasonName(std::optional<int> season, Language language) noexcept
{
    static constexpr std::array<LocalizedText, 4> names{{
        {"春", {}, "春", "spring", "春", "봄"},
        {"夏", {}, "夏", "summer", "夏", "여름"},
        {"秋", {}, "秋", "autumn", "秋", "가을"},
        {"冬", {}, "冬", "winter", "冬", "겨울"},
    }};
    if (!season || *season < 0 || *season > 3)
        return {};
    return names[static_cast<std::size_t>(*season)](language);
}

std::string DerivationCopy::koreanLunarDate(const CalendarCore::LunarDate& date)
{
    return std::string(date.isLeap ? "윤" : "") + std::to_string(date.month) + "월 " + std::to_string(date.day) + "일";
}

namespace {

// The values a sentence quotes, in one language, in the order of the marks {1} ... {8}.
struct OriginValues {
    std::string monthBranch;   // {1}
    std::string dayStem;       // {2}
    std::string dayBranch;     // {3}
    std::string dayPillar;     // {4}
    std::string yearPillar;    // {5}
    std::string season;        // {6}
    std::string lunarDay;      // {7}
    std::string lunarDate;     // {8}
};

OriginValues originValues(const CalendarCore::Almanac::Day& day, Language language)
{
    OriginValues v;
    v.monthBranch = Characters::last(day.monthPillar);
    v.dayStem = Characters::first(day.dayPillar);
    v.dayBranch = Characters::last(day.dayPillar);
    v.dayPillar = day.dayPillar;
    v.yearPillar = day.yearPillar;
    v.season = DerivationCopy::seasonName(DerivationCopy::seasonIndex(v.monthBranch), language);
    // Chinese names the lunar day and date, Japanese counts in Chinese numerals, English and Korean in digits.
    const auto& lunar = day.lunar;
    switch (language) {
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans:
        v.lunarDay = lunar ? std::string(CalendarCore::Almanac::lunarDayName(lunar->day)) : std::string();
        v.lunarDate = day.lunarName.value_or("");
        if (language == Language::zhHans) {
            v.lunarDay = AlmanacDayPresenter::simplifiedForm(v.lunarDay);
            v.lunarDate = AlmanacDayPresenter::simplifiedForm(v.lunarDate);
        }
        break;
    case Language::en:
        if (lunar) {
            v.lunarDay = std::to_string(lunar->day);
            v.lunarDate = std::to_string(lunar->month) + "/" + v.lunarDay;
        }
        break;
    case Language::ja:
        if (lunar) {
            v.lunarDay = chineseNumeral(lunar->day) + "日";
            v.lunarDate = std::string(lunar->isLeap ? "閏" : "") + chineseNumeral(lunar->month) + "月" + v.lunarDay;
        }
        break;
    case Language::ko:
        if (lunar) {
            v.lunarDay = std::to_string(lunar->day) + "일";
            v.lunarDate = DerivationCopy::koreanLunarDate(*lunar);
        }
        break;
    }
    return v;
}

struct OriginSentence {
    CalendarCore::SpiritOrigin origin;
    LocalizedText text;   // marks as in OriginValues
};

// One sentence per spirit origin, in the origin order.
constexpr std::array<OriginSentence, 13> originSentences{{
    {CalendarCore::SpiritOrigin::monthAndDayPillar,
     {"按月建（{1}月）與日干支（{4}）查得。", {}, "按月建（{1}月）与日干支（{4}）查得。",
      "Found from the month branch ({1}) and the day's stem and branch ({4}).",
      "月建（{1}月）と日干支（{4}）から求めます。", "월건({1}월)과 일간지({4})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::monthAndDayStem,
     {"按月建（{1}月）與日干（{2}）查得。", {}, "按月建（{1}月）与日干（{2}）查得。",
      "Found from the month branch ({1}) and the day stem ({2}).", "月建（{1}月）と日干（{2}）から求めます。",
      "월건({1}월)과 일간({2})으로 찾습니다."}},
    {CalendarCore::SpiritOrigin::monthAndDayBranch,
     {"按月建（{1}月）與日支（{3}）查得。", {}, "按月建（{1}月）与日支（{3}）查得。",
      "Found from the month branch ({1}) and the day branch ({3}).", "月建（{1}月）と日支（{3}）から求めます。",
      "월건({1}월)과 일지({3})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::dayBranch,
     {"按日支（{3}）查得。", {}, "按日支（{3}）查得。", "Found from the day branch ({3}).", "日支（{3}）から求めます。",
      "일지({3})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::dayPillar,
     {"按日干支（{4}）查得。", {}, "按日干支（{4}）查得。", "Found from the day's stem and branch ({4}).",
      "日干支（{4}）から求めます。", "일간지({4})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::seasonAndDayPillar,
     {"按季（{6}）與日干支（{4}）查得。", {}, "按季（{6}）与日干支（{4}）查得。",
      "Found from the season ({6}) and the day's stem and branch ({4}).", "季節（{6}）と日干支（{4}）から求めます。",
      "계절({6})과 일간지({4})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::lunarDay,
     {"按農曆日（{7}）查得。", {}, "按农历日（{7}）查得。", "Found from the lunar day ({7}).",
      "旧暦の日（{7}）から求めます。", "음력 날짜({7})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::lunarMonthAndDay,
     {"按農曆月日（{8}）查得。", {}, "按农历月日（{8}）查得。", "Found from the lunar month and day ({8}).",
      "旧暦の月日（{8}）から求めます。", "음력 월일({8})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::eveOfSolarTerm,
     {"交節的前一日：春分、秋分、夏至、冬至的前一日為四離，立春、立夏、立秋、立冬的前一日為四絕"
      "（以推算的交節時刻為準，個別年份與畫面所標的節氣日期相差一日）。",
      {},
      "交节的前一日：春分、秋分、夏至、冬至的前一日为四离，立春、立夏、立秋、立冬的前一日为四绝"
      "（以推算的交节时刻为准，个别年份与画面所标的节气日期相差一日）。",
      "The day before a solar term: before an equinox or solstice (separation), or before the start of a "
      "season (termination). This uses the computed moment of the term, which in a few years falls a day "
      "off the date shown on screen.",
      "節入りの前日：春分・秋分・夏至・冬至の前日を四離、立春・立夏・立秋・立冬の前日を四絶とします"
      "（推算した節入り時刻を基準とするため、一部の年では画面に表示される節気の日付と1日ずれます）。",
      "절입 전날: 춘분·추분·하지·동지의 전날은 사리(四離), 입춘·입하·입추·입동의 전날은 사절(四絕)입니다"
      "(계산한 절입 시각을 기준으로 하므로, 일부 해에는 화면에 표시된 절기 날짜와 하루 차이가 납니다)."}},
    {CalendarCore::SpiritOrigin::beforeSeasonStart,
     {"立春、立夏、立秋、立冬之前的十八日內。", {}, "立春、立夏、立秋、立冬之前的十八日内。",
      "Within the eighteen days before the start of a season.", "立春・立夏・立秋・立冬の前の十八日間。",
      "입춘·입하·입추·입동 전 18일 이내."}},
    {CalendarCore::SpiritOrigin::yearAndDayStem,
     {"按本年年神（{5}年）與日干（{2}）查得。", {}, "按本年年神（{5}年）与日干（{2}）查得。",
      "Found from this year's year spirits ({5}) and the day stem ({2}).",
      "本年の年神（{5}年）と日干（{2}）から求めます。", "올해의 연신({5}년)과 일간({2})으로 찾습니다."}},
    {CalendarCore::SpiritOrigin::yearAndDayBranch,
     {"按本年年支（{5}年）與日支（{3}）查得。", {}, "按本年年支（{5}年）与日支（{3}）查得。",
      "Found from this year's branch ({5}) and the day branch ({3}).",
      "本年の年支（{5}年）と日支（{3}）から求めます。", "올해의 연지({5}년)와 일지({3})로 찾습니다."}},
    {CalendarCore::SpiritOrigin::mansionAndSeason,
     {"按二十八宿與季（{6}）查得。", {}, "按二十八宿与季（{6}）查得。",
      "Found from the lunar mansion and the season ({6}).", "二十八宿と季節（{6}）から求めます。",
      "28수와 계절({6})로 찾습니다."}},
}};

constexpr bool coversEveryOriginInOrder()
{
    const auto& cases = CalendarCore::allCases<CalendarCore::SpiritOrigin>;
    if (cases.size() != originSentences.size())
        return false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (originSentences[i].origin != cases[i])
            return false;
    }
    return true;
}
static_assert(coversEveryOriginInOrder());

} // namespace

std::string DerivationCopy::originText(CalendarCore::SpiritOrigin origin, const CalendarCore::Almanac::Day& day,
                                       Language language)
{
    const auto sentence = std::ranges::find(originSentences, origin, &OriginSentence::origin);
    if (sentence == originSentences.end())
        return {};
    const OriginValues v = originValues(day, language);
    return fillInNumbered(sentence->text(language), {v.monthBranch, v.dayStem, v.dayBranch, v.dayPillar, v.yearPillar,
                                                     v.season, v.lunarDay, v.lunarDate});
}

std::string DerivationCopy::carriedItems(ListSide side, const std::vector<std::string>& items, Language language)
{
    static constexpr LocalizedText favourablePrefix{
        "今日宜列中由它送進的：", {}, "今日宜列中由它送进的：", "Favourable items it put on today's list: ",
        "これにより本日の宜に入った項目：", "이것으로 오늘 길(宜) 목록에 들어간 항목: "};
    static constexpr LocalizedText unfavourablePrefix{
        "今日忌列中由它送進的：", {}, "今日忌列中由它送进的：", "Unfavourable items it put on today's list: ",
        "これにより本日の忌に入った項目：", "이것으로 오늘 흉(忌) 목록에 들어간 항목: "};
    const std::string_view separator = language == Language::en || language == Language::ko ? ", " : "、";
    std::string line((side == ListSide::favourable ? favourablePrefix : unfavourablePrefix)(language));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += separator;
        line += items[i];
    }
    return line;
}

std::string_view DerivationCopy::noneKept(Language language) noexcept
{
    static constexpr LocalizedText text{
        "它所帶的宜忌事項，今日都沒有留在宜忌列中（今日評等與鋪注條例另有取捨）。", {},
        "它所带的宜忌事项，今日都没有留在宜忌列中（今日评等与铺注条例另有取舍）。",
        "None of the items it carries stayed on today's lists; today's rating and the posting rules removed them.",
        "これが持つ宜忌の項目は、本日はいずれも宜忌の欄に残っていません（本日の評価と鋪注条例による取捨があるためです）。",
        "이것이 지닌 의기(宜忌) 항목은 오늘 하나도 의기 목록에 남지 않았습니다(오늘의 등급과 포주 조례에 따른 취사가 따로 "
        "있습니다)."};
    return text(language);
}

std::string_view DerivationCopy::carriesNothing(Language language) noexcept
{
    static constexpr LocalizedText text{
        "它本身不帶宜忌事項。", {}, "它本身不带宜忌事项。", "It carries no favourable or unfavourable items of its own.",
        "これ自体は宜忌の項目を持ちません。", "이것 자체는 의기(宜忌) 항목을 지니지 않습니다."};
    return text(language);
}

std::string_view DerivationCopy::tableSource(Language language) noexcept
{
    static constexpr LocalizedText text{
        "起例表取自 cnlunar（部分由干支代數推導），尚未對照《協紀》原書。", {},
        "起例表取自 cnlunar（部分由干支代数推导），尚未对照《协纪》原书。",
        "The lookup tables are taken from cnlunar (some derived algebraically) and have not been checked against "
        "the Xieji itself.",
        "起例表は cnlunar から取ったもので（一部は干支の代数計算で導出）、『協紀』の原書とはまだ照合していません。",
        "기례표는 cnlunar에서 가져왔으며(일부는 간지 대수 계산으로 도출), 아직 『협기(協紀)』 원서와 대조하지 않았습니다."};
    return text(language);
}

std::string DerivationCopy::hourGodLine(std::string_view hour, std::string_view god, bool isYellowPath,
                                        Language language)
{
    static constexpr LocalizedText yellowPath{"黃道", {}, "黄道", "yellow path", "黄道", "황도"};
    static constexpr LocalizedText blackPath{"黑道", {}, "黑道", "black path", "黒道", "흑도"};
    static constexpr LocalizedText line{"{}時值神：{}（{}）", {}, "{}时值神：{}（{}）", "{} hour god: {} ({})",
                                        "{}の刻の値神：{}（{}）", "{}시 치신(值神): {}({})"};
    return fillIn(line(language), {AlmanacDayPresenter::scriptForm(hour, language),
                                   AlmanacDayPresenter::scriptForm(god, language),
                                   (isYellowPath ? yellowPath : blackPath)(language)});
}

std::string DerivationCopy::hourLine(std::string_view branch, bool isAuspicious, std::string_view good,
                                     std::string_view bad, Language language)
{
    static constexpr LocalizedText line{"{}時 · {}", {}, "{}时 · {}", "{} hour · {}", "{}の刻 · {}", "{}시 · {}"};
    return fillIn(line(language), {AlmanacDayPresenter::scriptForm(branch, language), isAuspicious ? good : bad});
}

} // namespace VeltraneUI
