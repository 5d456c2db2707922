#include "Editing/ScheduleListCopy.h"

#include "Editing/ReminderFormCopy.h"
#include "Foundation/ClockText.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarFigures.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/MonthDayText.h"
#include "Foundation/NumberedFillIn.h"
#include "Foundation/TextReflow.h"

#include <CalendarCore/SexagenaryCycle.h>

#include <array>

namespace VeltraneUI {

namespace {

constexpr LocalizedText allDayWord{
    .zhHant = "全天", .zhHK = {}, .zhHans = "全天", .en = "All day", .ja = "終日", .ko = "종일"};
constexpr LocalizedText systemCalendarBadge{
    .zhHant = "來自系統日曆 \u00B7 唯讀", .zhHK = {}, .zhHans = "来自系统日历 \u00B7 只读",
    .en = "From the system calendar \u00B7 read-only", .ja = "システムカレンダーから \u00B7 読み取り専用",
    .ko = "시스템 캘린더에서 가져옴 \u00B7 읽기 전용"};
constexpr LocalizedText systemCalendarListBadge{.zhHant = "系統日曆", .zhHK = {}, .zhHans = "系统日历",
                                                .en = "System Calendar", .ja = "システムカレンダー",
                                                .ko = "시스템 캘린더"};

constexpr LocalizedText eventGoneText{
    .zhHant = "這個日程已不存在", .zhHK = {}, .zhHans = "这个日程已不存在", .en = "This event no longer exists",
    .ja = "このイベントはもう存在しません", .ko = "이 일정은 더 이상 존재하지 않습니다"};
constexpr LocalizedText savedEventButSilentText{
    .zhHant = "日程已儲存。系統通知目前關閉，這條提醒不會響。", .zhHK = {},
    .zhHans = "日程已储存。系统通知目前关闭，这条提醒不会响。",
    .en = "Event saved. Notifications are off, so its alert will not ring.",
    .ja = "イベントを保存しました。システムの通知がオフのため、この通知は鳴りません。",
    .ko = "일정을 저장했습니다. 시스템 알림이 꺼져 있어 이 알림은 울리지 않습니다."};
constexpr LocalizedText savedWithoutServiceText{
    .zhHant = "已儲存。目前沒有正在執行的通知服務，通知服務啟動後才會提醒。", .zhHK = {},
    .zhHans = "已保存。目前没有正在运行的通知服务，通知服务启动后才会提醒。",
    .en = "Saved. No notification service is running, so alerts show once one starts.",
    .ja = "保存しました。通知サービスが動いていないため、サービスが起動してから通知します。",
    .ko = "저장했습니다. 실행 중인 알림 서비스가 없어, 서비스가 시작되면 알림을 보냅니다."};
constexpr LocalizedText moreDetailsText{
    .zhHant = "地點 / 網址 / 標籤", .zhHK = {}, .zhHans = "地点 / 网址 / 标签",
    .en = "Location \u00B7 URL \u00B7 Tags", .ja = "場所 / URL / タグ", .ko = "위치 / URL / 태그"};
constexpr LocalizedText discardText{.zhHant = "放棄修改？", .zhHK = {}, .zhHans = "放弃修改？", .en = "Discard changes?",
                                    .ja = "変更を破棄しますか？", .ko = "변경 사항을 버리시겠습니까?"};
constexpr LocalizedText saveFailedText{
    .zhHant = "暫時存不進去，請再試一次。", .zhHK = {}, .zhHans = "暂时存不进去，请再试一次。",
    .en = "Could not save just now. Please try again.", .ja = "保存できませんでした。もう一度お試しください。",
    .ko = "지금은 저장할 수 없습니다. 다시 시도해 주십시오."};
constexpr LocalizedText customRepeatText{
    .zhHant = "「自訂」重複尚未提供設定，這個日程目前只在起始日出現一次。", .zhHK = {},
    .zhHans = "「自定义」重复尚未提供设置，这个日程目前只在起始日出现一次。",
    .en = "Custom repeat has no settings yet, so this event appears only on its start date.",
    .ja = "「カスタム」の繰り返しはまだ設定できないため、このイベントは現在、開始日に1回だけ表示されます。",
    .ko = "'사용자 지정' 반복은 아직 설정할 수 없어 이 일정은 현재 시작일에 한 번만 표시됩니다."};
constexpr LocalizedText lunarRepeatText{
    .zhHant = "需要農曆每年重複？前往提醒", .zhHK = {}, .zhHans = "需要农历每年重复？前往提醒",
    .en = "Need a yearly lunar repeat? Use Reminders", .ja = "旧暦で毎年繰り返す場合はリマインダーへ",
    .ko = "음력 매년 반복은 알림에서 설정"};
constexpr LocalizedText readOnlyText{
    .zhHant = "系統日曆事件為唯讀，可在系統日曆 App 中修改。", .zhHK = {},
    .zhHans = "系统日历事件为只读，可在系统日历 App 中修改。",
    .en = "Events from the system calendar are read-only. Edit them in the Calendar app.",
    .ja = "システムカレンダーのイベントは読み取り専用です。カレンダーアプリで編集できます。",
    .ko = "시스템 캘린더의 일정은 읽기 전용입니다. 캘린더 앱에서 수정할 수 있습니다."};
constexpr LocalizedText chooseCalendarsText{
    .zhHant = "選擇要顯示的系統日曆", .zhHK = {}, .zhHans = "选择要显示的系统日历", .en = "Choose calendars to show",
    .ja = "表示するシステムカレンダーを選択", .ko = "표시할 시스템 캘린더 선택"};
constexpr LocalizedText importCardWords{
    .zhHant = "可導入系統日曆 \u00B7 唯讀不寫入", .zhHK = {}, .zhHans = "可导入系统日历 \u00B7 只读不写入",
    .en = "You can show your system calendar here \u00B7 read-only",
    .ja = "システムカレンダーを読み込めます \u00B7 読み取り専用で書き込みません",
    .ko = "시스템 캘린더를 가져올 수 있습니다 \u00B7 읽기 전용이며 쓰지 않습니다"};
constexpr LocalizedText emptyScheduleTitleText{
    .zhHant = "還沒有任何日程", .zhHK = {}, .zhHans = "还没有任何日程", .en = "Nothing scheduled yet",
    .ja = "予定はまだありません", .ko = "아직 일정이 없습니다"};
constexpr LocalizedText emptyScheduleMessageText{
    .zhHant = "這裡同時放你自己建立的日程與農曆提醒。從下方新建一條開始。", .zhHK = {},
    .zhHans = "这里同时放你自己建立的日程与农历提醒。从下方新建一条开始。",
    .en = "This is where your own events and your lunar reminders live together.\nCreate one below to get started.",
    .ja = "ここには、自分で作成したイベントと旧暦のリマインダーがまとめて表示されます。下から1件作成して始めてください。",
    .ko = "직접 만든 일정과 음력 알림이 이곳에 함께 표시됩니다.\n아래에서 새로 만들어 시작하십시오."};
constexpr LocalizedText emptyFilterText{
    .zhHant = "此分類暫無內容", .zhHK = {}, .zhHans = "此分类暂无内容", .en = "Nothing in this category",
    .ja = "このカテゴリには項目がありません", .ko = "이 분류에 항목이 없습니다"};
constexpr LocalizedText deleteThisOnlyText{.zhHant = "只刪這一次", .zhHK = {}, .zhHans = "只删这一次",
                                           .en = "Delete this event only", .ja = "このイベントのみ削除",
                                           .ko = "이 일정만 삭제"};
constexpr LocalizedText deleteThisAndFutureText{
    .zhHant = "刪除這次及以後", .zhHK = {}, .zhHans = "删除这次及以后", .en = "Delete this and all future events",
    .ja = "これ以降をすべて削除", .ko = "이 일정 및 이후 모두 삭제"};
constexpr LocalizedText deleteAllInSeriesText{
    .zhHant = "刪除所有日期", .zhHK = {}, .zhHans = "删除所有日期", .en = "Delete all events in the series",
    .ja = "すべての日付を削除", .ko = "모든 날짜 삭제"};
constexpr LocalizedText occurrenceLead{.zhHant = "這一次：", .zhHK = {}, .zhHans = "这一次：",
                                       .en = "This occurrence: ", .ja = "この回：", .ko = "이번 회차: "};

// Delete confirmation of a whole event, by `Repetition`.
constexpr std::array<LocalizedText, 2> deleteEventMessages{{
    {.zhHant = "此日程與其提醒將被移除，且無法復原。", .zhHK = {}, .zhHans = "此日程与其提醒将被移除，且无法复原。",
     .en = "This event and its alerts will be removed. This cannot be undone.",
     .ja = "このイベントとその通知が削除されます。この操作は取り消せません。",
     .ko = "이 일정과 그 알림이 삭제되며 되돌릴 수 없습니다."},
    {.zhHant = "這是重複日程，所有日期與其提醒都會一併移除，且無法復原。", .zhHK = {},
     .zhHans = "这是重复日程，所有日期与其提醒都会一并移除，且无法复原。",
     .en = "This is a repeating event. Every occurrence and its alerts will be removed. This cannot be undone.",
     .ja = "これは繰り返しのイベントです。すべての日付とその通知がまとめて削除されます。この操作は取り消せません。",
     .ko = "반복 일정입니다. 모든 날짜와 그 알림이 함께 삭제되며 되돌릴 수 없습니다."},
}};

// In `EventItem::Category` order: daily, personal, work, meeting, other.
constexpr std::array<LocalizedText, 5> categoryNames{{
    {.zhHant = "日常", .zhHK = {}, .zhHans = "日常", .en = "Daily life", .ja = "日常", .ko = "일상"},
    {.zhHant = "個人", .zhHK = {}, .zhHans = "个人", .en = "Personal", .ja = "個人", .ko = "개인"},
    {.zhHant = "工作", .zhHK = {}, .zhHans = "工作", .en = "Work", .ja = "仕事", .ko = "업무"},
    {.zhHant = "會議", .zhHK = {}, .zhHans = "会议", .en = "Meeting", .ja = "会議", .ko = "회의"},
    {.zhHant = "其他", .zhHK = {}, .zhHans = "其他", .en = "Other", .ja = "その他", .ko = "기타"},
}};

// In `EventItem::Recurrence` order: none, daily, weekly, monthly, yearly, custom. Japanese writes 毎,
// Chinese 每.
constexpr std::array<LocalizedText, 6> repeatNames{{
    {.zhHant = "不重複", .zhHK = {}, .zhHans = "不重复", .en = "Never", .ja = "しない", .ko = "안 함"},
    {.zhHant = "每日", .zhHK = {}, .zhHans = "每日", .en = "Daily", .ja = "毎日", .ko = "매일"},
    {.zhHant = "每週", .zhHK = {}, .zhHans = "每周", .en = "Weekly", .ja = "毎週", .ko = "매주"},
    {.zhHant = "每月", .zhHK = {}, .zhHans = "每月", .en = "Monthly", .ja = "毎月", .ko = "매월"},
    {.zhHant = "每年", .zhHK = {}, .zhHans = "每年", .en = "Yearly", .ja = "毎年", .ko = "매년"},
    {.zhHant = "自訂", .zhHK = {}, .zhHans = "自定义", .en = "Custom", .ja = "カスタム", .ko = "사용자 지정"},
}};

// In `ScheduleListModel::Filter` order: all, events, reminders.
constexpr std::array<LocalizedText, 3> filterNames{{
    {.zhHant = "全部", .zhHK = {}, .zhHans = "全部", .en = "All", .ja = "すべて", .ko = "전체"},
    {.zhHant = "事件", .zhHK = {}, .zhHans = "事件", .en = "Events", .ja = "イベント", .ko = "일정"},
    {.zhHant = "提醒", .zhHK = {}, .zhHans = "提醒", .en = "Reminders", .ja = "リマインダー", .ko = "알림"},
}};

static_assert(categoryNames.size() == CalendarCore::EnumTraits<EventItem::Category>::allCases.size());
static_assert(repeatNames.size() == CalendarCore::EnumTraits<EventItem::Recurrence>::allCases.size());
static_assert(filterNames.size() == CalendarCore::EnumTraits<ScheduleListModel::Filter>::allCases.size());

// The row of an enum's value in a table kept in the enum's declared order.
template <typename E, std::size_t N>
constexpr std::string_view namedIn(const std::array<LocalizedText, N>& table, E value, Language language) noexcept
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? table[index](language) : table.back()(language);
}

// The full padded date in English, which shows no day without its year.
std::string monthAndDay(const CivilDate& day, Language language)
{
    return eastAsianMonthDay(day.month, day.day, language).value_or(day.description());
}

// English writes the whole padded date instead and never asks for the two below.
std::string yearPrefix(std::int64_t year, Language language)
{
    static constexpr LocalizedText prefix{"{} 年 ", {}, "{} 年 ", "{} ", "{}年", "{}년 "};
    return fillIn(prefix(language), std::to_string(year));
}

std::string lunarDaySuffix(std::int64_t lunarDay, Language language)
{
    static constexpr LocalizedText suffix{" \u00B7 {}", {}, " \u00B7 {}", " \u00B7 lunar day {}", " \u00B7 旧暦{}日",
                                          " \u00B7 음력 {}일"};
    return fillIn(suffix(language), lunarDayFigure(lunarDay, language));
}

} // namespace

