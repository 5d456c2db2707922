#include "DayFinder/DayFinderStrings.h"

#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"

#include <algorithm>
#include <array>

namespace VeltraneUI {

namespace {

constexpr LocalizedText finderTitleWords{"擇日", {}, "挑日子", "Pick a Day", "日取り", "택일"};
constexpr LocalizedText finderIntroWords{
    "按傳統曆注，在接下來一段時間裡找出宜做某事的日子。", {}, "按传统历注，在接下来一段时间里找出宜做某事的日子。",
    "Find days in the coming months that the traditional almanac lists as favourable for what you plan.",
    "伝統の暦注をもとに、これから先の期間で、ある事柄に宜しいとされる日を探します。",
    "전통 역주를 바탕으로, 앞으로 일정 기간 안에서 어떤 일에 좋다고 적힌 날을 찾습니다."};
constexpr LocalizedText finderRangeWords{"範圍", {}, "范围", "Range", "期間", "기간"};
constexpr LocalizedText finderActivitiesWords{"要做的事（可多選）", {}, "要做的事（可多选）", "What you plan (choose any)",
                                              "予定している事柄（複数選択可）", "할 일 (여러 개 선택 가능)"};
constexpr LocalizedText finderActivitiesNoteWords{
    "選了幾件事，就找同時宜這幾件事的日子。", {}, "选了几件事，就找同时宜这几件事的日子。",
    "With several chosen, only days favourable for all of them are shown.",
    "複数選ぶと、そのすべてに宜しい日だけを探します。", "여러 개를 고르면 모두에 좋은 날만 찾습니다."};
constexpr LocalizedText finderBetterOnlyWords{"只看評等較好的日子（上吉、中吉）", {}, "只看评等较好的日子（上吉、中吉）",
                                              "Only better-rated days (very or moderately favourable)",
                                              "評価の高い日だけ（上吉・中吉）", "평가가 높은 날만 (상길·중길)"};
constexpr LocalizedText finderSearchWords{"開始挑選", {}, "开始挑选", "Find days", "探す", "찾기"};
constexpr LocalizedText finderChooseFirstWords{"先選至少一件事。", {}, "先选至少一件事。", "Choose at least one item first.",
                                               "事柄を一つ以上選んでください。", "할 일을 하나 이상 고르세요."};
constexpr LocalizedText finderResultsWords{"結果", {}, "结果", "Results", "結果", "결과"};
constexpr LocalizedText finderEmptyWords{
    "這段時間裡沒有同時宜這幾件事的日子。可以少選幾項，或把範圍放寬。", {},
    "这段时间里没有同时宜这几件事的日子。可以少选几项，或把范围放宽。",
    "No day in this range is listed as favourable for all of these. Try fewer items or a longer range.",
    "この期間には、選んだ事柄すべてに宜しい日がありません。選ぶ事柄を減らすか、期間を広げてください。",
    "이 기간에는 고른 일 모두에 좋은 날이 없습니다. 고른 일을 줄이거나 기간을 넓혀 보세요."};
constexpr LocalizedText finderAddWords{"加入日程", {}, "加入日程", "Add to events", "予定に追加", "일정에 추가"};
constexpr LocalizedText finderShareWords{"分享", {}, "分享", "Share", "共有", "공유"};
constexpr LocalizedText finderReferenceWords{
    "依中華傳統曆注（參考）挑選，與日詳情頁同一套宜忌。", {}, "依中华传统历注（参考）挑选，与日详情页同一套宜忌。",
    "Chosen from the traditional Chinese almanac (for reference), using the same lists as the day page.",
    "中国伝統の暦注（参考）にもとづいて選んでいます。日の詳細ページと同じ宜忌です。",
    "중국 전통 역주(참고)를 바탕으로 고릅니다. 날짜 상세 화면과 같은 宜忌 목록입니다."};
constexpr LocalizedText finderShareReferenceWords{"依中華傳統曆注（參考）", {}, "依中华传统历注（参考）",
                                                  "From the traditional Chinese almanac (for reference)",
                                                  "中国伝統の暦注（参考）より", "중국 전통 역주(참고) 기준"};
constexpr LocalizedText finderEventNoteWords{"擇日：依傳統曆注（參考）", {}, "挑日子：依传统历注（参考）",
                                             "Picked from the traditional almanac (for reference)",
                                             "日取り：伝統の暦注（参考）より", "택일: 전통 역주(참고) 기준"};
constexpr LocalizedText finderCancelWords{"取消", {}, "取消", "Cancel", "キャンセル", "취소"};
constexpr LocalizedText finderTodayWords{"就是今天", {}, "就是今天", "Today", "今日", "오늘"};
constexpr LocalizedText finderProgressWords{"正在逐日查看… ", {}, "正在逐日查看… ", "Checking day by day… ",
                                            "一日ずつ確認しています… ", "하루씩 확인하는 중… "};
constexpr LocalizedText finderFavourableWords{"同時宜：", {}, "同时宜：", "Favourable for: ", "宜しい事柄：", "좋은 일: "};

// By span: 1 month, 3 months, 6 months, 1 year.
constexpr std::array<LocalizedText, 4> spanWords{{
    {"1 個月", {}, "1 个月", "1 month", "1か月", "1개월"},
    {"3 個月", {}, "3 个月", "3 months", "3か月", "3개월"},
    {"半年", {}, "半年", "6 months", "半年", "6개월"},
    {"1 年", {}, "1 年", "1 year", "1年", "1년"},
}};

// By activity, in their order.
constexpr std::array<LocalizedText, 13> activityWords{{
    {"嫁娶", {}, "嫁娶", "Wedding", "結婚式", "결혼식"},
    {"訂婚", {}, "订婚", "Engagement", "婚約・結納", "약혼"},
    {"動土", {}, "动土", "Groundbreaking", "着工", "착공"},
    {"蓋房", {}, "盖房", "Building a house", "家の建築", "집 짓기"},
    {"封頂", {}, "封顶", "Topping out", "上棟", "상량"},
    {"搬家", {}, "搬家", "Moving house", "引っ越し", "이사"},
    {"安床", {}, "安床", "Setting up a bed", "寝床を据える", "침대 들이기"},
    {"上學", {}, "上学", "Starting school", "入学", "입학"},
    {"出行・遠行", {}, "出行・远行", "Travel", "旅行・外出", "여행·외출"},
    {"開業", {}, "开业", "Opening a business", "開業", "개업"},
    {"簽約", {}, "签约", "Signing a contract", "契約", "계약"},
    {"祭祀祈福", {}, "祭祀祈福", "Offerings & prayers", "祭祀・祈願", "제사·기원"},
    {"安葬", {}, "安葬", "Burial", "埋葬", "안장"},
}};

std::size_t spanIndex(DayFinder::Span span) noexcept
{
    const auto found = std::ranges::find(DayFinder::allSpans, span);
    return static_cast<std::size_t>(found - DayFinder::allSpans.begin());
}

} // namespace

std::string_view DayFinderStrings::title() const noexcept { return finderTitleWords(m_language); }
std::string_view DayFinderStrings::intro() const noexcept { return finderIntroWords(m_language); }
std::string_view DayFinderStrings::rangeTitle() const noexcept { return finderRangeWords(m_language); }
std::string_view DayFinderStrings::activitiesTitle() const noexcept { return finderActivitiesWords(m_language); }
std::string_view DayFinderStrings::activitiesNote() const noexcept { return finderActivitiesNoteWords(m_language); }
std::string_view DayFinderStrings::betterOnly() const noexcept { return finderBetterOnlyWords(m_language); }
std::string_view DayFinderStrings::search() const noexcept { return finderSearchWords(m_language); }
std::string_view DayFinderStrings::chooseFirst() const noexcept { return finderChooseFirstWords(m_language); }
std::string_view DayFinderStrings::resultsTitle() const noexcept { return finderResultsWords(m_language); }
std::string_view DayFinderStrings::empty() const noexcept { return finderEmptyWords(m_language); }
std::string_view DayFinderStrings::addToSchedule() const noexcept { return finderAddWords(m_language); }
std::string_view DayFinderStrings::share() const noexcept { return finderShareWords(m_language); }
std::string_view DayFinderStrings::reference() const noexcept { return finderReferenceWords(m_language); }
std::string_view DayFinderStrings::shareReference() const noexcept { return finderShareReferenceWords(m_language); }
std::string_view DayFinderStrings::eventNote() const noexcept { return finderEventNoteWords(m_language); }
std::string_view DayFinderStrings::cancel() const noexcept { return finderCancelWords(m_language); }
std::string_view DayFinderStrings::today() const noexcept { return finderTodayWords(m_language); }

std::string_view DayFinderStrings::spanName(DayFinder::Span span) const noexcept
{
    return spanWords[spanIndex(span)](m_language);
}

std::string_view DayFinderStrings::activityName(DayFinder::Activity activity) const noexcept
{
    return activityWords[static_cast<std::size_t>(activity)](m_language);
}

std::string DayFinderStrings::names(const DayFinder::Activities& activities) const
{
    const std::string_view separator = m_language == Language::en || m_language == Language::ko ? ", " : "、";
    std::string joined;
    for (const DayFinder::Activity activity : DayFinder::allActivities) {
        if (!activities.contains(activity))
            continue;
        if (!joined.empty())
            joined.append(separator);
        joined.append(activityName(activity));
    }
    return joined;
}

std::string DayFinderStrings::progress(std::int64_t done, std::int64_t total) const
{
    return std::string(finderProgressWords(m_language)) + std::to_string(done) + " / " + std::to_string(total);
}

std::string DayFinderStrings::found(std::int64_t count) const
{
    const std::string n = std::to_string(count);
    switch (m_language) {
    case Language::en: return count == 1 ? std::string("1 day found") : n + " days found";
    case Language::ja: return n + "日見つかりました";
    case Language::ko: return n + "일 찾았습니다";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return "找到 " + n + " 天";
}

std::string DayFinderStrings::favourableFor(std::string_view names) const
{
    return std::string(finderFavourableWords(m_language)) + std::string(names);
}

std::string DayFinderStrings::fullDate(const CivilDate& date) const
{
    static constexpr std::array<std::string_view, 7> englishWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> englishMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<std::string_view, 7> japaneseWeekdays{"日", "月", "火", "水", "木", "金", "土"};
    static constexpr std::array<std::string_view, 7> koreanWeekdays{"일", "월", "화", "수", "목", "금", "토"};
    const auto weekday = static_cast<std::size_t>(date.weekday().value_or(0));
    const std::string year = std::to_string(date.year);
    const std::string month = std::to_string(date.month);
    const std::string day = std::to_string(date.day);
    switch (m_language) {
    case Language::en: {
        const auto monthIndex = static_cast<std::size_t>(std::clamp<std::int64_t>(date.month, 1, 12) - 1);
        return std::string(englishWeekdays[weekday]) + ", " + std::string(englishMonths[monthIndex]) + " " + day + ", " + year;
    }
    case Language::ja: return year + "年" + month + "月" + day + "日（" + std::string(japaneseWeekdays[weekday]) + "）";
    case Language::ko: return year + "년 " + month + "월 " + day + "일 (" + std::string(koreanWeekdays[weekday]) + ")";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return year + "年" + month + "月" + day + "日 " + std::string(Labels{m_language}.weekdayName(static_cast<int>(weekday)));
}

} // namespace VeltraneUI
