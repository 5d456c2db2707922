/*
 * Gives the root view its words: section names from the sections table, titles made from a date,
 * and fixed phrases written beside the function that returns them. A fixed phrase picks its
 * variant by the language passed in, and titles with numbers put their values into the {} places
 * of the chosen variant. Nothing is remembered between calls, so text already on screen changes
 * only when its owner asks again with the new language.
 */
#include "RootView/RootTexts.h"

#include "RootView/RootSections.h"

#include "CalendarGrid/DayAccessibility.h"

#include "Foundation/LocalizedText.h"

#include <cstdio>

namespace Veltrane::RootTexts {

namespace {

using VeltraneUI::Language;

using VeltraneUI::LocalizedText;

constexpr LocalizedText yearTitle{"{} 年", {}, "{} 年", "{}", "{}年", "{}년"};
// Digits as the language writes a date: English pads the month and day to two.
constexpr LocalizedText dayTitleText{"{} 年 {} 月 {} 日", {}, "{} 年 {} 月 {} 日", "{}-{}-{}", "{}年{}月{}日", "{}년 {}월 {}일"};

// The three Chinese variants share one spaced month title, so periodTitle() treats them as one
// case.
bool writesChinese(Language language) noexcept
{
    return language == Language::zhHant || language == Language::zhHK || language == Language::zhHans;
}

} // namespace

std::string_view sectionTitle(RootTab tab, Language language) noexcept
{
    return rootSection(tab).title(language);
}

std::string_view sectionSymbol(RootTab tab) noexcept
{
    return rootSection(tab).symbol;
}

// The year mode is settled first, so no language adds a month there. Month and week then go the
// same way: January 2026 gives "2026 年 1 月" in Chinese, and monthLabel() writes it for the other
// languages.
std::string periodTitle(const VeltraneUI::CivilDate& shown, CalendarViewMode mode, Language language)
{
    const std::string year = std::to_string(shown.year);
    if (mode == CalendarViewMode::year)
        return VeltraneUI::fillIn(yearTitle(language), {year});
    if (writesChinese(language))
        return year + " 年 " + std::to_string(shown.month) + " 月";
    return VeltraneUI::DayAccessibility::monthLabel(shown.year, shown.month, language);
}

std::string dayTitle(const VeltraneUI::CivilDate& day, Language language)
{
    // Only month and day go through here; the year is written in full. In English 2026, 1, 5
    // becomes "2026-01-05", in Japanese "2026年1月5日".
    const auto digits = [&](std::int64_t value) {
        if (language != Language::en)
            return std::to_string(value);
        char padded[8];
        // The remainder by 100 leaves at most two digits and a sign, so the text always fits the
        // buffer.
        std::snprintf(padded, sizeof padded, "%02d", static_cast<int>(value % 100));
        return std::string(padded);
    };
    return VeltraneUI::fillIn(dayTitleText(language), {std::to_string(day.year), digits(day.month), digits(day.day)});
}

std::string_view todayText(Language language) noexcept
{
    return LocalizedText{"今天", {}, "今天", "Today", "今日", "오늘"}(language);
}

std::string_view goToDateShort(Language language) noexcept
{
    return LocalizedText{"跳轉", {}, "跳转", "Go to date", "日付へ移動", "날짜로 이동"}(language);
}

std::string_view goToDateLong(Language language) noexcept
{
    return LocalizedText{"跳轉日期", {}, "跳转日期", "Go to date", "日付へ移動", "날짜로 이동"}(language);
}

std::string_view newEventText(Language language) noexcept
{
    return LocalizedText{"新建日程", {}, "新建日程", "New event", "新規イベント", "새 일정"}(language);
}

std::string_view changeViewText(Language language) noexcept
{
    return LocalizedText{"切換視圖", {}, "切换视图", "Change view", "表示を切り替え", "보기 전환"}(language);
}

std::string_view viewModeText(CalendarViewMode mode, Language language) noexcept
{
    switch (mode) {
    case CalendarViewMode::month: return LocalizedText{"月", {}, "月", "Month", "月", "월"}(language);
    case CalendarViewMode::week: return LocalizedText{"週", {}, "周", "Week", "週", "주"}(language);
    case CalendarViewMode::year: return LocalizedText{"年", {}, "年", "Year", "年", "연"}(language);
    }
    // Reached only by a value outside the three modes, which gets an empty text.
    return {};
}

std::string_view backText(Language language) noexcept
{
    return LocalizedText{"返回", {}, "返回", "Back", "戻る", "뒤로"}(language);
}

std::string_view comingTitle(Language language) noexcept
{
    return LocalizedText{"即將推出", {}, "即将推出", "Coming soon", "近日公開", "곧 제공"}(language);
}

std::string_view comingDetail(Language language) noexcept
{
    return LocalizedText{"這一頁會在之後的版本加入。", {}, "这一页会在之后的版本加入。",
                     "This page arrives in a later version.", "このページは今後のバージョンで追加されます。",
                     "이 페이지는 이후 버전에서 추가됩니다."}(language);
}

std::string_view okText(Language language) noexcept
{
    return LocalizedText{"好", {}, "好", "OK", "OK", "확인"}(language);
}

std::string_view citySaveFailedText(Language language) noexcept
{
    return LocalizedText{"無法儲存這個城市，請稍後再試。", {}, "无法保存这个城市，请稍后再试。",
                     "The city could not be saved. Please try again later.",
                     "都市を保存できませんでした。しばらくしてからもう一度お試しください。",
                     "도시를 저장하지 못했습니다. 잠시 후 다시 시도해 주십시오."}(language);
}

} // namespace Veltrane::RootTexts