std::string_view ScheduleCopy::allDay(Language language) noexcept
{
    return allDayWord(language);
}

std::string_view ScheduleCopy::systemSourceBadge(Language language) noexcept
{
    return systemCalendarBadge(language);
}

std::string_view ScheduleCopy::systemListBadge(Language language) noexcept
{
    return systemCalendarListBadge(language);
}

std::string ScheduleCopy::timeRange(const EventItem& event, Language language)
{
    if (event.isAllDay)
        return std::string(allDay(language));
    return clockText(event.startMinutes, language) + " \u2013 " + clockText(event.endMinutes, language);
}

std::string ScheduleCopy::reminderDate(std::optional<CivilDate> next, Language language)
{
    return next ? monthAndDay(*next, language) : std::string();
}

std::string ScheduleCopy::sectionHeader(const CivilDate& day, LunarLookup& lookup, const CivilDate& today,
                                        Language language)
{
    if (language == Language::en)
        return day.description();
    std::string header = day.year == today.year ? std::string() : yearPrefix(day.year, language);
    header += monthAndDay(day, language);
    if (const auto lunar = lookup.lunarEquivalent(day))
        header += lunarDaySuffix(lunar->day, language);
    return header;
}

std::optional<std::string> ScheduleCopy::lunarDateLine(const CivilDate& day, LunarLookup& lookup, Language language)
{
    // The lunar table reads days leniently (February 30 as March 2); a day that does not exist has
    // no lunar date to show.
    if (!day.ok())
        return std::nullopt;
    const CalendarCore::LunarCalendar* table = lookup.calendar(day.year);
    const auto lunar = table ? table->lunarDate(day.month, day.day) : std::nullopt;
    const auto dayNumber = day.dayNumber();
    if (!lunar || !dayNumber)
        return std::nullopt;
    // The reminder texts already word a lunar month and day; a rule holding just those borrows them.
    ReminderRule asRule;
    asRule.lunarMonth = lunar->month;
    asRule.lunarDay = lunar->day;
    asRule.isLeapMonth = lunar->isLeap;
    // {1} the lunar month and day in words, {2} the day's stem and branch, {3} and {4} the lunar month
    // and day in digits.
    static constexpr LocalizedText line{"{1} \u00B7 {2}日", {}, "{1} \u00B7 {2}日", "Lunar {3}/{4} \u00B7 {2}",
                                        "{1} \u00B7 {2}日", "{1} \u00B7 {2}일"};
    return fillInNumbered(line(language),
                          {ReminderCopy::lunarPhrase(asRule, language).value_or(std::string()),
                           ReminderCopy::dayCycleName(CalendarCore::SexagenaryCycle::dayName(*dayNumber), language),
                           std::to_string(lunar->month), std::to_string(lunar->day)});
}

