#include "Foundation/Labels.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/UncomparedNote.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/CalendarCoreError.h>

#include <array>

namespace VeltraneUI {

namespace {

// The supported Gregorian and lunar years: lunar year 2099 already needs the Gregorian tables of 2100.
constexpr std::int64_t firstGregorianYear = LunarLookup::gregorianYears.lowerBound;
constexpr std::int64_t lastGregorianYear = LunarLookup::gregorianYears.upperBound;
constexpr std::int64_t firstLunarYear = LunarLookup::lunarYears.lowerBound;
constexpr std::int64_t lastLunarYear = LunarLookup::lunarYears.upperBound;

std::int64_t clampedMonth(std::int64_t month) noexcept
{
    return month < 1 ? 1 : (month > 12 ? 12 : month);
}

// The leap month of a lunar year in a reckoning; none when the year has none or cannot be built.
std::optional<std::int64_t> leapMonthOf(std::int64_t lunarYear, CalendarCore::CalendarBasis basis)
{
    try {
        const CalendarCore::LunarCalendar* calendar = LunarLookup::shared(basis).calendar(lunarYear);
        return calendar ? calendar->leapMonth() : std::nullopt;
    } catch (const CalendarCore::CalendarCoreError&) {
        return std::nullopt;
    }
}

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// "G1–G2" with the en dash.
std::string span(std::int64_t first, std::int64_t last)
{
    return number(first) + "–" + number(last);
}

// The go-to-date wheel's months: English names them, the others count them.
constexpr std::array<LocalizedText, 12> monthLabels{{
    {"1 月", {}, "1 月", "Jan", "1月", "1월"},    {"2 月", {}, "2 月", "Feb", "2月", "2월"},
    {"3 月", {}, "3 月", "Mar", "3月", "3월"},    {"4 月", {}, "4 月", "Apr", "4月", "4월"},
    {"5 月", {}, "5 月", "May", "5月", "5월"},    {"6 月", {}, "6 月", "Jun", "6月", "6월"},
    {"7 月", {}, "7 月", "Jul", "7月", "7월"},    {"8 月", {}, "8 月", "Aug", "8月", "8월"},
    {"9 月", {}, "9 月", "Sep", "9月", "9월"},    {"10 月", {}, "10 月", "Oct", "10月", "10월"},
    {"11 月", {}, "11 月", "Nov", "11月", "11월"}, {"12 月", {}, "12 月", "Dec", "12月", "12월"},
}};

// Lunar months by name: English shows the Chinese name too.
constexpr std::array<LocalizedText, 12> lunarMonthNames{{
    {"正月", {}, "正月", "正月", "一月", "1월"},       {"二月", {}, "二月", "二月", "二月", "2월"},
    {"三月", {}, "三月", "三月", "三月", "3월"},       {"四月", {}, "四月", "四月", "四月", "4월"},
    {"五月", {}, "五月", "五月", "五月", "5월"},       {"六月", {}, "六月", "六月", "六月", "6월"},
    {"七月", {}, "七月", "七月", "七月", "7월"},       {"八月", {}, "八月", "八月", "八月", "8월"},
    {"九月", {}, "九月", "九月", "九月", "9월"},       {"十月", {}, "十月", "十月", "十月", "10월"},
    {"冬月", {}, "冬月", "冬月", "十一月", "11월"},    {"臘月", {}, "腊月", "臘月", "十二月", "12월"},
}};

// Lunar months inside the leap-month sentence, where English counts them.
constexpr std::array<LocalizedText, 12> leapSentenceMonths{{
    {"正月", {}, "正月", "1", "一月", "1월"},       {"二月", {}, "二月", "2", "二月", "2월"},
    {"三月", {}, "三月", "3", "三月", "3월"},       {"四月", {}, "四月", "4", "四月", "4월"},
    {"五月", {}, "五月", "5", "五月", "5월"},       {"六月", {}, "六月", "6", "六月", "6월"},
    {"七月", {}, "七月", "7", "七月", "7월"},       {"八月", {}, "八月", "8", "八月", "8월"},
    {"九月", {}, "九月", "9", "九月", "9월"},       {"十月", {}, "十月", "10", "十月", "10월"},
    {"冬月", {}, "冬月", "11", "十一月", "11월"},   {"臘月", {}, "腊月", "12", "十二月", "12월"},
}};

} // namespace

std::string_view Labels::tierMappingNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "由六等第（上／上次／中／中次／下／下下）映射為三檔，非任何在世農民曆的評分。六等第的判定取自 cnlunar，尚未對照《協紀》原書。",
        .zhHK = "由六等第（上／上次／中／中次／下／下下）映射為三檔，非任何在世通勝的評分。六等第的判定取自 cnlunar，尚未對照《協紀》原書。",
        .zhHans = "由六等第（上／上次／中／中次／下／下下）映射为三档，非任何在世通胜的评分。六等第的判定取自 cnlunar，尚未对照《协纪》原书。",
        .en = "Mapped to three tiers from six grades. Not a rating from any living almanac. The six grades are computed as in cnlunar and have not been checked against the Xieji itself.",
        .ja = "六等第（上／上次／中／中次／下／下下）を三段階に対応させたもので、現在刊行されているどの暦の評価でもありません。六等第の判定は cnlunar に基づくもので、『協紀』の原書とはまだ照合していません。",
        .ko = "6등급(상／상차／중／중차／하／하하)을 3단계로 대응시킨 것으로, 현재 발행되는 어떤 역서의 평가도 아닙니다. 6등급 판정은 cnlunar를 따른 것이며, 『협기』 원서와는 아직 대조하지 않았습니다.",
    };
    return text(language);
}

