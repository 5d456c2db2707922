#include "WidgetShared/WidgetStrings.h"

#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

namespace {

// Columns in Language order: zhHant, zhHK (empty: as zhHant), zhHans, en, ja, ko.
constexpr LocalizedText widgetYi{"宜", "", "宜", "Do", "宜", "의"};
constexpr LocalizedText widgetJi{"忌", "", "忌", "Avoid", "忌", "기"};
constexpr LocalizedText widgetNoEvents{"接下來沒有日程", "", "接下来没有日程", "Nothing coming up", "予定はありません",
                                       "예정된 일정 없음"};
constexpr LocalizedText widgetOutOfRange{"超出支援範圍", "", "超出支持范围", "Out of range", "対応範囲外", "지원 범위 밖"};
constexpr LocalizedText widgetCalendarName{"今日曆", "", "今日历", "Today", "今日の暦", "오늘의 달력"};
constexpr LocalizedText widgetCalendarDescription{
    "農曆、宜忌、節氣與倒數。", "", "农历、宜忌、节气与倒数。",
    "Lunar date, almanac notes, solar terms and countdowns.", "旧暦、宜忌、二十四節気とカウントダウン。",
    "음력, 의기, 절기와 디데이."};
constexpr LocalizedText widgetLockName{"農曆與節氣", "", "农历与节气", "Lunar date & terms", "旧暦と節気", "음력과 절기"};
constexpr LocalizedText widgetLockDescription{
    "在鎖定畫面看農曆、宜忌與下一個節氣。", "", "在锁定屏幕看农历、宜忌与下一个节气。",
    "See the lunar date, almanac notes and the next solar term on the Lock Screen.",
    "ロック画面で旧暦、宜忌、次の節気を確認できます。", "잠금 화면에서 음력, 의기, 다음 절기를 확인합니다."};
constexpr LocalizedText widgetToday{"今天", "", "今天", "Today", "今日", "오늘"};
constexpr LocalizedText widgetTomorrow{"明天", "", "明天", "Tomorrow", "明日", "내일"};
constexpr LocalizedText widgetAllDay{"全天", "", "全天", "All day", "終日", "종일"};
constexpr LocalizedText widgetOpenApp{"打開 Veltrane", "", "打开 Veltrane", "Open Veltrane", "Veltrane を開く",
                                      "Veltrane 열기"};
constexpr LocalizedText widgetSizeMenu{"大小", "", "大小", "Size", "サイズ", "크기"};
constexpr LocalizedText widgetSmall{"小", "", "小", "Small", "小", "작게"};
constexpr LocalizedText widgetMedium{"中", "", "中", "Medium", "中", "중간"};
constexpr LocalizedText widgetLarge{"大", "", "大", "Large", "大", "크게"};
constexpr LocalizedText widgetStartAtLogin{"登入時顯示", "", "登录时显示", "Show at Login", "ログイン時に表示",
                                           "로그인할 때 표시"};
constexpr LocalizedText widgetClose{"關閉小工具", "", "关闭小组件", "Close Widget", "ウィジェットを閉じる",
                                    "위젯 닫기"};
constexpr LocalizedText widgetAppMissing{"無法打開 Veltrane。", "", "无法打开 Veltrane。",
                                         "Veltrane could not be opened.", "Veltrane を開けませんでした。",
                                         "Veltrane을 열 수 없습니다."};

} // namespace

std::string_view WidgetStrings::yi() const noexcept { return widgetYi(language); }
std::string_view WidgetStrings::ji() const noexcept { return widgetJi(language); }
std::string_view WidgetStrings::noEvents() const noexcept { return widgetNoEvents(language); }
std::string_view WidgetStrings::outOfRange() const noexcept { return widgetOutOfRange(language); }
std::string_view WidgetStrings::calendarName() const noexcept { return widgetCalendarName(language); }
std::string_view WidgetStrings::calendarDescription() const noexcept { return widgetCalendarDescription(language); }
std::string_view WidgetStrings::lockName() const noexcept { return widgetLockName(language); }
std::string_view WidgetStrings::lockDescription() const noexcept { return widgetLockDescription(language); }
std::string_view WidgetStrings::today() const noexcept { return widgetToday(language); }
std::string_view WidgetStrings::tomorrow() const noexcept { return widgetTomorrow(language); }
std::string_view WidgetStrings::allDay() const noexcept { return widgetAllDay(language); }
std::string_view WidgetStrings::openApp() const noexcept { return widgetOpenApp(language); }
std::string_view WidgetStrings::sizeMenu() const noexcept { return widgetSizeMenu(language); }
std::string_view WidgetStrings::small() const noexcept { return widgetSmall(language); }
std::string_view WidgetStrings::medium() const noexcept { return widgetMedium(language); }
std::string_view WidgetStrings::large() const noexcept { return widgetLarge(language); }
std::string_view WidgetStrings::startAtLogin() const noexcept { return widgetStartAtLogin(language); }
std::string_view WidgetStrings::close() const noexcept { return widgetClose(language); }
std::string_view WidgetStrings::appMissing() const noexcept { return widgetAppMissing(language); }

} // namespace VeltraneUI
