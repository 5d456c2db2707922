#include "DayPresentation/DerivationCopy.h"

#include "Foundation/CharacterForms.h"
#include "DayPresentation/Characters.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/LocalizedText.h"

#include "Foundation/ChineseNumeral.h"

#include <CalendarCore/TextTables.h>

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

// The values a sentence quotes, in one language.
struct OriginValues {
    std::string monthBranch;   // M
    std::string dayStem;       // S
    std::string dayBranch;     // B
    std::string dayPillar;     // P
    std::string yearPillar;    // Y
    std::string season;        // T
    std::string lunarDayName;  // LD
    std::string lunarName;     // LN
    std::string lunarDay;      // d
    std::string monthAndDay;   // MD
    std::string japaneseDay;   // JD
    std::string japaneseDate;  // JM
    std::string koreanDay;     // KD
    std::string koreanDate;    // KM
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
    v.lunarName = day.lunarName.value_or("");
    if (const auto& lunar = day.lunar) {
        v.lunarDayName = CalendarCore::Almanac::lunarDayName(lunar->day);
        v.lunarDay = std::to_string(lunar->day);
        v.monthAndDay = std::to_string(lunar->month) + "/" + v.lunarDay;
        v.japaneseDay = chineseNumeral(lunar->day) + "日";
        v.japaneseDate = std::string(lunar->isLeap ? "閏" : "") + chineseNumeral(lunar->month) + "月" + v.japaneseDay;
        v.koreanDay = v.lunarDay + "일";
        v.koreanDate = DerivationCopy::koreanLunarDate(*lunar);
    }
    if (language == Language::zhHans) {
        v.lunarDayName = AlmanacDayPresenter::simplifiedForm(v.lunarDayName);
        v.lunarName = AlmanacDayPresenter::simplifiedForm(v.lunarName);
    }
    return v;
}

// Traditional characters for zhHant and zhHK, simplified for zhHans.
std::string chineseOrigin(CalendarCore::SpiritOrigin origin, const OriginValues& v, Language language)
{
    using enum CalendarCore::SpiritOrigin;
    const bool simplified = language == Language::zhHans;
    const std::string with = simplified ? "与" : "與";
    switch (origin) {
    case monthAndDayPillar: return "按月建（" + v.monthBranch + "月）" + with + "日干支（" + v.dayPillar + "）查得。";
    case monthAndDayStem: return "按月建（" + v.monthBranch + "月）" + with + "日干（" + v.dayStem + "）查得。";
    case monthAndDayBranch: return "按月建（" + v.monthBranch + "月）" + with + "日支（" + v.dayBranch + "）查得。";
    case dayBranch: return "按日支（" + v.dayBranch + "）查得。";
    case dayPillar: return "按日干支（" + v.dayPillar + "）查得。";
    case seasonAndDayPillar: return "按季（" + v.season + "）" + with + "日干支（" + v.dayPillar + "）查得。";
    case lunarDay: return std::string(simplified ? "按农历日（" : "按農曆日（") + v.lunarDayName + "）查得。";
    case lunarMonthAndDay: return std::string(simplified ? "按农历月日（" : "按農曆月日（") + v.lunarName + "）查得。";
    case yearAndDayStem: return "按本年年神（" + v.yearPillar + "年）" + with + "日干（" + v.dayStem + "）查得。";
    case yearAndDayBranch: return "按本年年支（" + v.yearPillar + "年）" + with + "日支（" + v.dayBranch + "）查得。";
    case mansionAndSeason: return "按二十八宿" + with + "季（" + v.season + "）查得。";
    case eveOfSolarTerm:
        return simplified ? "交节的前一日：春分、秋分、夏至、冬至的前一日为四离，立春、立夏、立秋、立冬的前一日为四绝"
                            "（以推算的交节时刻为准，个别年份与画面所标的节气日期相差一日）。"
                          : "交節的前一日：春分、秋分、夏至、冬至的前一日為四離，立春、立夏、立秋、立冬的前一日為四絕"
                            "（以推算的交節時刻為準，個別年份與畫面所標的節氣日期相差一日）。";
    case beforeSeasonStart:
        return simplified ? "立春、立夏、立秋、立冬之前的十八日内。" : "立春、立夏、立秋、立冬之前的十八日內。";
    }
    return {};
}