std::string_view Labels::clashNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "日支對沖之支與其生肖；煞方由三合局旺方之對宮推得。",
        .zhHK = "",
        .zhHans = "日支对冲之支与其生肖；煞方由三合局旺方之对宫推得。",
        .en = "The branch opposing today's, with its zodiac sign; the ill direction is the opposite of the trine's prosperous quarter.",
        .ja = "日支と冲する支と、その十二支の動物。煞方は三合局の旺方の対宮から求めます。",
        .ko = "일지와 충하는 지지와 그 띠. 살방은 삼합국 왕방의 맞은편 방위에서 구합니다.",
    };
    return text(language);
}

std::string_view Labels::referenceNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "本 App 以所聲明的底本為參照。若與您手上的農民曆不同，屬正常現象；懷疑算錯，請由「來源」頁回報。",
        .zhHK = "本 App 以所聲明的底本為參照。若與您手上的通勝不同，屬正常現象；懷疑算錯，請由「來源」頁回報。",
        .zhHans = "本 App 以所声明的底本为参照。若与您手上的通胜不同，属正常现象；怀疑算错，请由「来源」页回报。",
        .en = "This app takes the source it declares as its reference. Differences from other almanacs are expected; if you suspect a mistake, report it from the Sources page.",
        .ja = "本アプリは、明示した底本を参照としています。お手元の暦と異なるのは正常なことです。計算の誤りが疑われる場合は、「暦注の出典」ページから報告してください。",
        .ko = "이 앱은 명시한 원전을 참조 기준으로 삼습니다. 가지고 계신 역서와 다른 것은 정상입니다. 계산 오류가 의심되면 「역주(曆注) 출처」 페이지에서 신고해 주십시오.",
    };
    return text(language);
}

std::string_view Labels::culturalNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "歷注為民俗文化參考，不構成醫療、法律、投資或任何專業建議。",
        .zhHK = "",
        .zhHans = "历注为民俗文化参考，不构成医疗、法律、投资或任何专业建议。",
        .en = "Almanac notes are cultural reference only. They are not medical, legal, financial or any other professional advice.",
        .ja = "暦注は民俗文化の参考情報であり、医療・法律・投資その他いかなる専門的な助言でもありません。",
        .ko = "역주(曆注)는 민속 문화 참고용이며, 의료·법률·투자 또는 어떠한 전문적 조언도 아닙니다.",
    };
    return text(language);
}

