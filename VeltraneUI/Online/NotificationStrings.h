#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"

#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI::NotificationStrings {

// The built-in name of a notice type, by its exact key; none for a key it does not know.
[[nodiscard]] std::optional<std::string_view> typeName(std::string_view key, Language language);
// The unread count of the inbox row, in plain digits.
[[nodiscard]] std::string unreadCount(long long count, Language language);

inline constexpr LocalizedText sectionTitle{"App 通知", "", "App 通知", "App notifications", "アプリからのお知らせ", "앱 알림"};
inline constexpr LocalizedText typesFooter{
    "關掉的類別不會出現在收件匣。", "", "关掉的类别不会出现在收件箱。",
    "Types you turn off are not shown in the inbox.", "オフにした種類は受信箱に表示されません。",
    "끈 항목은 알림함에 표시되지 않습니다."};
inline constexpr LocalizedText marketingTag{"行銷", "", "营销", "Marketing", "広告・宣伝", "마케팅"};
inline constexpr LocalizedText onlineOffTitle{"需開啟聯網服務", "", "需开启联网服务", "Needs Online services",
                                              "オンラインサービスが必要です", "온라인 서비스가 필요합니다"};
inline constexpr LocalizedText onlineOffBody{
    "App 通知與收件匣經由聯網服務送達。聯網服務關著時，App 不連線。本機的農曆、節氣與日程提醒不受影響。", "",
    "App 通知与收件箱经由联网服务送达。联网服务关着时，App 不联网。本机的农历、节气与日程提醒不受影响。",
    "App notifications and the inbox come through Online services. While they are off, the app makes no requests. "
    "Lunar, solar-term and event reminders on this device are not affected.",
    "アプリからのお知らせと受信箱はオンラインサービスを通じて届きます。オフの間、アプリは通信しません。"
    "この端末の旧暦・節気・予定のリマインダーには影響しません。",
    "앱 알림과 알림함은 온라인 서비스를 통해 전달됩니다. 꺼져 있는 동안 앱은 통신하지 않습니다. "
    "이 기기의 음력·절기·일정 알림에는 영향이 없습니다."};
inline constexpr LocalizedText openOnlineService{"前往聯網服務", "", "前往联网服务", "Open Online services",
                                                 "オンラインサービスを開く", "온라인 서비스 열기"};
// This computer gets the inbox only: the service pushes nothing to a desktop.
inline constexpr LocalizedText inboxOnly{
    "在這台電腦上只有收件匣，不推播。", "在這部電腦上只有收件匣，不推送。", "在这台电脑上只有收件箱，不推送。",
    "On this computer there is only the inbox; no pushes.", "このコンピュータでは受信箱のみで、プッシュ通知はありません。",
    "이 컴퓨터에서는 알림함만 있으며 푸시 알림은 없습니다."};
inline constexpr LocalizedText inboxTitle{"收件匣", "", "收件箱", "Inbox", "受信箱", "알림함"};
inline constexpr LocalizedText inboxEmpty{"還沒有消息", "", "还没有消息", "No messages yet", "お知らせはまだありません",
                                          "아직 메시지가 없습니다"};
inline constexpr LocalizedText inboxEmptyNote{
    "系統公告、版本更新等會出現在這裡。要收哪些，可在「更多 › 通知」選。", "",
    "系统公告、版本更新等会出现在这里。要收哪些，可在「更多 › 通知」选择。",
    "Announcements, app updates and the like appear here. Choose which ones in More › Notifications.",
    "サービスからのお知らせやアップデート情報などがここに表示されます。受け取る種類は「その他 › 通知」で選べます。",
    "서비스 공지, 업데이트 소식 등이 여기에 표시됩니다. 받을 항목은 「더보기 › 알림」에서 고를 수 있습니다."};
inline constexpr LocalizedText loading{"正在取得…", "", "正在获取…", "Loading…", "読み込み中…", "불러오는 중…"};
inline constexpr LocalizedText testBadge{"測試", "", "测试", "Test", "テスト", "테스트"};
inline constexpr LocalizedText unreadA11y{"未讀", "", "未读", "Unread", "未読", "읽지 않음"};
inline constexpr LocalizedText openLink{"前往相關頁面", "", "前往相关页面", "Go there", "関連する画面を開く", "관련 화면 열기"};
inline constexpr LocalizedText notFound{
    "找不到這則消息：可能已被移除，或它的類別已關閉。", "", "找不到这条消息：可能已被移除，或它的类别已关闭。",
    "This message isn’t available. It may have been removed, or its type is turned off.",
    "このお知らせは見つかりません。削除されたか、その種類がオフになっている可能性があります。",
    "이 메시지를 찾을 수 없습니다. 삭제되었거나 해당 항목이 꺼져 있을 수 있습니다."};
inline constexpr LocalizedText refresh{"重新整理", "", "刷新", "Refresh", "更新", "새로 고침"};
inline constexpr LocalizedText notificationsTitle{"通知", "", "通知", "Notifications", "通知", "알림"};

} // namespace VeltraneUI::NotificationStrings
