#include "CalendarGrid/JumpSheetCopy.h"

#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarFigures.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace VeltraneUI::JumpSheetCopy {

namespace {

// In `Text` order.
constexpr std::array<LocalizedText, 9> jumpSheetTexts{{
    {"跳轉到", {}, "跳转到", "Jump to", "日付へ移動", "날짜로 이동"},
    {"取消", {}, "取消", "Cancel", "キャンセル", "취소"},
    {"完成", {}, "完成", "Done", "完了", "완료"},
    {"國曆", "公曆", "公历", "Gregorian", "新暦", "양력"},
    {"農曆", {}, "农历", "Lunar", "旧暦", "음력"},
    {"閏月", {}, "闰月", "Leap month", "閏月", "윤달"},
    {"今天", {}, "今天", "Today", "今日", "오늘"},
    {"本月 1 日", {}, "本月 1 日", "1st of month", "今月1日", "이번 달 1일"},
    {"下個節氣", {}, "下个节气", "Next solar term", "次の節気", "다음 절기"},
}};

} // namespace

std::string_view text(Text which, Language language) noexcept
{
    return jumpSheetTexts[static_cast<std::size_t>(which)](language);
}

std::string lunarMonthText(std::int64_t month, Language language)
{
    if (language == Language::en)
        return "M" + std::to_string(month);
    return Labels{language}.lunarMonthName(month);
}

std::string lunarDayText(std::int64_t day, Language language)
{
    static constexpr LocalizedText label{"{}", {}, "{}", "{}", "{}日", "{}일"};
    // Japanese numerals only go to 99: the wheel's day stays inside them.
    const std::int64_t shown = language == Language::ja ? std::clamp<std::int64_t>(day, 1, 99) : day;
    return fillIn(label(language), lunarDayFigure(shown, language));
}

} // namespace VeltraneUI::JumpSheetCopy