std::string englishOrigin(CalendarCore::SpiritOrigin origin, const OriginValues& v)
{
    using enum CalendarCore::SpiritOrigin;
    switch (origin) {
    case monthAndDayPillar:
        return "Found from the month branch (" + v.monthBranch + ") and the day's stem and branch (" + v.dayPillar + ").";
    case monthAndDayStem:
        return "Found from the month branch (" + v.monthBranch + ") and the day stem (" + v.dayStem + ").";
    case monthAndDayBranch:
        return "Found from the month branch (" + v.monthBranch + ") and the day branch (" + v.dayBranch + ").";
    case dayBranch: return "Found from the day branch (" + v.dayBranch + ").";
    case dayPillar: return "Found from the day's stem and branch (" + v.dayPillar + ").";
    case seasonAndDayPillar:
        return "Found from the season (" + v.season + ") and the day's stem and branch (" + v.dayPillar + ").";
    case lunarDay: return "Found from the lunar day (" + v.lunarDay + ").";
    case lunarMonthAndDay: return "Found from the lunar month and day (" + v.monthAndDay + ").";
    case yearAndDayStem:
        return "Found from this year's year spirits (" + v.yearPillar + ") and the day stem (" + v.dayStem + ").";
    case yearAndDayBranch:
        return "Found from this year's branch (" + v.yearPillar + ") and the day branch (" + v.dayBranch + ").";
    case mansionAndSeason: return "Found from the lunar mansion and the season (" + v.season + ").";
    case eveOfSolarTerm:
        return "The day before a solar term: before an equinox or solstice (separation), or before the start of a "
               "season (termination). This uses the computed moment of the term, which in a few years falls a day "
               "off the date shown on screen.";
    case beforeSeasonStart: return "Within the eighteen days before the start of a season.";
    }
    return {};
}

std::string japaneseOrigin(CalendarCore::SpiritOrigin origin, const OriginValues& v)
{
    using enum CalendarCore::SpiritOrigin;
    switch (origin) {
    case monthAndDayPillar: return "月建（" + v.monthBranch + "月）と日干支（" + v.dayPillar + "）から求めます。";
    case monthAndDayStem: return "月建（" + v.monthBranch + "月）と日干（" + v.dayStem + "）から求めます。";
    case monthAndDayBranch: return "月建（" + v.monthBranch + "月）と日支（" + v.dayBranch + "）から求めます。";
    case dayBranch: return "日支（" + v.dayBranch + "）から求めます。";
    case dayPillar: return "日干支（" + v.dayPillar + "）から求めます。";
    case seasonAndDayPillar: return "季節（" + v.season + "）と日干支（" + v.dayPillar + "）から求めます。";
    case lunarDay: return "旧暦の日（" + v.japaneseDay + "）から求めます。";
    case lunarMonthAndDay: return "旧暦の月日（" + v.japaneseDate + "）から求めます。";
    case yearAndDayStem: return "本年の年神（" + v.yearPillar + "年）と日干（" + v.dayStem + "）から求めます。";
    case yearAndDayBranch: return "本年の年支（" + v.yearPillar + "年）と日支（" + v.dayBranch + "）から求めます。";
    case mansionAndSeason: return "二十八宿と季節（" + v.season + "）から求めます。";
    case eveOfSolarTerm:
        return "節入りの前日：春分・秋分・夏至・冬至の前日を四離、立春・立夏・立秋・立冬の前日を四絶とします"
               "（推算した節入り時刻を基準とするため、一部の年では画面に表示される節気の日付と1日ずれます）。";
    case beforeSeasonStart: return "立春・立夏・立秋・立冬の前の十八日間。";
    }
    return {};
}