std::string_view Labels::monthOutOfRange() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "此月份超出引擎支援範圍（1901–2100）。",
        .zhHK = "",
        .zhHans = "此月份超出引擎支持范围（1901–2100）。",
        .en = "This month is outside the supported range (1901–2100).",
        .ja = "この月はエンジンの対応範囲（1901–2100）外です。",
        .ko = "이 달은 엔진 지원 범위(1901–2100)를 벗어납니다.",
    };
    return text(language);
}

std::string_view Labels::twelveHoursTitle() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "十二時辰吉凶",
        .zhHK = "",
        .zhHans = "十二时辰吉凶",
        .en = "Twelve double-hours",
        .ja = "十二時辰の吉凶",
        .ko = "12시진 길흉",
    };
    return text(language);
}

std::string_view Labels::advancedTitle() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "歷注進階",
        .zhHK = "",
        .zhHans = "历注进阶",
        .en = "Advanced almanac",
        .ja = "暦注（詳細）",
        .ko = "역주(曆注) 심화",
    };
    return text(language);
}

std::string_view Labels::sourceBookTitle() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "《欽定協紀辨方書》",
        .zhHK = "",
        .zhHans = "《钦定协纪辨方书》",
        .en = "Xieji Bianfang Shu",
        .ja = "『欽定協紀辨方書』",
        .ko = "『흠정협기변방서』",
    };
    return text(language);
}

std::string_view Labels::viewDayDetail() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "查看當日詳情",
        .zhHK = "",
        .zhHans = "查看当日详情",
        .en = "View day detail",
        .ja = "この日の詳細を見る",
        .ko = "이날 상세 보기",
    };
    return text(language);
}

std::string_view Labels::sourcesTitle() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "曆注來源與說明",
        .zhHK = "",
        .zhHans = "历注来源与说明",
        .en = "About these almanac notes",
        .ja = "暦注の出典と説明",
        .ko = "역주(曆注) 출처와 설명",
    };
    return text(language);
}

std::string_view Labels::originNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "以上為該事項進入宜／忌列的初值來源。最終取捨另由今日評等與鋪注條例裁決（條例的執行次第依 cnlunar 原始碼）。",
        .zhHK = "",
        .zhHans = "以上为该事项进入宜／忌列的初值来源。最终取舍另由今日评等与铺注条例裁决（条例的执行次第依 cnlunar 源代码）。",
        .en = "These are the spirits that placed this item in the list. The final decision also follows today's rating and the posting rules, applied in the order cnlunar's source code uses.",
        .ja = "以上は、この事項が宜／忌の欄に入った初期値の出典です。最終的な採否は、本日の評価と鋪注条例によって別途決まります（条例の適用順序は cnlunar のソースコードに従います）。",
        .ko = "위는 이 항목이 길(宜)／흉(忌) 목록에 들어간 초기값의 출처입니다. 최종 채택 여부는 오늘의 등급과 포주(鋪注) 조례에 따라 따로 결정됩니다(조례의 적용 순서는 cnlunar 소스 코드를 따릅니다).",
    };
    return text(language);
}

std::string_view Labels::editorialNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "英文為編輯性譯寫，非權威譯名。",
        .zhHK = "",
        .zhHans = "英文为编辑性译写，非权威译名。",
        .en = "The English wording is an editorial rendering, not an authoritative translation.",
        .ja = "日本語の表記は編集上の訳であり、権威ある訳語ではありません。",
        .ko = "한국어 표기는 편집상의 번역이며, 공인된 번역어가 아닙니다.",
    };
    return text(language);
}

std::string_view Labels::uncertainReadingNote() const noexcept
{
    static constexpr LocalizedText text{
        .zhHant = "此條釋讀存疑，古籍中有多種說法。",
        .zhHK = "",
        .zhHans = "此条释读存疑，古籍中有多种说法。",
        .en = "This term's reading is uncertain; the sources disagree.",
        .ja = "この項目の解釈には疑問があり、古典籍にも諸説あります。",
        .ko = "이 항목의 해석은 불확실하며, 고문헌에도 여러 설이 있습니다.",
    };
    return text(language);
}

