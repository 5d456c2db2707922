#include "Information/InfoCopy.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/SolarTermNames.h"
#include "Foundation/TextReflow.h"
#include "Information/ObservatoryComparison.h"
#include "Online/OnlineStrings.h"

#include <QUrl>

#include <string_view>
#include <utility>

namespace VeltraneUI::InfoCopy {

namespace {

constexpr LocalizedText productLine{"Veltrane · 辰冊", {}, "Veltrane · 辰册", "Veltrane", "Veltrane · 辰帖", "Veltrane"};
constexpr LocalizedText versionPrefix{"版本 ", {}, "版本 ", "Version ", "バージョン ", "버전 "};
constexpr LocalizedText enginePrefix{"曆法引擎支援 ", {}, "历法引擎支持 ", "Calendar engine covers ",
                                     "暦法エンジンの対応範囲 ", "역법 엔진 지원 범위 "};
constexpr LocalizedText developerTitle{"開發者", {}, "开发者", "Developer", "開発者", "개발자"};
constexpr LocalizedText supportedRangeTitle{"支援範圍", {}, "支持范围", "Supported range", "対応範囲", "지원 범위"};
constexpr LocalizedText rangeSeparator{" 至 ", {}, " 至 ", " to ", "〜", " ~ "};
constexpr LocalizedText outsideRangeNote{
    "範圍外不提供農曆、節氣與曆注，翻頁到此為止。", {}, "范围外不提供农历、节气与历注，翻页到此为止。",
    "Outside this range there are no lunar dates, solar terms or almanac notes, and paging stops at the edge.",
    "範囲外では旧暦、二十四節気、暦注を提供せず、ページ送りもここで止まります。",
    "범위 밖에서는 음력, 절기, 역주를 제공하지 않으며, 페이지 넘김도 여기서 멈춥니다."};
constexpr LocalizedText verificationTitle{"校驗方法與來源", {}, "校验方法与来源", "How this is verified",
                                          "検証方法と出典", "검증 방법과 출처"};
constexpr LocalizedText arrangementLine{
    "農曆與節氣的編排依 GB/T 33661-2017 的編排規則，時間基準東八區。", {},
    "农历与节气的编排依 GB/T 33661-2017 的编排规则，时间基准东八区。",
    "Lunar dates and solar terms are arranged following the arrangement rules of GB/T 33661-2017, on UTC+8.",
    "旧暦と二十四節気の配置は GB/T 33661-2017 の編成規則に従い、時刻の基準は UTC+8 です。",
    "음력과 절기는 GB/T 33661-2017의 편성 규칙에 따라 배치하며, 시간 기준은 UTC+8입니다."};
constexpr LocalizedText holidaysLine{
    "節假日：依各地政府公布的資料整理，每筆標明來源與公布日期；以官方公布為準。", {},
    "节假日：依各地政府公布的资料整理，每条标明来源与发布日期；以官方公布为准。",
    "Public holidays: compiled from each government's published schedule, with the source and date shown for each; "
    "official announcements prevail.",
    "祝日・休日：各国・地域の政府が公表した資料をもとに、出典と公表日を添えて表示しています。公式発表が優先します。",
    "공휴일: 각 정부가 발표한 자료를 바탕으로 출처와 발표일을 함께 표시합니다. 공식 발표가 우선합니다."};
constexpr LocalizedText exceptionsTitle{"與香港天文台相差一天的節氣", {}, "与香港天文台相差一天的节气",
                                        "Solar terms where our computation differs from the Observatory",
                                        "香港天文台と1日ずれる節気", "홍콩 천문대와 하루 차이 나는 절기"};
constexpr LocalizedText exceptionsNotePrefix{
    "以上節氣，本 App 自行推算的日期與香港天文台公布的相差一天；顯示的是香港天文台的日期。\n其中 ", {},
    "以上节气，本 App 自行推算的日期与香港天文台公布的相差一天；显示的是香港天文台的日期。\n其中 ",
    "For these solar terms, this app's own computed date differs by one day from the one\nthe Hong Kong Observatory "
    "publishes; the Observatory's date is the one shown.\nOf these, ",
    "以上の節気は、本アプリが独自に推算した日付と香港天文台が公表した日付が1日ずれています。表示しているのは香港天文台の日付です。\nそのうち ",
    "위 절기는 이 앱이 자체 추산한 날짜가 홍콩 천문대가 공표한 날짜와 하루 차이가 납니다.\n표시되는 것은 홍콩 천문대의 "
    "날짜입니다.\n그중 "};
constexpr LocalizedText exceptionsNoteSuffix{
    " 是「節」，月建換月與疊值按自行推算的交節時刻判定，與所顯示的節氣日期相差一天。", {},
    " 是「节」，月建换月与叠值按自行推算的交节时刻判定，与所显示的节气日期相差一天。",
    " are month-boundary terms: the month change and the repeated-day\nrule follow the computed moment, one day away "
    "from the date shown.",
    " は「節」で、月建の切り替えと重複日の規則は独自に推算した節入り時刻で判定するため、表示している節気の日付と1日ずれます。",
    "의 경우 「절(節)」로, 월건 전환과 중복일 규칙은 자체 추산한 절입 시각으로\n판정하므로 표시된 절기 날짜와 하루 차이가 "
    "납니다."};
constexpr LocalizedText japanKoreaTitle{"日本、韓國的農曆", {}, "日本、韩国的农历", "Lunar calendar in Japan and Korea",
                                        "日本・韓国の旧暦", "일본·한국의 음력"};
constexpr LocalizedText japanKoreaBody{
    "地區選日本或韓國時，農曆與節氣按當地時間（東九區）編排，規則相同。朔若落在東八區晚上 11 點之後，在當地已是第二天，所以個別月份的初一、少數年份的閏月與中文地區不同（例如 2012 年中文地區閏四月、日韓閏三月）。\n韓國農曆已與韓國天文研究院（KASI）1901–2050 年的全部 1,855 個月逐一核對相符。日本舊曆沒有官方頒行值，按同一規則推算；2033 年取通行的「閏十一月」。宜忌、神煞仍按中文地區（東八區）的傳統口徑。",
    {},
    "地区选日本或韩国时，农历与节气按当地时间（东九区）编排，规则相同。朔若落在东八区晚上 11 点之后，在当地已是第二天，所以个别月份的初一、少数年份的闰月与中文地区不同（例如 2012 年中文地区闰四月、日韩闰三月）。\n韩国农历已与韩国天文研究院（KASI）1901–2050 年的全部 1,855 个月逐一核对相符。日本旧历没有官方颁行值，按同一规则推算；2033 年取通行的「闰十一月」。宜忌、神煞仍按中文地区（东八区）的传统口径。",
    "With Japan or Korea as your region, the lunar calendar and solar terms are arranged on\nlocal time (UTC+9) with "
    "the same rules. A new moon after 11 p.m. on UTC+8 is already\nthe next day there, so the first day of some "
    "months, and the leap month in a few years,\ndiffer from the Chinese-speaking regions (in 2012, for example, leap "
    "month 4 versus\nleap month 3). The Korean calendar matches all 1,855 months from 1901 to 2050 published\nby the "
    "Korea Astronomy and Space Science Institute (KASI). Japan has no official old\ncalendar, so it is computed with "
    "the same rules; 2033 uses the widely accepted leap\nmonth 11. Almanac notes still follow the traditional UTC+8 "
    "reckoning.",
    "地域で日本または韓国を選ぶと、旧暦と二十四節気は現地時間（UTC+9）により同じ規則で配置されます。朔が UTC+8 の午後11時以降に当たると現地ではすでに翌日のため、一部の月の一日や、少数の年の閏月が中華圏の地域と異なります（例：2012年は中華圏の地域では閏四月、日本・韓国では閏三月）。\n韓国の旧暦は、韓国天文研究院（KASI）の1901〜2050年の全1,855か月と1か月ずつ照合し、一致を確認しています。日本の旧暦には公式に頒布された値がないため、同じ規則で推算しています。2033年は通説の「閏十一月」を採用しています。宜忌・神煞は引き続き中華圏の地域（UTC+8）の伝統的な基準に従います。",
    "지역을 일본 또는 한국으로 선택하면 음력과 절기를 현지 시간(UTC+9)으로, 같은 규칙에 따라 배치합니다.\n삭이 UTC+8 기준 "
    "오후 11시 이후에 들면 현지에서는 이미 다음 날이므로, 일부 달의 초하루와\n몇몇 해의 윤달이 중화권 지역과 다릅니다(예: "
    "2012년 중화권 지역은 윤4월, 일본·한국은 윤3월).\n한국 음력은 한국천문연구원(KASI)의 1901–2050년 전체 1,855개월과 "
    "하나하나 대조해 일치함을 확인했습니다.\n일본 구력은 공식 반포된 값이 없어 같은 규칙으로 추산하며, 2033년은 통용되는 "
    "「윤11월」을 따릅니다.\n의기(宜忌)와 신살은 여전히 중화권 지역(UTC+8)의 전통 기준을 따릅니다."};
constexpr LocalizedText farFutureTitle{"遠期不確定日期", {}, "远期不确定日期", "Uncertain far-future dates",
                                       "遠い将来の不確定な日付", "먼 미래의 불확실한 날짜"};
constexpr LocalizedText farFutureBody{
    "本 App 的交節時刻為自行推算，不取自香港天文台。\n遠期年份的推算依賴外推的地球自轉參數（ΔT），日後公布值可能與本 App 的時刻有出入；接近午夜的節氣，日期也可能因此相差一天。",
    {},
    "本 App 的交节时刻为自行推算，不取自香港天文台。\n远期年份的推算依赖外推的地球自转参数（ΔT），日后公布值可能与本 App 的时刻有出入；接近午夜的节气，日期也可能因此相差一天。",
    "This app computes solar-term moments itself and does not take them from the\nHong Kong Observatory. For "
    "far-future years the computation depends on an\nextrapolated Earth-rotation parameter (ΔT), so values published "
    "later may\ndiffer from this app's moments; a term close to midnight may then fall on a\ndifferent day.",
    "本アプリの節入り時刻は独自に推算したもので、香港天文台から取得したものではありません。\n遠い将来の年の推算は外挿した地球自転パラメータ（ΔT）に依存するため、後に公表される値が本アプリの時刻と異なる場合があります。真夜中に近い節気は、そのために日付が1日ずれることもあります。",
    "이 앱의 절입 시각은 자체적으로 추산한 것이며, 홍콩 천문대에서 가져온 것이 아닙니다.\n먼 미래 연도의 추산은 외삽한 지구 "
    "자전 매개변수(ΔT)에 의존하므로, 나중에 공표되는 값이\n이 앱의 시각과 다를 수 있습니다. 자정에 가까운 절기는 이 때문에 "
    "날짜가 하루 달라질 수도 있습니다."};

bool spacedJoin(Language language) noexcept
{
    return language == Language::en || language == Language::ko;
}

} // namespace

const LocalizedText aboutTitle{"關於", {}, "关于", "About", "このアプリについて", "정보"};
const LocalizedText dataNotesTitle{"資料說明", {}, "数据说明", "About the data", "データについて", "데이터 안내"};
const LocalizedText featureTour{"功能介紹", {}, "功能介绍", "Feature tour", "機能紹介", "기능 소개"};
const LocalizedText verifiedDifferently{"曆注的驗證標準與此不同", {}, "历注的验证标准与此不同",
                                        "Almanac notes are verified differently", "暦注の検証基準はこれとは異なります",
                                        "역주의 검증 기준은 이와 다릅니다"};
const LocalizedText reportRow{"回報日期錯誤", {}, "回报日期错误", "Report a date error", "日付の誤りを報告",
                              "날짜 오류 신고"};

std::string Company::siteHost()
{
    return QUrl(QString::fromUtf8(VELTRANE_SITE_ORIGIN)).host().toStdString();
}

std::vector<Section> aboutSections(Language language, std::string_view appVersion, const DeviceCode& device)
{
    std::vector<Section> sections;
    sections.push_back({std::string(productLine(language)),
                        {std::string(versionPrefix(language)).append(appVersion),
                         std::string(enginePrefix(language)).append("1901–2100")},
                        {}});
    sections.push_back({std::string(developerTitle(language)),
                        {std::string(Company::entity), std::string(Company::address), Company::siteHost(),
                         std::string(Company::email)},
                        {}});
    namespace Online = OnlineStrings;
    if (device.code)
        sections.push_back({std::string(Online::deviceCode(language)), {*device.code},
                            std::string(Online::deviceCodeNote(language))});
    else
        sections.push_back({std::string(Online::deviceCode(language)),
                            {std::string((device.onlineServiceOn ? Online::deviceCodePending : Online::deviceCodeOff)(language))},
                            {}});
    return sections;
}

std::vector<Section> dataNotesSections(Language language)
{
    const std::string separator = spacedJoin(language) ? " " : "";
    std::vector<Section> sections;
    sections.push_back({std::string(supportedRangeTitle(language)),
                        {std::string("1901-01-01").append(rangeSeparator(language)).append("2100-12-31")},
                        std::string(outsideRangeNote(language))});
    sections.push_back({std::string(verificationTitle(language)),
                        {std::string(arrangementLine(language))
                             .append(separator)
                             .append(ObservatoryComparison::summaryWithUncomparedNote(language)),
                         std::string(holidaysLine(language))},
                        {}});
    sections.push_back(solarTermExceptionSection(language));
    sections.push_back({std::string(japanKoreaTitle(language)), {reflowed(japanKoreaBody(language))}, {}});
    sections.push_back({std::string(farFutureTitle(language)), {reflowed(farFutureBody(language))}, {}});
    return sections;
}

ExceptionLabel exceptionLabel(const CalendarCore::ObservatoryTermDate& row, Language language)
{
    return {std::to_string(row.year).append(" ").append(solarTermName(row.term, language)),
            CalendarCore::isMonthBoundary(row.term)};
}

Section solarTermExceptionSection(Language language)
{
    const std::string_view joiner = spacedJoin(language) ? ", " : "、";
    Section section{std::string(exceptionsTitle(language)), {}, {}};
    std::string monthBoundary;
    for (const CalendarCore::ObservatoryTermDate& row : CalendarCore::observatoryTermDates()) {
        ExceptionLabel label = exceptionLabel(row, language);
        if (label.monthBoundary)
            monthBoundary.append(monthBoundary.empty() ? "" : joiner).append(label.text);
        section.lines.push_back(std::move(label.text));
    }
    section.note = reflowed(std::string(exceptionsNotePrefix(language))
                                .append(monthBoundary)
                                .append(exceptionsNoteSuffix(language)));
    return section;
}

std::string supportNote(Language language)
{
    static constexpr LocalizedText note{"寄至 {}，我們在 5 個工作日內回覆。", {}, "寄至 {}，我们在 5 个工作日内回复。",
                                        "Write to {}. We reply within 5 working days.",
                                        "{} までお送りください。5営業日以内に返信します。",
                                        "{}로 보내 주시면 5영업일 이내에 회신합니다."};
    return fillIn(note(language), Company::email);
}

} // namespace VeltraneUI::InfoCopy