std::string koreanOrigin(CalendarCore::SpiritOrigin origin, const OriginValues& v)
{
    using enum CalendarCore::SpiritOrigin;
    switch (origin) {
    case monthAndDayPillar: return "월건(" + v.monthBranch + "월)과 일간지(" + v.dayPillar + ")로 찾습니다.";
    case monthAndDayStem: return "월건(" + v.monthBranch + "월)과 일간(" + v.dayStem + ")으로 찾습니다.";
    case monthAndDayBranch: return "월건(" + v.monthBranch + "월)과 일지(" + v.dayBranch + ")로 찾습니다.";
    case dayBranch: return "일지(" + v.dayBranch + ")로 찾습니다.";
    case dayPillar: return "일간지(" + v.dayPillar + ")로 찾습니다.";
    case seasonAndDayPillar: return "계절(" + v.season + ")과 일간지(" + v.dayPillar + ")로 찾습니다.";
    case lunarDay: return "음력 날짜(" + v.koreanDay + ")로 찾습니다.";
    case lunarMonthAndDay: return "음력 월일(" + v.koreanDate + ")로 찾습니다.";
    case yearAndDayStem: return "올해의 연신(" + v.yearPillar + "년)과 일간(" + v.dayStem + ")으로 찾습니다.";
    case yearAndDayBranch: return "올해의 연지(" + v.yearPillar + "년)와 일지(" + v.dayBranch + ")로 찾습니다.";
    case mansionAndSeason: return "28수와 계절(" + v.season + ")로 찾습니다.";
    case eveOfSolarTerm:
        return "절입 전날: 춘분·추분·하지·동지의 전날은 사리(四離), 입춘·입하·입추·입동의 전날은 사절(四絕)입니다"
               "(계산한 절입 시각을 기준으로 하므로, 일부 해에는 화면에 표시된 절기 날짜와 하루 차이가 납니다).";
    case beforeSeasonStart: return "입춘·입하·입추·입동 전 18일 이내.";
    }
    return {};
}

} // namespace

std::string DerivationCopy::originText(CalendarCore::SpiritOrigin origin, const CalendarCore::Almanac::Day& day,
                                       Language language)
{
    const OriginValues values = originValues(day, language);
    switch (language) {
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: return chineseOrigin(origin, values, language);
    case Language::en: return englishOrigin(origin, values);
    case Language::ja: return japaneseOrigin(origin, values);
    case Language::ko: return koreanOrigin(origin, values);
    }
    return {};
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
    const std::string path((isYellowPath ? yellowPath : blackPath)(language));
    const std::string h(hour);
    const std::string g(god);
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return h + "時值神：" + g + "（" + path + "）";
    case Language::zhHans:
        return AlmanacDayPresenter::simplifiedForm(hour) + "时值神：" + AlmanacDayPresenter::simplifiedForm(god) + "（"
               + path + "）";
    case Language::en: return h + " hour god: " + g + " (" + path + ")";
    case Language::ja: return h + "の刻の値神：" + ScriptConversion::japaneseForm(god) + "（" + path + "）";
    case Language::ko: return h + "시 치신(值神): " + g + "(" + path + ")";
    }
    return h;
}

std::string DerivationCopy::hourLine(std::string_view branch, bool isAuspicious, std::string_view good,
                                     std::string_view bad, Language language)
{
    const std::string luck(isAuspicious ? good : bad);
    const std::string h(branch);
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return h + "時 · " + luck;
    case Language::zhHans: return AlmanacDayPresenter::simplifiedForm(branch) + "时 · " + luck;
    case Language::en: return h + " hour · " + luck;
    case Language::ja: return h + "の刻 · " + luck;
    case Language::ko: return h + "시 · " + luck;
    }
    return h;
}

} // namespace VeltraneUI
