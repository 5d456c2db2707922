#pragma once

#include "Foundation/LocalizedText.h"

#include <array>

// The texts of the schedule screen and its event page.
namespace VeltraneUI::ScheduleScreenCopy {

inline constexpr LocalizedText scheduleTitleText{
    .zhHant = "日程", .zhHK = {}, .zhHans = "日程", .en = "Schedule", .ja = "予定", .ko = "일정"};
inline constexpr LocalizedText scheduleRemindersText{
    .zhHant = "提醒", .zhHK = {}, .zhHans = "提醒", .en = "Reminders", .ja = "リマインダー", .ko = "알림"};
inline constexpr LocalizedText scheduleSearchText{
    .zhHant = "搜尋", .zhHK = {}, .zhHans = "搜索", .en = "Search", .ja = "検索", .ko = "검색"};
inline constexpr LocalizedText scheduleNewEventText{
    .zhHant = "新建日程", .zhHK = {}, .zhHans = "新建日程", .en = "New event", .ja = "新規イベント", .ko = "새 일정"};
inline constexpr LocalizedText scheduleLearnMoreText{
    .zhHant = "了解詳情", .zhHK = {}, .zhHans = "了解详情", .en = "Learn more", .ja = "詳しく見る", .ko = "자세히 보기"};
inline constexpr LocalizedText scheduleDismissText{
    .zhHant = "關閉", .zhHK = {}, .zhHans = "关闭", .en = "Dismiss", .ja = "閉じる", .ko = "닫기"};

} // namespace VeltraneUI::ScheduleScreenCopy
