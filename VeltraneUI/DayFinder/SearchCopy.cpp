#include "DayFinder/SearchCopy.h"

#include "Foundation/LocalizedText.h"

#include <array>

namespace VeltraneUI::SearchCopy {

namespace {

constexpr LocalizedText searchTitleWords{"搜尋", {}, "搜索", "Search", "検索", "검색"};
constexpr LocalizedText searchPromptWords{"搜尋事件、節日、節氣、日期", {}, "搜索事件、节日、节气、日期",
                                          "Events, festivals, solar terms, dates", "イベント・祝祭日・節気・日付を検索",
                                          "일정, 명절, 절기, 날짜 검색"};
constexpr LocalizedText searchNoMatchWords{"沒有符合的結果", {}, "没有符合的结果", "No matches", "一致する結果はありません",
                                           "일치하는 결과가 없습니다"};
constexpr LocalizedText searchRangeBeforeWords{"支援範圍為 ", {}, "支持范围为 ", "Supported range is ", "対応範囲は", "지원 범위는 "};
constexpr LocalizedText searchRangeAfterWords{" 年。", {}, " 年。", ".", "年です。", "년입니다."};
constexpr LocalizedText searchCloseWords{"好", {}, "好", "OK", "OK", "확인"};

// The headings of the groups, in their order.
struct GroupWords {
    SearchModel::Group group;
    LocalizedText words;
};
constexpr std::array<GroupWords, 5> groupWords{{
    {SearchModel::Group::dateJump, {"日期跳轉", {}, "日期跳转", "Jump to date", "日付へ移動", "날짜로 이동"}},
    {SearchModel::Group::solarTerm, {"節氣", {}, "节气", "Solar terms", "二十四節気", "절기"}},
    {SearchModel::Group::festival, {"節日", {}, "节日", "Festivals", "行事・祝祭日", "명절"}},
    {SearchModel::Group::event, {"事件", {}, "事件", "Events", "イベント", "일정"}},
    {SearchModel::Group::reminder, {"提醒", {}, "提醒", "Reminders", "リマインダー", "알림"}},
}};

} // namespace

std::string_view title(Language language) noexcept { return searchTitleWords(language); }
std::string_view prompt(Language language) noexcept { return searchPromptWords(language); }
std::string_view noMatches(Language language) noexcept { return searchNoMatchWords(language); }

std::string rangeNote(Language language)
{
    return std::string(searchRangeBeforeWords(language)) + "1901\u20132100" + std::string(searchRangeAfterWords(language));
}

std::string outOfRange(std::int64_t year, Language language)
{
    return std::to_string(year) + " \u00B7 " + rangeNote(language);
}

std::string_view groupTitle(SearchModel::Group group, Language language) noexcept
{
    for (const GroupWords& row : groupWords)
        if (row.group == group)
            return row.words(language);
    return {};
}

std::string_view close(Language language) noexcept { return searchCloseWords(language); }

} // namespace VeltraneUI::SearchCopy
