#include "Editing/ReminderScreenCopy.h"

#include "Editing/EventDetailModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

namespace {

// Columns: zh-Hant, zh-HK (empty: as zh-Hant), zh-Hans, en, ja, ko.
constexpr LocalizedText screenNewReminderText{"新建提醒", {}, "新建提醒", "New reminder", "新規リマインダー", "새 알림"};
constexpr LocalizedText screenEditReminderText{"編輯提醒", {}, "编辑提醒", "Edit reminder", "リマインダーを編集", "알림 편집"};
constexpr LocalizedText screenKindWord{"類型", {}, "类型", "Type", "種類", "유형"};
constexpr LocalizedText screenLeadWord{"提前量", {}, "提前量", "Advance notice", "事前通知", "사전 알림"};
constexpr LocalizedText screenEnabledText{"啟用", {}, "启用", "On", "オン", "켜기"};
constexpr LocalizedText screenTitleText{"標題", {}, "标题", "Title", "タイトル", "제목"};
constexpr LocalizedText screenCustomText{"自訂", {}, "自定义", "Custom", "カスタム", "사용자 지정"};
constexpr LocalizedText screenNotificationTimeText{"通知時間", {}, "通知时间", "Notification time", "通知時刻", "알림 시간"};
constexpr LocalizedText screenSaveText{"儲存", {}, "储存", "Save", "保存", "저장"};

constexpr LocalizedText screenCalendarText{"曆法", {}, "历法", "Calendar", "暦法", "역법"};
constexpr LocalizedText screenLunarText{"農曆", {}, "农历", "Lunar", "旧暦", "음력"};
constexpr LocalizedText screenGregorianText{"國曆", "公曆", "公历", "Gregorian", "新暦", "양력"};
constexpr LocalizedText screenDateText{"日期", {}, "日期", "Date", "日付", "날짜"};
constexpr LocalizedText screenTargetDateText{"目標日", {}, "目标日", "Target date", "目標日", "목표일"};
constexpr LocalizedText screenLunarDateText{"農曆日期", {}, "农历日期", "Lunar date", "旧暦の日付", "음력 날짜"};
constexpr LocalizedText screenEveryYearText{"每年", {}, "每年", "Every year", "毎年", "매년"};
constexpr LocalizedText screenLeapMonthText{"閏月", {}, "闰月", "Leap month", "閏月", "윤달"};
constexpr LocalizedText screenUpcomingText{"未來落點", {}, "未来落点", "Upcoming dates", "今後の日付", "다가오는 날짜"};
constexpr LocalizedText screenNormalMonthText{"非閏月", {}, "非闰月", "normal month", "通常の月", "평달"};
constexpr LocalizedText screenLastDayText{"廿九", {}, "廿九", "last day", "二十九日", "29일"};

constexpr LocalizedText screenListTitleText{"提醒", {}, "提醒", "Reminders", "リマインダー", "알림"};
constexpr LocalizedText screenLunarGroupText{"農曆循環", {}, "农历循环", "Lunar recurring", "旧暦の繰り返し", "음력 반복"};
constexpr LocalizedText screenPausedText{"已暫停", {}, "已暂停", "Paused", "一時停止中", "일시 중지됨"};
constexpr LocalizedText screenNotificationsOffText{"通知已關閉", {}, "通知已关闭", "Notifications off", "通知オフ", "알림 꺼짐"};
constexpr LocalizedText screenOpenSettingsText{"前往系統設定", {}, "前往系统设置", "Open Settings", "設定を開く", "설정 열기"};
constexpr LocalizedText screenAddReminderText{"新增提醒", {}, "新增提醒", "New reminder", "新規リマインダー", "새 알림"};

constexpr std::string_view screenDetailSeparator = " \u00B7 ";

std::optional<std::string_view> screenChineseOnly(const LocalizedText& text, Language language)
{
    return ReminderScreenCopy::usesSegmentedChoices(language) ? std::optional(text(language)) : std::nullopt;
}

std::optional<std::string_view> screenOutsideChinese(const LocalizedText& text, Language language)
{
    return ReminderScreenCopy::usesSegmentedChoices(language) ? std::nullopt : std::optional(text(language));
}

} // namespace

bool ReminderScreenCopy::usesSegmentedChoices(Language language) noexcept
{
    return language == Language::zhHant || language == Language::zhHK || language == Language::zhHans;
}

