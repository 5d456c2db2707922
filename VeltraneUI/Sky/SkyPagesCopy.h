#pragma once

#include "Foundation/LocalizedText.h"

#include <array>

// The texts of the sun-times, moon-phase and sky-alert pages and the city picker.
namespace VeltraneUI::SkyPagesCopy {

inline constexpr LocalizedText alertsTitle{"天文事件提醒", {}, "天文事件提醒", "Astronomical alerts", "天文イベントのリマインダー",
                                           "천문 이벤트 알림"};
inline constexpr LocalizedText alertsEvents{"事件", {}, "事件", "Events", "イベント", "이벤트"};
inline constexpr LocalizedText alertsLead{"提前量", {}, "提前量", "Notify me", "通知のタイミング", "알림 시점"};
inline constexpr LocalizedText alertsOn{"開", {}, "开", "On", "オン", "켬"};
inline constexpr LocalizedText alertsOff{"關", {}, "关", "Off", "オフ", "끔"};
inline constexpr std::array<LocalizedText, 4> alertsLeads{{
    {"當天", {}, "当天", "On the day", "当日", "당일"},
    {"1 天前", {}, "1 天前", "1 day before", "1日前", "1일 전"},
    {"3 天前", {}, "3 天前", "3 days before", "3日前", "3일 전"},
    {"7 天前", {}, "7 天前", "7 days before", "7日前", "7일 전"},
}};
inline constexpr LocalizedText alertsDeniedNote{
    "通知權限已關閉，這些提醒不會送達。您的選擇會保留；\n要收到提醒，請到系統設定開啟通知權限。",
    {},
    "通知权限已关闭，这些提醒不会送达。您的选择会保留；\n要收到提醒，请到系统设置开启通知权限。",
    "Notifications are turned off, so these alerts will not arrive. Your choices\nare kept — turn notifications on in "
    "Settings to start receiving them.",
    "通知の許可がオフのため、これらのリマインダーは届きません。選択した内容は保持されます。\nリマインダーを受け取るには、設定で通知を許可してください。",
    "알림 권한이 꺼져 있어 이 알림은 전달되지 않습니다. 선택한 내용은 유지됩니다.\n알림을 받으려면 설정에서 알림 권한을 켜 주십시오."};
inline constexpr LocalizedText alertsLeadNote{
    "提前量作用於已開啟的全部項目。首版只提供一個全域值：\n逐項各設一個會成倍佔用系統的待定通知額度。",
    {},
    "提前量作用于已开启的全部项目。首版只提供一个全局值：\n逐项各设一个会成倍占用系统的待定通知额度。",
    "This applies to every event you have switched on. The first version offers\none global value: a separate lead time "
    "per event would multiply how many of\nthe system's pending notification slots this app uses.",
    "通知のタイミングは、オンにしたすべての項目に適用されます。最初のバージョンでは、全体共通の値を1つだけ提供しています。\n項目ごとに設定すると、システムの保留中の通知枠を何倍も使うことになるためです。",
    "알림 시점은 켜 둔 모든 항목에 적용됩니다. 첫 버전에서는 전체 공통 값 하나만 제공합니다.\n항목마다 따로 설정하면 시스템의 대기 중 알림 한도를 몇 배로 차지하기 때문입니다."};
inline constexpr LocalizedText alertsRollingNote{
    "系統對每個 App 的待定通知有數量上限，較遠期的提醒會自動順延排期，\n每次開啟本 App 時補上。",
    {},
    "系统对每个 App 的待定通知有数量上限，较远期的提醒会自动顺延排期，\n每次打开本 App 时补上。",
    "The system limits how many pending notifications an app may hold, so alerts\nfurther out are scheduled later — "
    "they are topped up each time you open the app.",
    "システムにはアプリごとに保留中の通知の数に上限があるため、先の日付のリマインダーは自動的に後から登録されます。\n本アプリを開くたびに補充されます。",
    "시스템은 앱마다 대기 중인 알림 수에 한도를 두고 있어, 먼 날짜의 알림은 자동으로 나중에 예약되며\n이 앱을 열 때마다 보충됩니다."};
inline constexpr LocalizedText alertsLocalNote{
    "提醒走本機通知。首次開啟任一項時才申請通知權限；本頁不會主動彈出系統視窗。",
    {},
    "提醒走本机通知。首次开启任一项时才申请通知权限；本页不会主动弹出系统窗口。",
    "Alerts are local notifications. Permission is requested the first time you\nswitch something on — this screen "
    "never raises a system prompt on its own.",
    "リマインダーは端末内の通知で届きます。いずれかの項目を初めてオンにしたときにだけ、通知の許可を求めます。\nこのページから自動的にシステムのダイアログを表示することはありません。",
    "이 알림은 기기 안의 로컬 알림으로 전달됩니다. 어느 항목이든 처음 켤 때에만 알림 권한을 요청하며,\n이 페이지가 먼저 시스템 창을 띄우지는 않습니다."};

inline constexpr LocalizedText pickerCancel{"取消", {}, "取消", "Cancel", "キャンセル", "취소"};
inline constexpr LocalizedText pickerTaken{"已添加", {}, "已添加", "Added", "追加済み", "추가됨"};
inline constexpr LocalizedText pickerLimit{"已達上限", {}, "已达上限", "At the limit", "上限に達しました", "한도 도달"};
inline constexpr LocalizedText pickerSearch{"搜尋城市", {}, "搜索城市", "Search cities", "都市を検索", "도시 검색"};
inline constexpr LocalizedText pickerNoMatch{"沒有符合的城市", {}, "没有符合的城市", "No city matches", "一致する都市はありません",
                                             "일치하는 도시가 없습니다"};

inline constexpr LocalizedText moonTitle{"月相預測", {}, "月相预测", "Moon phases", "月相の予測", "달의 위상 예측"};
inline constexpr LocalizedText moonTodayHeader{"今日", {}, "今日", "Today", "今日", "오늘"};
inline constexpr LocalizedText moonComingDays{"未來數日", {}, "未来数日", "Coming days", "今後数日", "앞으로 며칠"};
inline constexpr LocalizedText moonNextPhases{"下次朔／望／上下弦", {}, "下次朔／望／上下弦", "Next new, full and quarter moons",
                                              "次の新月／満月／上弦・下弦", "다음 삭／망／상현·하현"};

inline constexpr LocalizedText sunCurrentLocationTitle{"當前位置", {}, "当前位置", "Current location", "現在地", "현재 위치"};
inline constexpr LocalizedText sunPickCity{"手選城市", {}, "手选城市", "Pick a city", "都市を選択", "도시 선택"};
inline constexpr LocalizedText sunAddCity{"添加城市", {}, "添加城市", "Add city", "都市を追加", "도시 추가"};
inline constexpr LocalizedText sunOpenSettings{"前往系統設定", {}, "前往系统设置", "Open Settings", "設定を開く", "설정 열기"};
inline constexpr LocalizedText sunSunrise{"日出", {}, "日出", "Sunrise", "日の出", "일출"};
inline constexpr LocalizedText sunSunset{"日落", {}, "日落", "Sunset", "日の入り", "일몰"};
inline constexpr LocalizedText sunDaylight{"晝長", {}, "昼长", "Daylight", "昼の長さ", "낮 길이"};
inline constexpr LocalizedText sunSolarNoon{"正午", {}, "正午", "Solar noon", "南中時刻", "남중 시각"};
inline constexpr LocalizedText sunAlertsTitle{"天文事件提醒設定", {}, "天文事件提醒设置", "Astronomical alerts",
                                              "天文イベントのリマインダー設定", "천문 이벤트 알림 설정"};
inline constexpr LocalizedText sunRemoveCity{"移除", {}, "移除", "Remove", "削除", "삭제"};
// The moon's age in days, then how much of it is lit, in percent.
inline constexpr LocalizedText moonAgeAndLit{"月齡 {} · 照明 {}%", {}, "月龄 {} · 照明 {}%", "Age {}d · {}% lit",
                                             "月齢 {} · 輝面比 {}%", "월령 {} · 밝기 {}%"};

} // namespace VeltraneUI::SkyPagesCopy