std::string ScheduleCopy::eventDateLine(const CivilDate& day, Language language)
{
    if (language == Language::en)
        return day.description();
    return yearPrefix(day.year, language) + monthAndDay(day, language);
}

std::string ScheduleCopy::occurrenceLine(const CivilDate& occurrence, Language language)
{
    return std::string(occurrenceLead(language)) + eventDateLine(occurrence, language);
}

std::string ScheduleCopy::repeatingDeletePrompt(const CivilDate& occurrence, Language language)
{
    static constexpr LocalizedText repeatingPrompt{
        "這是重複日程。要刪除 {} 這一次，還是連同之後的、或是全部？刪除後無法復原。", {},
        "这是重复日程。要删除 {} 这一次，还是连同之后的、或是全部？删除后无法复原。",
        "This is a repeating event. Delete only {}, this and all later ones, or the whole series? This cannot be "
        "undone.",
        "これは繰り返しのイベントです。{} の分だけ、これ以降すべて、または全体のどれを削除しますか？元に戻せません。",
        "반복 일정입니다. {} 일정만, 이후 모두, 또는 전체 중 무엇을 삭제할까요? 되돌릴 수 없습니다."};
    return fillIn(repeatingPrompt(language), occurrence.description());
}

std::string_view ScheduleCopy::deleteEventMessage(Repetition repetition, Language language) noexcept
{
    return namedIn(deleteEventMessages, repetition, language);
}

