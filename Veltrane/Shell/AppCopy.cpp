/*
 * Holds the app's fixed wording as constant tables, one per sentence or button label, and hands
 * out the text for a given language. A caller passes the language on every call, and nothing here
 * remembers it, so a label has to be fetched again after a language switch. The tables stay
 * private to this file; the functions at the end are the way in. Longer questions and the short
 * labels that answer them are separate entries, so the caller puts a dialog together from several
 * calls.
 */
#include "Shell/AppCopy.h"

#include "Foundation/LocalizedText.h"

namespace Veltrane::AppCopy {

namespace {

using VeltraneUI::LocalizedText;

// The slots are positional: Traditional Chinese, one left empty in all these tables, Simplified
// Chinese, English, Japanese, Korean. A string put in the wrong slot would show up under another
// language.
constexpr LocalizedText notificationQuestionText{
    "允許 Veltrane 傳送通知嗎？提醒和行程通知只有在允許後才會響起。", {},
    "允许 Veltrane 发送通知吗？提醒和日程通知只有在允许后才会响起。",
    "Allow notifications from Veltrane? Reminders and event alerts ring only when you allow them.",
    "Veltrane からの通知を許可しますか？リマインダーと予定の通知は、許可した場合にのみ届きます。",
    "Veltrane의 알림을 허용하시겠습니까? 미리 알림과 일정 알림은 허용한 경우에만 울립니다."};
// Names both effects of saying yes: the app's events are copied out, and the user's other
// calendars come in. If either direction changes in the code, this wording has to change in every
// language.
constexpr LocalizedText calendarQuestionText{
    "允許 Veltrane 在系統行事曆中保留其行程的副本嗎？系統行事曆中你的其他行事曆也會顯示在 Veltrane 裡。", {},
    "允许 Veltrane 在系统日历中保留其日程的副本吗？系统日历中你的其他日历也会显示在 Veltrane 里。",
    "Allow Veltrane to keep a copy of its events in your system calendar? Your other calendars there will "
    "also be shown in Veltrane.",
    "Veltrane の予定のコピーをシステムカレンダーに保存しますか？システムカレンダーにあるほかのカレンダーも Veltrane "
    "に表示されます。",
    "Veltrane의 일정 사본을 시스템 캘린더에 보관하시겠습니까? 시스템 캘린더에 있는 다른 캘린더도 Veltrane에 "
    "표시됩니다."};
// Worded without naming notifications or the calendar, so the same pair of answers fits both
// permission questions.
constexpr LocalizedText allowText{"允許", {}, "允许", "Allow", "許可", "허용"};
constexpr LocalizedText dontAllowText{"不允許", {}, "不允许", "Don't Allow", "許可しない", "허용 안 함"};

constexpr LocalizedText editScopeQuestionText{
    "這是重複的行程。要把變更套用到哪些行程？", {}, "这是重复的日程。要把更改应用到哪些日程？",
    "This is a repeating event. Which events should the changes apply to?",
    "これは繰り返しの予定です。変更をどの予定に適用しますか？",
    "반복 일정입니다. 변경 사항을 어느 일정에 적용하시겠습니까?"};
// The three scopes differ in reach. For a weekly event on the 1st, 8th, 15th and 22nd, edited at
// the 15th, this one means the 15th alone, the next one the 15th and 22nd, and the last one all
// four.
constexpr LocalizedText saveThisOnlyText{"只改這一次", {}, "只改这一次", "This event only", "この予定のみ",
                                         "이 일정만"};
constexpr LocalizedText saveThisAndFollowingText{"這次及以後", {}, "这次及以后", "This and all future events",
                                                 "これ以降のすべての予定", "이 일정 및 이후 모두"};
constexpr LocalizedText saveAllText{"所有重複行程", {}, "所有重复日程", "All events", "すべての予定", "모든 일정"};
constexpr LocalizedText cancelText{"取消", {}, "取消", "Cancel", "キャンセル", "취소"};

// Asks about two things at once, losing the edits and moving to the linked day, so the discard
// answer has to do both and the other answer neither.
constexpr LocalizedText discardForLinkDetailText{
    "編輯中的內容尚未儲存。放棄變更並前往連結的日期嗎？", {}, "编辑中的内容尚未保存。放弃更改并前往链接的日期吗？",
    "What you are editing is not saved. Discard the changes and go to the linked day?",
    "編集中の内容は保存されていません。変更を破棄して、リンク先の日に移動しますか？",
    "편집 중인 내용이 저장되지 않았습니다. 변경 사항을 버리고 링크된 날짜로 이동하시겠습니까?"};
constexpr LocalizedText discardText{"放棄", {}, "放弃", "Discard", "破棄", "버리기"};
constexpr LocalizedText keepEditingText{"繼續編輯", {}, "继续编辑", "Keep Editing", "編集を続ける", "계속 편집"};

// Promises that the picked city is used in the meantime, so it holds only while the location code
// falls back to that city.
constexpr LocalizedText noLocationServiceText{
    "位置由桌面的定位服務（GeoClue）提供，這台電腦上沒有這項服務。安裝或開啟 GeoClue 後再試一次；在此之前使用你選的城市。", {},
    "位置由桌面的定位服务（GeoClue）提供，这台电脑上没有这项服务。安装或开启 GeoClue 后再试一次；在此之前使用你选的城市。",
    "Your location comes from the desktop's location service (GeoClue), which this computer does not have. "
    "Install or turn on GeoClue, then try again; until then the city you picked is used.",
    "位置情報はデスクトップの位置情報サービス（GeoClue）から取得しますが、このコンピュータにはありません。GeoClue "
    "をインストールするか有効にしてから、もう一度お試しください。それまでは選択した都市を使います。",
    "위치는 데스크톱의 위치 서비스(GeoClue)에서 가져오지만 이 컴퓨터에는 없습니다. GeoClue를 설치하거나 켠 뒤 다시 "
    "시도해 주십시오. 그때까지는 선택한 도시를 사용합니다."};
// For the case where access is switched off, unlike the text above, where the service itself is
// absent. It points to the settings in general words because their names and places differ between
// desktops.
constexpr LocalizedText locationSettingsHelpText{
    "Veltrane 的定位權限已關閉。請在桌面的「隱私」或「定位」設定中開啟，然後再試一次。", {},
    "Veltrane 的定位权限已关闭。请在桌面的“隐私”或“定位”设置中开启，然后再试一次。",
    "Location access for Veltrane is off. Turn it on in your desktop's privacy or location settings, then try "
    "again.",
    "Veltrane の位置情報へのアクセスはオフです。デスクトップの「プライバシー」または「位置情報」の設定でオンにしてから、"
    "もう一度お試しください。",
    "Veltrane의 위치 접근 권한이 꺼져 있습니다. 데스크톱의 개인 정보 또는 위치 설정에서 켠 뒤 다시 시도해 주십시오."};

constexpr LocalizedText eventsLoadFailedText{
    "暫時讀不到你的行程，重開 App 再試", {}, "暂时读不到你的日程，重开 App 再试",
    "Cannot read your events right now. Reopen the app to try again.",
    "予定を読み込めません。アプリを開き直してもう一度お試しください。",
    "지금은 일정을 불러올 수 없습니다. 앱을 다시 열고 다시 시도해 주십시오."};
// States that the events are as they were, so it suits only a failure that left nothing half
// written.
constexpr LocalizedText eventWriteFailedText{
    "無法儲存對行程的變更，行程維持原樣。請再試一次。", {}, "无法保存对日程的更改，日程保持原样。请再试一次。",
    "Could not save the change to your events; they are as they were. Please try again.",
    "予定の変更を保存できませんでした。予定は変更前のままです。もう一度お試しください。",
    "일정 변경 사항을 저장할 수 없어 일정은 그대로입니다. 다시 시도해 주십시오."};

} // namespace

// This and the functions below only look up their own table. The tables are constants that last as
// long as the program.
std::string_view notificationQuestion(VeltraneUI::Language language) noexcept { return notificationQuestionText(language); }
std::string_view calendarQuestion(VeltraneUI::Language language) noexcept { return calendarQuestionText(language); }
std::string_view allow(VeltraneUI::Language language) noexcept { return allowText(language); }
std::string_view dontAllow(VeltraneUI::Language language) noexcept { return dontAllowText(language); }
std::string_view editScopeQuestion(VeltraneUI::Language language) noexcept { return editScopeQuestionText(language); }
std::string_view saveThisOnly(VeltraneUI::Language language) noexcept { return saveThisOnlyText(language); }
std::string_view saveThisAndFollowing(VeltraneUI::Language language) noexcept { return saveThisAndFollowingText(language); }
std::string_view saveAll(VeltraneUI::Language language) noexcept { return saveAllText(language); }
std::string_view cancel(VeltraneUI::Language language) noexcept { return cancelText(language); }
std::string_view discardForLinkDetail(VeltraneUI::Language language) noexcept { return discardForLinkDetailText(language); }
std::string_view discard(VeltraneUI::Language language) noexcept { return discardText(language); }
std::string_view keepEditing(VeltraneUI::Language language) noexcept { return keepEditingText(language); }
std::string_view noLocationService(VeltraneUI::Language language) noexcept { return noLocationServiceText(language); }
std::string_view locationSettingsHelp(VeltraneUI::Language language) noexcept { return locationSettingsHelpText(language); }

std::string_view eventsLoadFailed(VeltraneUI::Language language) noexcept { return eventsLoadFailedText(language); }
std::string_view eventWriteFailed(VeltraneUI::Language language) noexcept { return eventWriteFailedText(language); }

} // namespace Veltrane::AppCopy