std::string Labels::supportedRange() const
{
    static constexpr LocalizedText text{
        .zhHant = "支援範圍：國曆 {} 年，農曆 {} 年。農曆比國曆窄一年，因為農曆年 {} 需要用到國曆 {} 年的排曆。",
        .zhHK = "支援範圍：公曆 {} 年，農曆 {} 年。農曆比公曆窄一年，因為農曆年 {} 需要用到公曆 {} 年的排曆。",
        .zhHans = "支持范围：公历 {} 年，农历 {} 年。农历比公历窄一年，因为农历年 {} 需要用到公历 {} 年的排历。",
        .en = "Supported range: Gregorian {}, lunar {}. The lunar range is one year shorter because lunar year {} "
              "needs the {} Gregorian tables.",
        .ja = "対応範囲：新暦 {}年、旧暦 {}年。旧暦{}年には新暦{}年の暦の編成が必要なため、旧暦の範囲は新暦より1年短くなっています。",
        .ko = "지원 범위: 양력 {}년, 음력 {}년. 음력 {}년에는 양력 {}년의 역법 편성이 필요하므로 음력 범위가 양력보다 1년 짧습니다.",
    };
    return fillIn(text(language), {span(firstGregorianYear, lastGregorianYear), span(firstLunarYear, lastLunarYear),
                                   number(lastLunarYear), number(lastLunarYear + 1)});
}

std::string Labels::aboutData() const
{
    static constexpr LocalizedText opening{
        .zhHant = "農曆日期與節氣依據《農曆的編算和頒行》（GB/T 33661-2017）推算；干支、月相、日出日落同為天文推算。"
                  "其中農曆日期與節氣日期已與香港天文台 1901–2100 逐日檔比對；",
        .zhHans = "农历日期与节气依据《农历的编算和颁行》（GB/T 33661-2017）推算；干支、月相、日出日落同为天文推算。"
                  "其中农历日期与节气日期已与香港天文台 1901–2100 逐日档比对；",
        .en = "Lunar dates and solar terms are computed per GB/T 33661-2017; sexagenary pillars, moon phases and "
              "sunrise/sunset are likewise computed astronomically. Lunar dates and solar-term dates were compared "
              "day by day with the Hong Kong Observatory tables for 1901–2100. ",
        .ja = "旧暦の日付と二十四節気は GB/T 33661-2017『農暦的編算和頒行』に基づいて算出しています。"
              "干支、月相、日の出・日の入りも同じく天文計算によるものです。"
              "このうち旧暦の日付と節気の日付は、香港天文台の1901–2100年の日別データと照合済みです。",
        .ko = "음력 날짜와 절기는 GB/T 33661-2017(『農曆的編算和頒行』)에 따라 계산하며, "
              "간지·달의 위상·일출·일몰도 마찬가지로 천문 계산으로 구합니다. "
              "이 중 음력 날짜와 절기 날짜는 홍콩 천문대의 1901–2100년 일별 자료와 대조했습니다. ",
    };
    // After the note on the dates not yet compared: the pointer to the data notes page, by its title.
    static constexpr LocalizedText seeDataNotes{
        .zhHant = "詳見「資料說明」。\n\n宜忌、神煞、今日評等出自《協紀辨方書》一系的傳統曆注，屬傳統說法，非事實陳述。"
                  "具名的宜忌事項可點開，查看當日經過哪幾步推算。",
        .zhHans = "详见「数据说明」。\n\n宜忌、神煞、今日评等出自《协纪辨方书》一系的传统历注，属传统说法，非事实陈述。"
                  "具名的宜忌事项可点开，查看当日经过哪几步推算。",
        .en = " See \"About the data\" for details.\n\nThe favourable/unfavourable notes, spirits and daily rating come "
              "from the Xieji bianfang shu tradition. They are traditional interpretation, not factual claims. Named "
              "items can be opened to see the steps that produced them.",
        .ja = "詳しくは「データについて」をご覧ください。\n\n宜忌、神煞、本日の評価は『協紀辨方書』系統の伝統的な暦注に由来するもので、"
              "伝統的な説であり、事実の記述ではありません。"
              "名前のある宜忌の項目は、タップするとその日にどの手順を経て算出されたかを確認できます。",
        .ko = " 자세한 내용은 「데이터 안내」 페이지를 참고하십시오.\n\n의기(宜忌), 신살, 오늘의 등급은 『협기변방서』 계통의 전통 "
              "역주에서 나온 것으로, 전통적인 설이며 사실에 대한 진술이 아닙니다. 이름이 있는 의기(宜忌) 항목은 눌러서 "
              "그날 어떤 단계를 거쳐 계산되었는지 볼 수 있습니다.",
    };
    std::string text(opening(language));
    text += uncomparedNote(language);
    text += seeDataNotes(language);
    return text;
}