std::string_view ScheduleCopy::categoryName(EventItem::Category category, Language language) noexcept
{
    return namedIn(categoryNames, category, language);
}

std::string_view ScheduleCopy::repeatName(EventItem::Recurrence recurrence, Language language) noexcept
{
    return namedIn(repeatNames, recurrence, language);
}

std::string_view ScheduleCopy::filterName(ScheduleListModel::Filter filter, Language language) noexcept
{
    return namedIn(filterNames, filter, language);
}

std::string ScheduleCopy::emptyScheduleMessage(Language language)
{
    return reflowed(emptyScheduleMessageText(language));
}

std::string_view ScheduleCopy::eventGone(Language language) noexcept { return eventGoneText(language); }
std::string_view ScheduleCopy::savedEventButSilent(Language language) noexcept { return savedEventButSilentText(language); }
std::string_view ScheduleCopy::savedWithoutNotificationService(Language language) noexcept
{
    return savedWithoutServiceText(language);
}
std::string_view ScheduleCopy::moreDetailsTitle(Language language) noexcept { return moreDetailsText(language); }
std::string_view ScheduleCopy::discardTitle(Language language) noexcept { return discardText(language); }
std::string_view ScheduleCopy::saveFailed(Language language) noexcept { return saveFailedText(language); }
std::string_view ScheduleCopy::customRepeatNote(Language language) noexcept { return customRepeatText(language); }
std::string_view ScheduleCopy::lunarRepeatHint(Language language) noexcept { return lunarRepeatText(language); }
std::string_view ScheduleCopy::readOnlyNotice(Language language) noexcept { return readOnlyText(language); }
std::string_view ScheduleCopy::chooseCalendars(Language language) noexcept { return chooseCalendarsText(language); }
std::string_view ScheduleCopy::importCardText(Language language) noexcept { return importCardWords(language); }
std::string_view ScheduleCopy::emptyScheduleTitle(Language language) noexcept { return emptyScheduleTitleText(language); }
std::string_view ScheduleCopy::emptyFilterMessage(Language language) noexcept { return emptyFilterText(language); }
std::string_view ScheduleCopy::deleteThisOnly(Language language) noexcept { return deleteThisOnlyText(language); }
std::string_view ScheduleCopy::deleteThisAndFuture(Language language) noexcept { return deleteThisAndFutureText(language); }
std::string_view ScheduleCopy::deleteAllInSeries(Language language) noexcept { return deleteAllInSeriesText(language); }

} // namespace VeltraneUI
