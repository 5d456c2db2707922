#include "Schedule/ReminderCopy.h"

#include "Foundation/LocalizedText.h"
#include "Schedule/ReminderRule.h"

#include <algorithm>

namespace VeltraneUI {

namespace {

constexpr std::string_view separator = " \u00B7 ";
constexpr LocalizedText todayText{
    .zhHant = "就是今天", .zhHK = {}, .zhHans = "就是今天", .en = "Today", .ja = "今日", .ko = "오늘"};
// Around the day count; English counts one "day".
constexpr LocalizedText daysToGoText{
    .zhHant = "還有 {} 天", .zhHK = {}, .zhHans = "还有 {} 天", .en = "In {} days", .ja = "あと{}日", .ko = "{}일 남음"};
constexpr LocalizedText oneDayToGoText{
    .zhHant = "還有 {} 天", .zhHK = {}, .zhHans = "还有 {} 天", .en = "In {} day", .ja = "あと{}日", .ko = "{}일 남음"};

} // namespace

std::string_view ReminderCopy::today(Language language) noexcept
{
    return todayText(language);
}

std::string ReminderCopy::daysToGo(std::int64_t days, Language language)
{
    return fillIn((days == 1 ? oneDayToGoText : daysToGoText)(language), std::to_string(days));
}

std::string ReminderCopy::notificationBody(std::int64_t leadDays, const CivilDate& target, Language language)
{
    const std::int64_t lead = std::clamp<std::int64_t>(leadDays, 0, ReminderRule::maxLeadDays);
    const std::string count = lead == 0 ? std::string(today(language)) : daysToGo(lead, language);
    return count + std::string(separator) + target.description();
}

} // namespace VeltraneUI