std::string_view ReminderScreenCopy::newReminderTitle(Language language) noexcept { return screenNewReminderText(language); }
std::string_view ReminderScreenCopy::editReminderTitle(Language language) noexcept { return screenEditReminderText(language); }
std::optional<std::string_view> ReminderScreenCopy::kindHeader(Language language) noexcept
{
    return screenChineseOnly(screenKindWord, language);
}
std::optional<std::string_view> ReminderScreenCopy::kindMenuLabel(Language language) noexcept
{
    return screenOutsideChinese(screenKindWord, language);
}
std::optional<std::string_view> ReminderScreenCopy::leadHeader(Language language) noexcept
{
    return screenChineseOnly(screenLeadWord, language);
}
std::optional<std::string_view> ReminderScreenCopy::leadMenuLabel(Language language) noexcept
{
    return screenOutsideChinese(screenLeadWord, language);
}
std::string_view ReminderScreenCopy::enabledSwitch(Language language) noexcept { return screenEnabledText(language); }
std::string_view ReminderScreenCopy::titleHeader(Language language) noexcept { return screenTitleText(language); }
std::string_view ReminderScreenCopy::customLead(Language language) noexcept { return screenCustomText(language); }
std::string_view ReminderScreenCopy::notificationTime(Language language) noexcept
{
    return screenNotificationTimeText(language);
}
std::string_view ReminderScreenCopy::cancel(Language language) noexcept { return EventDetailModel::cancelButton(language); }
std::string_view ReminderScreenCopy::save(Language language) noexcept { return screenSaveText(language); }

std::string_view ReminderScreenCopy::calendarHeader(Language language) noexcept { return screenCalendarText(language); }
std::string_view ReminderScreenCopy::lunarChoice(Language language) noexcept { return screenLunarText(language); }
std::string_view ReminderScreenCopy::gregorianChoice(Language language) noexcept { return screenGregorianText(language); }
std::string_view ReminderScreenCopy::dateHeader(Language language) noexcept { return screenDateText(language); }
std::string_view ReminderScreenCopy::targetDateHeader(Language language) noexcept { return screenTargetDateText(language); }
std::string_view ReminderScreenCopy::lunarDateHeader(Language language) noexcept { return screenLunarDateText(language); }
std::string_view ReminderScreenCopy::everyYear(Language language) noexcept { return screenEveryYearText(language); }
std::string_view ReminderScreenCopy::leapMonthSwitch(Language language) noexcept { return screenLeapMonthText(language); }
std::string_view ReminderScreenCopy::upcomingDates(Language language) noexcept { return screenUpcomingText(language); }
std::string_view ReminderScreenCopy::normalMonthNote(Language language) noexcept { return screenNormalMonthText(language); }
std::string_view ReminderScreenCopy::lastDayNote(Language language) noexcept { return screenLastDayText(language); }

std::string_view ReminderScreenCopy::listTitle(Language language) noexcept { return screenListTitleText(language); }
std::string_view ReminderScreenCopy::lunarGroupTitle(Language language) noexcept { return screenLunarGroupText(language); }
std::string_view ReminderScreenCopy::paused(Language language) noexcept { return screenPausedText(language); }
std::string_view ReminderScreenCopy::notificationsOff(Language language) noexcept
{
    return screenNotificationsOffText(language);
}
std::string_view ReminderScreenCopy::openSettings(Language language) noexcept { return screenOpenSettingsText(language); }
std::string_view ReminderScreenCopy::deleteAction(Language language) noexcept { return EventDetailModel::deleteButton(language); }
std::string_view ReminderScreenCopy::addReminder(Language language) noexcept { return screenAddReminderText(language); }

std::string ReminderScreenCopy::rowDetail(const ReminderListModel::Row& row, Language language)
{
    const std::optional<std::string>& phrase = row.lunarPhrase ? row.lunarPhrase : row.gregorianPhrase;
    std::string detail;
    if (row.isPaused)
        detail = paused(language);
    else if (row.exhaustedNote)
        detail = *row.exhaustedNote;
    else
        detail = ReminderCopy::nextLine(row.next, row.leadDays, language);
    if (!phrase || phrase->empty())
        return detail;
    if (detail.empty())
        return *phrase;
    return *phrase + std::string(screenDetailSeparator) + detail;
}

std::string ReminderScreenCopy::rowDetailAccessibleText(const ReminderListModel::Row& row, Language language)
{
    std::string text = rowDetail(row, language);
    if (row.isSilent)
        text += ", " + std::string(notificationsOff(language));
    return text;
}

} // namespace VeltraneUI
