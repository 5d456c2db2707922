#include "RootView/RootTexts.h"

#include "RootView/RootSections.h"

#include "CalendarGrid/DayAccessibility.h"

#include <cstdio>

namespace Veltrane::RootTexts {

namespace {

using VeltraneUI::Language;

// One text per language, Traditional Chinese serving Hong Kong too.
struct RootWords {
    std::string_view zhHant, zhHans, en, ja, ko;

    [[nodiscard]] constexpr std::string_view in(Language language) const noexcept
    {
        switch (language) {
        case Language::zhHant:
        case Language::zhHK: return zhHant;
        case Language::zhHans: return zhHans;
        case Language::en: return en;
        case Language::ja: return ja;
        case Language::ko: return ko;
        }
        return en;
    }
};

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

std::string periodTitle(const VeltraneUI::CivilDate& shown, CalendarViewMode mode, Language language)
{
    const std::string year = std::to_string(shown.year);
    if (mode == CalendarViewMode::year) {
        switch (language) {
        case Language::en: return year;
        case Language::ja: return year + "年";
        case Language::ko: return year + "년";
        case Language::zhHant:
        case Language::zhHK:
        case Language::zhHans: return year + " 年";
        }
    }
    if (writesChinese(language))
        return year + " 年 " + std::to_string(shown.month) + " 月";
    return VeltraneUI::DayAccessibility::monthLabel(shown.year, shown.month, language);
}

std::string dayTitle(const VeltraneUI::CivilDate& day, Language language)
{
    const std::string year = std::to_string(day.year);
    const std::string month = std::to_string(day.month);
    const std::string date = std::to_string(day.day);
    switch (language) {
    case Language::en: {
        char padded[16];
        std::snprintf(padded, sizeof padded, "-%02d-%02d", static_cast<int>(day.month % 100), static_cast<int>(day.day % 100));
        return year + padded;
    }
    case Language::ja: return year + "年" + month + "月" + date + "日";
    case Language::ko: return year + "년 " + month + "월 " + date + "일";
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: return year + " 年 " + month + " 月 " + date + " 日";
    }
    return year;
}

std::string_view todayText(Language language) noexcept
{
    return RootWords{"今天", "今天", "Today", "今日", "오늘"}.in(language);
}

std::string_view goToDateShort(Language language) noexcept
{
    return RootWords{"跳轉", "跳转", "Go to date", "日付へ移動", "날짜로 이동"}.in(language);
}

std::string_view goToDateLong(Language language) noexcept
{
    return RootWords{"跳轉日期", "跳转日期", "Go to date", "日付へ移動", "날짜로 이동"}.in(language);
}

std::string_view newEventText(Language language) noexcept
{
    return RootWords{"新建日程", "新建日程", "New event", "新規イベント", "새 일정"}.in(language);
}

std::string_view changeViewText(Language language) noexcept
{
    return RootWords{"切換視圖", "切换视图", "Change view", "表示を切り替え", "보기 전환"}.in(language);
}

std::string_view viewModeText(CalendarViewMode mode, Language language) noexcept
{
    switch (mode) {
    case CalendarViewMode::month: return RootWords{"月", "月", "Month", "月", "월"}.in(language);
    case CalendarViewMode::week: return RootWords{"週", "周", "Week", "週", "주"}.in(language);
    case CalendarViewMode::year: return RootWords{"年", "年", "Year", "年", "연"}.in(language);
    }
    return {};
}

std::string_view backText(Language language) noexcept
{
    return RootWords{"返回", "返回", "Back", "戻る", "뒤로"}.in(language);
}

std::string_view comingTitle(Language language) noexcept
{
    return RootWords{"即將推出", "即将推出", "Coming soon", "近日公開", "곧 제공"}.in(language);
}

std::string_view comingDetail(Language language) noexcept
{
    return RootWords{"這一頁會在之後的版本加入。", "这一页会在之后的版本加入。",
                     "This page arrives in a later version.", "このページは今後のバージョンで追加されます。",
                     "이 페이지는 이후 버전에서 추가됩니다."}
        .in(language);
}

std::string_view okText(Language language) noexcept
{
    return RootWords{"好", "好", "OK", "OK", "확인"}.in(language);
}

std::string_view citySaveFailedText(Language language) noexcept
{
    return RootWords{"無法儲存這個城市，請稍後再試。", "无法保存这个城市，请稍后再试。",
                     "The city could not be saved. Please try again later.",
                     "都市を保存できませんでした。しばらくしてからもう一度お試しください。",
                     "도시를 저장하지 못했습니다. 잠시 후 다시 시도해 주십시오."}
        .in(language);
}

} // namespace Veltrane::RootTexts