std::string Labels::yearLabel(std::int64_t year) const
{
    static constexpr LocalizedText label{"{} 年", {}, "{} 年", "{}", "{}年", "{}년"};
    return fillIn(label(language), number(year));
}

std::string Labels::monthLabel(std::int64_t month) const
{
    // A month the wheel does not hold keeps its number.
    static constexpr LocalizedText otherMonth{"{} 月", {}, "{} 月", "{}", "{}月", "{}월"};
    if (month < 1 || month > 12)
        return fillIn(otherMonth(language), number(month));
    return std::string(monthLabels[static_cast<std::size_t>(month - 1)](language));
}

std::string Labels::dayLabel(std::int64_t day) const
{
    static constexpr LocalizedText label{"{} 日", {}, "{} 日", "{}", "{}日", "{}일"};
    return fillIn(label(language), number(day));
}

std::string Labels::lunarMonthName(std::int64_t month) const
{
    return std::string(lunarMonthNames[static_cast<std::size_t>(clampedMonth(month) - 1)](language));
}

std::string Labels::noLeapMonth(std::int64_t lunarYear, std::int64_t month, CalendarCore::CalendarBasis basis) const
{
    const std::optional<std::int64_t> leap = leapMonthOf(lunarYear, basis);
    if (!leap) {
        static constexpr LocalizedText none{"農曆 {} 年沒有閏月。", {}, "农历 {} 年没有闰月。",
                                            "Lunar year {} has no leap month.", "旧暦{}年には閏月がありません。",
                                            "음력 {}년에는 윤달이 없습니다."};
        return fillIn(none(language), number(lunarYear));
    }
    static constexpr LocalizedText another{"農曆 {} 年閏{}，非閏{}。", {}, "农历 {} 年闰{}，非闰{}。",
                                           "Lunar year {} has a leap month {}, not month {}.",
                                           "旧暦{}年の閏月は閏{}で、閏{}ではありません。",
                                           "음력 {}년의 윤달은 윤{}이며, 윤{}이 아닙니다."};
    const auto monthWord = [this](std::int64_t m) {
        return leapSentenceMonths[static_cast<std::size_t>(clampedMonth(m) - 1)](language);
    };
    return fillIn(another(language), {number(lunarYear), monthWord(*leap), monthWord(month)});
}

std::string_view Labels::weekdayName(std::int64_t weekday) const noexcept
{
    // One row per language in `Language` order; index 0 is Sunday.
    static constexpr std::array<std::array<std::string_view, 7>, 6> names{{
        {"週日", "週一", "週二", "週三", "週四", "週五", "週六"},
        {"週日", "週一", "週二", "週三", "週四", "週五", "週六"},
        {"周日", "周一", "周二", "周三", "周四", "周五", "周六"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
        {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"},
    }};
    return names[static_cast<std::size_t>(language)][static_cast<std::size_t>(CalendarCore::floorMod(weekday, 7))];
}

std::string Labels::weekOfYear(std::int64_t week) const
{
    static constexpr LocalizedText label{"第 {} 週", {}, "第 {} 周", "Week {}", "第{}週", "{}주차"};
    return fillIn(label(language), number(week));
}

std::string Labels::dayOfYear(std::int64_t day) const
{
    static constexpr LocalizedText label{"年內第 {} 天", {}, "年内第 {} 天", "Day {} of the year", "年内{}日目",
                                         "올해 {}일째"};
    return fillIn(label(language), number(day));
}

} // namespace VeltraneUI
