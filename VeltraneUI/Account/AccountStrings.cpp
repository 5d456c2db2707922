/*
 * Turns the state of the account and cloud backup screens into text in the language held by
 * m_language. Fixed sentences sit in constant tables and are looked up by short accessors that
 * return views. Messages that depend on a state or a value are built further down: a switch picks
 * the table, fillIn puts numbers, dates or labels in the {} places, and an owned string is
 * returned. notice() is the widest of these and hands on to codeSent() and failure(), which in
 * turn uses passwordProblem(). The methods are const and need no order of calls.
 */
#include "Account/AccountStrings.h"

#include "Account/AccountCopy.h"
#include "Foundation/LocalizedText.h"

#include <string>

namespace VeltraneUI {

namespace {

// zhHant, zhHK (empty: as zhHant), zhHans, en, ja, ko.
constexpr LocalizedText titleText{"帳號與雲備份", "", "账号与云备份", "Account & cloud backup", "アカウントとクラウドバックアップ",
                                  "계정과 클라우드 백업"};
// In these tables the strings are matched to languages by position alone, so two swapped entries
// still compile and simply show the wrong language. storageFailureText, further down, spells the
// same order out by name.
constexpr LocalizedText consentTitleText{"要開啟雲端備份嗎？", "", "要开启云端备份吗？", "Turn on cloud backup?",
                                         "クラウドバックアップをオンにしますか？", "클라우드 백업을 켤까요?"};
constexpr LocalizedText consentAgreeText{"同意並開啟", "", "同意并开启", "Agree and turn on", "同意してオンにする", "동의하고 켜기"};
constexpr LocalizedText cancelText{"取消", "", "取消", "Cancel", "キャンセル", "취소"};
// The place of storage is also stated in syncFooterText, so a change has to reach both tables. The
// sentence about the network in between appears only here. The last sentence names two actions,
// turning backup off and deleting it, whose labels are syncToggleText and wipeCloudText.
constexpr LocalizedText consentBodyText{
    "你建立的日程與提醒會傳送到我們位於日本（東京）的伺服器並加密保存；傳輸會經過 Cloudflare 的網路，它會看到你的 IP 位址。如果你不在日本，這代表你的資料會傳到境外。你隨時可以在這裡關閉，並刪除雲端備份。",
    "",
    "你创建的日程与提醒会发送到我们位于日本（东京）的服务器并加密保存；传输会经过 Cloudflare 的网络，它会看到你的 IP 地址。如果你不在日本，这意味着你的数据会传到境外。你随时可以在这里关闭，并删除云端备份。",
    "The events and reminders you created will be sent to our server in Japan (Tokyo) and stored encrypted; the transfer passes through Cloudflare's network, which sees your IP address. If you are outside Japan, this means your data is transferred abroad. You can turn this off and delete the cloud backup here at any time.",
    "作成した予定とリマインダーは日本（東京）にある当社のサーバーに送信され、暗号化して保存されます。通信は Cloudflare のネットワークを経由し、Cloudflare にはあなたの IP アドレスが見えます。日本国外にお住まいの場合、データは国外に移転されることになります。この画面でいつでもオフにし、クラウドのバックアップを削除できます。",
    "직접 만든 일정과 알림은 일본(도쿄)에 있는 저희 서버로 전송되어 암호화된 상태로 저장됩니다. 전송은 Cloudflare 네트워크를 거치며, Cloudflare는 IP 주소를 볼 수 있습니다. 일본 밖에 계신다면 데이터가 국외로 이전된다는 뜻입니다. 언제든지 여기에서 끄고 클라우드 백업을 삭제할 수 있습니다."};
constexpr LocalizedText wipeCloudText{"刪除雲端備份", "", "删除云端备份", "Delete cloud backup", "クラウドのバックアップを削除",
                                      "클라우드 백업 삭제"};
// The second sentence promises that the device keeps its data, and deleteFooterText makes the same
// promise for deleting the account. Should either action ever touch local data, its text has to
// change too.
constexpr LocalizedText wipeConfirmText{
    "要刪除整份雲端備份嗎？這台裝置上的資料不受影響。", "", "要删除整份云端备份吗？这台设备上的数据不受影响。",
    "Delete your whole cloud backup? Data on this device is not affected.",
    "クラウドのバックアップをすべて削除しますか？この端末のデータには影響しません。",
    "클라우드 백업 전체를 삭제할까요? 이 기기의 데이터에는 영향이 없습니다."};
constexpr LocalizedText emailText{"郵箱", "", "邮箱", "Email", "メールアドレス", "이메일"};
// The code length is written out in each language, here and in resetHeadingValueText,
// missingCodeText and codeCountText. Changing the length means editing all four tables.
constexpr LocalizedText codeText{"郵件裡的 6 位數驗證碼", "", "邮件里的 6 位验证码", "6-digit code from the email",
                                 "メールに届いた6桁のコード", "이메일로 받은 6자리 코드"};
// The second sentence is word for word introLastText. Edit both together, or the two texts drift
// apart.
constexpr LocalizedText signedOutNoteText{
    "不登入也能使用辰冊的全部功能。系統日曆裡的任何內容都不會上傳。", "",
    "不登录也能使用辰册的全部功能。系统日历里的任何内容都不会上传。",
    "Veltrane works fully without an account. Nothing from your system calendar is uploaded.",
    "辰帖はアカウントがなくてもすべての機能を使えます。システムのカレンダーの内容がアップロードされることはありません。",
    "Veltrane은 계정 없이도 모든 기능을 쓸 수 있습니다. 시스템 캘린더의 내용은 업로드되지 않습니다."};
constexpr LocalizedText resetHeadingText{"重設密碼", "", "重设密码", "Reset your password", "パスワードの再設定", "비밀번호 재설정"};
constexpr LocalizedText headingText{"辰冊帳號", "", "辰册账号", "Veltrane account", "辰帖アカウント", "Veltrane 계정"};
constexpr LocalizedText resetHeadingValueText{
    "輸入帳號的郵箱，我們會寄一組 6 位數驗證碼，讓你設定新密碼。", "",
    "输入账号的邮箱，我们会发一组 6 位验证码，让你设置新密码。",
    "Enter your account’s email. We’ll send a 6-digit code you can use to set a new password.",
    "アカウントのメールアドレスを入力してください。新しいパスワードの設定に使う6桁のコードをお送りします。",
    "계정 이메일을 입력하세요. 새 비밀번호를 설정할 수 있는 6자리 코드를 보내 드립니다."};
constexpr LocalizedText headingValueText{
    "備份你建立的日程與提醒，在伺服器上加密保存，並在你的各台裝置之間保持同步。", "",
    "备份你创建的日程与提醒，在服务器上加密保存，并在你的各台设备之间保持同步。",
    "Back up the events and reminders you create, encrypted on our server, and keep them in sync across your devices.",
    "作成した予定とリマインダーをバックアップし、サーバーで暗号化して保存して、お使いの端末の間で同期します。",
    "직접 만든 일정과 알림을 백업해 서버에 암호화하여 보관하고, 사용하는 기기 사이에서 동기화합니다."};
constexpr LocalizedText modePickerText{"登入或建立帳號", "", "登录或创建账号", "Sign in or create an account",
                                       "ログインまたはアカウント作成", "로그인 또는 계정 만들기"};
constexpr LocalizedText newPasswordText{"新密碼", "", "新密码", "New password", "新しいパスワード", "새 비밀번호"};
constexpr LocalizedText passwordText{"密碼", "", "密码", "Password", "パスワード", "비밀번호"};
constexpr LocalizedText passwordPromptText{"輸入密碼", "", "输入密码", "Enter your password", "パスワードを入力",
                                           "비밀번호 입력"};
constexpr LocalizedText createPasswordPromptText{"設定一個密碼", "", "设置一个密码", "Choose a password",
                                                 "パスワードを決める", "비밀번호 정하기"};
constexpr LocalizedText newPasswordPromptText{"輸入新密碼", "", "输入新密码", "Enter a new password", "新しいパスワードを入力",
                                              "새 비밀번호 입력"};
constexpr LocalizedText forgotPasswordText{"忘記密碼？", "", "忘记密码？", "Forgot password?", "パスワードをお忘れですか？",
                                           "비밀번호를 잊으셨나요?"};
constexpr LocalizedText sendCodeText{"寄驗證碼給我", "", "发验证码给我", "Email me a code", "コードをメールで受け取る",
                                     "이메일로 코드 받기"};
constexpr LocalizedText resendCodeText{"再寄一次驗證碼", "", "再发一次验证码", "Send another code", "コードを再送する",
                                       "코드 다시 받기"};
constexpr LocalizedText backToSignInText{"返回登入", "", "返回登录", "Back to sign in", "ログインに戻る", "로그인으로 돌아가기"};
constexpr LocalizedText signInText{"登入", "", "登录", "Sign in", "ログイン", "로그인"};
constexpr LocalizedText createAccountText{"建立帳號", "", "创建账号", "Create account", "アカウントを作成", "계정 만들기"};
constexpr LocalizedText setPasswordText{"設定新密碼", "", "设置新密码", "Set new password", "新しいパスワードを設定",
                                        "새 비밀번호 설정"};
// The minimum is plain text here, as in invalidPasswordText, and does not follow
// AccountFormRules::minPassword. passwordShortText and tooShortText are filled from that constant,
// so changing it makes them differ from this hint until the hint is edited in each language.
constexpr LocalizedText passwordHintText{
    "至少 10 個字元。用一句短句就很好。", "", "至少 10 个字符。用一句短句就很好。",
    "At least 10 characters. A short sentence works well.", "10文字以上。短い文にするのがおすすめです。",
    "10자 이상. 짧은 문장을 쓰면 좋습니다."};
constexpr LocalizedText hidePasswordText{"隱藏密碼", "", "隐藏密码", "Hide password", "パスワードを隠す", "비밀번호 숨기기"};
constexpr LocalizedText showPasswordText{"顯示密碼", "", "显示密码", "Show password", "パスワードを表示", "비밀번호 표시"};
constexpr LocalizedText backupText{"雲端備份", "", "云端备份", "Cloud backup", "クラウドバックアップ", "클라우드 백업"};
constexpr LocalizedText storageText{"已用空間", "", "已用空间", "Space used", "使用容量", "사용 공간"};
constexpr LocalizedText lastSyncText{"上次同步", "", "上次同步", "Last sync", "前回の同期", "마지막 동기화"};
constexpr LocalizedText neverText{"尚未同步", "", "尚未同步", "Not yet", "まだありません", "아직 없음"};
constexpr LocalizedText sectionAccountText{"帳號", "", "账号", "Account", "アカウント", "계정"};
constexpr LocalizedText syncToggleText{"雲端備份與同步", "", "云端备份与同步", "Cloud backup & sync",
                                       "クラウドバックアップと同期", "클라우드 백업 및 동기화"};
constexpr LocalizedText syncNowText{"立即同步", "", "立即同步", "Sync now", "今すぐ同期", "지금 동기화"};
constexpr LocalizedText sectionSyncText{"同步", "", "同步", "Sync", "同期", "동기화"};
constexpr LocalizedText calendarToggleText{"寫入系統日曆", "", "写入系统日历", "Add to system calendar",
                                           "システムのカレンダーに書き込む", "시스템 캘린더에 쓰기"};
// The name of the page is written into each sentence, not filled in from that page's title.
// Renaming the page means editing this text as well. openCalendarAccessText labels the way there.
constexpr LocalizedText calendarDeniedText{
    "需要允許取用日曆才能寫入，請到「系統日曆取用」頁面開啟。", "",
    "需要允许访问日历才能写入，请到「系统日历访问」页面开启。",
    "Writing needs calendar access. Turn it on on the System calendar access page.",
    "書き込むにはカレンダーへのアクセスが必要です。「システムのカレンダーへのアクセス」ページでオンにしてください。",
    "쓰려면 캘린더 접근이 필요합니다. ‘시스템 캘린더 접근’ 페이지에서 켜 주세요."};
constexpr LocalizedText openCalendarAccessText{"開啟日曆取用設定", "", "打开日历访问设置", "Open calendar access",
                                               "カレンダーへのアクセスを開く", "캘린더 접근 열기"};
// The calendar name in quotes repeats calendarNameText for each language and is not filled in from
// it, so a new name has to be entered in both. The text also promises what happens in both
// directions: edits made in that calendar come back to the app, while turning the feature off
// removes the calendar but keeps the app's own events.
constexpr LocalizedText calendarFooterText{
    "在系統日曆裡建立一個名為「辰冊」的日曆，把你建立的日程寫進去；在那個日曆裡改了或刪了，也會同步回來。不碰你其他的日曆。關閉時會移除這個日曆，App 裡的日程不受影響。",
    "",
    "在系统日历里创建一个名为「辰册」的日历，把你创建的日程写进去；在那个日历里改了或删了，也会同步回来。不碰你其他的日历。关闭时会移除这个日历，App 里的日程不受影响。",
    "Creates a calendar named “Veltrane” in your system calendar and puts the events you created there; changes or deletions you make in that calendar come back to the app. Your other calendars are left alone. Turning this off removes that calendar; events in the app are not affected.",
    "システムのカレンダーに「辰帖」という名前のカレンダーを作り、作成した予定を書き込みます。そのカレンダーで変更・削除した内容はアプリにも反映されます。ほかのカレンダーには触れません。オフにするとこのカレンダーは削除されますが、アプリ内の予定はそのままです。",
    "시스템 캘린더에 ‘Veltrane’라는 캘린더를 만들고 직접 만든 일정을 넣습니다. 그 캘린더에서 수정하거나 삭제한 내용은 앱에도 반영됩니다. 다른 캘린더는 건드리지 않습니다. 끄면 이 캘린더가 삭제되며 앱의 일정은 그대로입니다."};
constexpr LocalizedText overriddenTitleText{
    "同步紀錄：被較新變更取代的欄位", "", "同步记录：被较新更改取代的字段", "Sync log: fields replaced by newer changes",
    "同期ログ：新しい変更で置き換えられた項目", "동기화 기록: 최신 변경으로 바뀐 항목"};
constexpr LocalizedText sectionDevicesText{"已登入的裝置", "", "已登录的设备", "Signed-in devices", "ログイン中の端末",
                                           "로그인된 기기"};
constexpr LocalizedText loadingText{"正在載入你的帳號…", "", "正在加载你的账号…", "Loading your account…",
                                    "アカウントを読み込んでいます…", "계정 정보를 불러오는 중…"};
constexpr LocalizedText signOutText{"登出", "", "退出登录", "Sign out", "ログアウト", "로그아웃"};
constexpr LocalizedText sectionDangerText{"資料與帳號", "", "数据与账号", "Data & account", "データとアカウント", "데이터 및 계정"};
constexpr LocalizedText deleteConfirmText{"註銷我的帳號", "", "注销我的账号", "Delete my account", "アカウントを削除する",
                                          "내 계정 삭제"};
constexpr LocalizedText deleteSendCodeText{"寄確認碼給我", "", "发确认码给我", "Email me a confirmation code",
                                           "確認コードをメールで受け取る", "이메일로 확인 코드 받기"};
// The 30 days and the way to cancel by signing in are repeated in deletedText. The two have to
// agree, since one is read before the deletion and the other after it.
constexpr LocalizedText deleteFooterText{
    "註銷後所有裝置會立刻登出，帳號與雲端資料會在 30 天後清除；在那之前登入即可撤回。這台裝置上的資料不受影響。", "",
    "注销后所有设备会立即退出，账号与云端数据会在 30 天后清除；在那之前登录即可撤回。这台设备上的数据不受影响。",
    "Deleting signs out every device right away and erases your account and cloud data after 30 days; signing in before then cancels it. Data on this device is not touched.",
    "削除するとすべての端末がすぐにログアウトされ、アカウントとクラウドのデータは30日後に消去されます。それまでにログインすれば取り消せます。この端末のデータには影響しません。",
    "삭제하면 모든 기기가 즉시 로그아웃되고 계정과 클라우드 데이터는 30일 후에 지워집니다. 그 전에 로그인하면 취소됩니다. 이 기기의 데이터는 그대로입니다."};
constexpr LocalizedText deleteAccountText{"註銷帳號", "", "注销账号", "Delete account", "アカウントの削除", "계정 삭제"};
// Repeats the storage place from consentBodyText and adds who may open a backup and when. These
// are promises to the user, so a change in one language has to be carried over to the others with
// the same meaning.
constexpr LocalizedText syncFooterText{
    "備份你建立的日程與提醒，加密保存在我們位於日本（東京）的伺服器。只有在你請求協助或法律要求時，工作人員才能開啟備份，而且每次存取都有紀錄。",
    "",
    "备份你创建的日程与提醒，加密保存在我们位于日本（东京）的服务器。只有在你请求协助或法律要求时，工作人员才能打开备份，而且每次访问都有记录。",
    "Backs up the events and reminders you created, encrypted on our server in Japan (Tokyo). Staff can open a backup only when you ask for help or the law requires it, and every access is logged.",
    "作成した予定とリマインダーを、日本（東京）にある当社のサーバーに暗号化してバックアップします。スタッフがバックアップを開くのは、サポートを依頼された場合か法律で求められた場合に限られ、すべてのアクセスは記録されます。",
    "직접 만든 일정과 알림을 일본(도쿄)에 있는 저희 서버에 암호화하여 백업합니다. 직원은 도움을 요청하셨거나 법률이 요구하는 경우에만 백업을 열 수 있으며, 모든 접근은 기록됩니다."};
constexpr LocalizedText retryText{"再試一次", "", "再试一次", "Try again", "再試行", "다시 시도"};
constexpr LocalizedText thisDeviceText{"這台裝置", "", "这台设备", "This device", "この端末", "이 기기"};
// Separate from signOutText because simplified Chinese uses a shorter word for a single device;
// the other languages read the same in both tables.
constexpr LocalizedText signOutDeviceText{"登出", "", "退出", "Sign out", "ログアウト", "로그아웃"};
constexpr LocalizedText syncingText{"同步中…", "", "同步中…", "Syncing…", "同期中…", "동기화 중…"};
constexpr LocalizedText stateActiveText{"有效", "", "有效", "Active", "有効", "사용 중"};
// Read-only means that the backup is still there but no longer grows. backupReadOnlyText gives the
// matching explanation with its 90 days.
constexpr LocalizedText stateGraceText{"已過期（唯讀）", "", "已过期（只读）", "Expired — read-only", "期限切れ（閲覧のみ）",
                                       "만료됨(읽기 전용)"};
constexpr LocalizedText stateNoneText{"未開通", "", "未开通", "Not included", "未加入", "미가입"};
// First of three sentences that intro() puts together. None of them starts or ends with a space,
// because intro() adds the gap the language needs.
constexpr LocalizedText introFirstText{"不登入也能使用辰冊的全部功能。", "", "不登录也能使用辰册的全部功能。",
                                       "Veltrane works fully without signing in.",
                                       "辰帖はログインしなくてもすべての機能を使えます。",
                                       "Veltrane은 로그인하지 않아도 모든 기능을 쓸 수 있습니다."};
constexpr LocalizedText introMiddleText{
    "登入後會備份你建立的日程與提醒，並讓登入同一帳號的每台裝置保持一致。", "",
    "登录后会备份你创建的日程与提醒，并让登录同一账号的每台设备保持一致。",
    "Signing in backs up the events and reminders you created and keeps them the same on every device signed in to the same account.",
    "ログインすると、作成した予定とリマインダーがバックアップされ、同じアカウントでログインしたすべての端末で同じ内容に保たれます。",
    "로그인하면 직접 만든 일정과 알림을 백업하고, 같은 계정으로 로그인한 모든 기기에서 같은 내용으로 유지합니다."};
constexpr LocalizedText introLastText{"系統日曆裡的任何內容都不會上傳。", "", "系统日历里的任何内容都不会上传。",
                                      "Nothing from your system calendar is uploaded.",
                                      "システムのカレンダーの内容がアップロードされることはありません。",
                                      "시스템 캘린더의 내용은 업로드되지 않습니다."};
// Kept apart from forgotPasswordText, which asks a question. This one has no question mark, and
// its Japanese and Korean wording differs too.
constexpr LocalizedText modeResetText{"忘記密碼", "", "忘记密码", "Forgot password", "パスワードを忘れた場合", "비밀번호 찾기"};
// calendarFooterText quotes this name in each language, so the two must stay the same.
constexpr LocalizedText calendarNameText{"辰冊", "", "辰册", "Veltrane", "辰帖", "Veltrane"};

constexpr LocalizedText resetDoneText{"密碼已更改，請用新密碼登入。", "", "密码已更改，请用新密码登录。",
                                      "Password changed. Sign in with the new password.",
                                      "パスワードを変更しました。新しいパスワードでログインしてください。",
                                      "비밀번호를 변경했습니다. 새 비밀번호로 로그인해 주세요."};
constexpr LocalizedText signedOutNoticeText{"已登出。", "", "已退出登录。", "Signed out.", "ログアウトしました。",
                                            "로그아웃했습니다."};
// States the same 30 days as deleteFooterText. restoredText is the counterpart for an account that
// was brought back within that time.
constexpr LocalizedText deletedText{"帳號已註銷，30 天內登入即可撤回。", "", "账号已注销，30 天内登录即可撤回。",
                                    "Account deleted. Sign in within 30 days to cancel.",
                                    "アカウントを削除しました。30日以内にログインすれば取り消せます。",
                                    "계정을 삭제했습니다. 30일 안에 로그인하면 취소됩니다."};
constexpr LocalizedText restoredText{"已撤銷註銷，帳號恢復正常。", "", "已撤销注销，账号恢复正常。",
                                     "Account deletion cancelled — your account is back to normal.",
                                     "アカウントの削除を取り消しました。アカウントは通常どおり使えます。",
                                     "계정 삭제를 취소했습니다. 계정을 평소처럼 쓸 수 있습니다."};
// Lists the causes as possibilities, since notice() adds no reason to this case. It is a different
// text from unauthorizedText, which failure() returns for a refused request.
constexpr LocalizedText sessionEndedText{
    "登入已失效（可能在其他裝置重設了密碼、註銷了帳號，或讓這台裝置登出），請重新登入。", "",
    "登录已失效（可能在其他设备重设了密码、注销了账号，或让这台设备退出），请重新登录。",
    "You’ve been signed out — the password may have been reset, the account deleted, or this device signed out from another device. Please sign in again.",
    "ログインが無効になりました（別の端末でパスワードの再設定やアカウントの削除が行われたか、この端末がログアウトされた可能性があります）。もう一度ログインしてください。",
    "로그인이 해제되었습니다(다른 기기에서 비밀번호를 재설정했거나 계정을 삭제했거나 이 기기를 로그아웃했을 수 있습니다). 다시 로그인해 주세요."};
// Gives no advice of its own, because notice() puts the text of the underlying failure right after
// it.
constexpr LocalizedText refreshFailedText{"暫時拿不到最新的帳號資料。", "", "暂时拿不到最新的账号资料。",
                                          "Couldn’t load your latest account details.",
                                          "最新のアカウント情報を取得できませんでした。", "최신 계정 정보를 불러오지 못했습니다."};
constexpr LocalizedText deviceSignedOutText{"那台裝置已登出。", "", "那台设备已退出。", "That device has been signed out.",
                                            "その端末をログアウトしました。", "그 기기를 로그아웃했습니다."};
constexpr LocalizedText wipedText{"雲端備份已刪除。", "", "云端备份已删除。", "Cloud backup deleted.",
                                  "クラウドのバックアップを削除しました。", "클라우드 백업을 삭제했습니다."};

// Missing form items.
constexpr LocalizedText missingEmailText{"請先填郵箱。", "", "请先填邮箱。", "Enter your email first.",
                                         "先にメールアドレスを入力してください。", "먼저 이메일을 입력하세요."};
// Belongs to the check of the form by missing(). invalidEmailText is the answer for a Failure
// instead; only the Chinese versions differ, where this one also asks the user to check the
// address.
constexpr LocalizedText missingEmailFormatText{"郵箱格式不對，請檢查。", "", "邮箱格式不对，请检查。",
                                               "That email address doesn’t look right.",
                                               "メールアドレスの形式が正しくありません。", "이메일 형식이 올바르지 않습니다."};
constexpr LocalizedText missingPasswordText{"還沒填密碼。", "", "还没填密码。", "Enter a password.",
                                            "パスワードを入力してください。", "비밀번호를 입력하세요."};
constexpr LocalizedText missingCodeText{"請填郵件裡的 6 位數驗證碼。", "", "请填邮件里的 6 位验证码。",
                                        "Enter the 6-digit code from the email.",
                                        "メールに届いた6桁のコードを入力してください。",
                                        "이메일로 받은 6자리 코드를 입력하세요."};
// The {} takes the number of digits entered so far, not the number still lacking. With 4 digits
// typed, English reads "The code has 6 digits (you have 4)."
constexpr LocalizedText codeCountText{"驗證碼要 6 位數字（現在 {} 位）。", "", "验证码要 6 位数字（现在 {} 位）。",
                                      "The code has 6 digits (you have {}).", "コードは6桁です（現在{}桁）。",
                                      "코드는 6자리입니다(현재 {}자리)."};
// The first {} is how many characters are still lacking, the second the minimum. Each language
// keeps them in this order, which is the order missing() passes them in; a translation that turned
// them round would show the numbers swapped.
constexpr LocalizedText passwordShortText{"密碼還差 {} 個字元（至少 {} 個）。", "", "密码还差 {} 个字符（至少 {} 个）。",
                                          "Password needs {} more characters (at least {}).",
                                          "パスワードがあと{}文字足りません（{}文字以上）。",
                                          "비밀번호가 {}자 더 필요합니다({}자 이상)."};
// Differs from passwordShortText only in the English singular. The other languages are repeated
// unchanged so that missing() can swap whole tables without asking for the language; an edit there
// belongs in both tables.
constexpr LocalizedText passwordShortOneText{"密碼還差 {} 個字元（至少 {} 個）。", "", "密码还差 {} 个字符（至少 {} 个）。",
                                             "Password needs {} more character (at least {}).",
                                             "パスワードがあと{}文字足りません（{}文字以上）。",
                                             "비밀번호가 {}자 더 필요합니다({}자 이상)."};

// The plural table, also used for zero. The space around the number is part of each pattern:
// English and Japanese have one, Korean has none.
constexpr LocalizedText itemsText{"{} 筆", "", "{} 条", "{} items", "{} 件", "{}개"};
// Only the English entry differs from itemsText. Both tables need the same edit when another
// language changes.
constexpr LocalizedText oneItemText{"{} 筆", "", "{} 条", "{} item", "{} 件", "{}개"};
// English starts in lower case, so it is made to follow other words rather than to open a
// sentence. Japanese and Korean need the date before the word, which is why the whole phrase is a
// pattern and not a prefix.
constexpr LocalizedText untilText{"至 {}", "", "至 {}", "until {}", "{} まで", "{}까지"};
constexpr LocalizedText signedInOnText{"{} 登入", "", "{} 登录", "Signed in {}", "{} にログイン", "{} 로그인"};

// This and otherDeviceText are the two device kinds that get translated; deviceKind() returns
// product names as they are.
constexpr LocalizedText webText{"網頁瀏覽器", "", "网页浏览器", "Web browser", "ウェブブラウザ", "웹 브라우저"};
constexpr LocalizedText otherDeviceText{"其他裝置", "", "其他设备", "Other device", "その他の端末", "기타 기기"};

// The {} takes the label from createAccountText, and each language puts its own quotation marks
// around it. The sentence also says that the choice is found above the message, so it depends on
// the layout of the form.
constexpr LocalizedText invalidCredentialsText{
    "郵箱或密碼不正確。還沒有帳號的話，請在上方選「{}」。", "", "邮箱或密码不正确。还没有账号的话，请在上方选「{}」。",
    "That email and password don’t match. No account yet? Choose “{}” above.",
    "メールアドレスまたはパスワードが正しくありません。アカウントをお持ちでない場合は、上の「{}」を選んでください。",
    "이메일 또는 비밀번호가 올바르지 않습니다. 아직 계정이 없다면 위에서 ‘{}’를 선택하세요."};
// Used for both the failure and the notice of this name, so the user reads the same instruction
// either way. Signing in takes two passes here: the first causes the code to be sent, and the
// second has to include it. The 10 minutes also appear in the four codeSent tables for the
// purposes.
constexpr LocalizedText codeRequiredText{
    "這是新裝置：驗證碼已寄到這個帳號的郵箱，10 分鐘內有效（也請看看垃圾郵件匣）。填好後再按一次登入。", "",
    "这是新设备：验证码已发到这个账号的邮箱，10 分钟内有效（也请看看垃圾邮件箱）。填好后再按一次登录。",
    "New device: we emailed a code to this account. It expires in 10 minutes (check spam too). Enter it and sign in again.",
    "新しい端末です。このアカウントのメールアドレスに確認コードを送りました。有効期限は10分です（迷惑メールフォルダもご確認ください）。コードを入力して、もう一度ログインしてください。",
    "새 기기입니다. 이 계정의 이메일로 인증 코드를 보냈습니다. 10분 동안 유효합니다(스팸함도 확인해 주세요). 코드를 입력하고 다시 로그인해 주세요."};
constexpr LocalizedText invalidCodeText{"驗證碼不對或已過期，請重新索取。", "", "验证码不对或已过期，请重新获取。",
                                        "That code is wrong or has expired. Ask for a new one.",
                                        "コードが違うか期限切れです。新しいコードを請求してください。",
                                        "코드가 틀렸거나 만료되었습니다. 새 코드를 받아 주세요."};
// Offers the password reset as the way out for someone who does not want to wait. The waiting time
// is fixed text and is not taken from the failure.
constexpr LocalizedText lockedText{"嘗試次數太多，請 15 分鐘後再試，或重設密碼。", "", "尝试次数太多，请 15 分钟后再试，或重设密码。",
                                   "Too many attempts. Wait 15 minutes, or reset your password.",
                                   "試行回数が多すぎます。15分待つか、パスワードを再設定してください。",
                                   "시도 횟수가 너무 많습니다. 15분 후에 다시 시도하거나 비밀번호를 재설정해 주세요."};
constexpr LocalizedText tooManyCodesText{"索取驗證碼太頻繁，請一小時後再試。", "", "获取验证码太频繁，请一小时后再试。",
                                         "Too many codes requested. Try again in an hour.",
                                         "コードの請求が多すぎます。1時間後にもう一度お試しください。",
                                         "코드 요청이 너무 많습니다. 1시간 후에 다시 시도해 주세요."};
constexpr LocalizedText disabledText{"這個帳號已停用，請聯絡我們。", "", "这个账号已停用，请联系我们。",
                                     "This account has been disabled. Please contact us.",
                                     "このアカウントは停止されています。お問い合わせください。",
                                     "이 계정은 사용 중지되었습니다. 문의해 주세요."};
constexpr LocalizedText existsText{"這個郵箱已有帳號，請直接登入。", "", "这个邮箱已有账号，请直接登录。",
                                   "That email already has an account. Sign in instead.",
                                   "このメールアドレスにはすでにアカウントがあります。ログインしてください。",
                                   "이 이메일은 이미 계정이 있습니다. 로그인해 주세요."};
constexpr LocalizedText invalidEmailText{"郵箱格式不對。", "", "邮箱格式不对。", "That email address doesn’t look right.",
                                         "メールアドレスの形式が正しくありません。", "이메일 형식이 올바르지 않습니다."};
constexpr LocalizedText mailUnavailableText{"郵件暫時寄不出去，請稍後再試。", "", "邮件暂时发不出去，请稍后再试。",
                                            "We couldn’t send the email just now. Please try again later.",
                                            "現在メールを送信できません。しばらくしてからお試しください。",
                                            "지금은 이메일을 보낼 수 없습니다. 잠시 후 다시 시도해 주세요."};
constexpr LocalizedText unauthorizedText{"登入已過期，請重新登入。", "", "登录已过期，请重新登录。",
                                         "Your session ended. Please sign in again.",
                                         "セッションが切れました。もう一度ログインしてください。",
                                         "세션이 만료되었습니다. 다시 로그인해 주세요."};
constexpr LocalizedText networkText{"連不上伺服器，請檢查網路後再試。", "", "连不上服务器，请检查网络后再试。",
                                    "Can’t reach the server. Check your connection and try again.",
                                    "サーバーに接続できません。通信環境を確認してもう一度お試しください。",
                                    "서버에 연결할 수 없습니다. 네트워크를 확인하고 다시 시도해 주세요."};
// Not the same as backupReadOnlyText: here there is no active backup at all, while there an older
// one can still be read and exported.
constexpr LocalizedText backupInactiveText{
    "這個帳號沒有開通雲端備份，所以目前不會備份任何資料。", "", "这个账号没有开通云端备份，所以目前不会备份任何数据。",
    "This account has no active cloud backup, so nothing is being backed up.",
    "このアカウントではクラウドバックアップが有効になっていないため、何もバックアップされません。",
    "이 계정에는 사용 중인 클라우드 백업이 없어 아무것도 백업되지 않습니다."};
constexpr LocalizedText backupReadOnlyText{"雲端備份唯讀保留 90 天，可以在官網匯出。", "", "云端备份只读保留 90 天，可以在官网导出。",
                                           "Your cloud backup stays read-only for 90 days and can be exported on the website.",
                                           "クラウドのバックアップは90日間閲覧のみで保存され、公式サイトで書き出せます。",
                                           "클라우드 백업은 90일간 읽기 전용으로 보관되며 웹사이트에서 내보낼 수 있습니다."};
// failure() fills nothing in for this case, so the limit is fixed text in each language and has to
// be edited by hand if it changes.
constexpr LocalizedText quotaText{"雲端空間已滿（50 MB），請刪除一些舊的日程或提醒。", "",
                                  "云端空间已满（50 MB），请删除一些旧的日程或提醒。",
                                  "Cloud space is full (50 MB). Delete some old events or reminders.",
                                  "クラウドの容量（50 MB）がいっぱいです。古い予定やリマインダーを削除してください。",
                                  "클라우드 공간(50MB)이 가득 찼습니다. 오래된 일정이나 알림을 삭제해 주세요."};
constexpr LocalizedText invalidRequestText{
    "伺服器看不懂 App 送出的資料。請把辰冊更新到最新版本再試；仍然不行請聯絡我們。", "",
    "服务器看不懂 App 发出的数据。请把辰册更新到最新版本再试；仍然不行请联系我们。",
    "The server couldn’t read the app’s request. Update Veltrane to the latest version and try again; contact us if it still fails.",
    "アプリから送ったデータをサーバーが読み取れませんでした。辰帖を最新版に更新してからもう一度お試しください。解決しない場合はお問い合わせください。",
    "앱이 보낸 데이터를 서버가 읽지 못했습니다. Veltrane을 최신 버전으로 업데이트한 뒤 다시 시도해 주시고, 그래도 안 되면 문의해 주세요."};
constexpr LocalizedText notFoundText{"找不到這一項，可能已經被移除了。", "", "找不到这一项，可能已经被移除了。",
                                     "That item no longer exists — it may already have been removed.",
                                     "この項目は見つかりません。すでに削除された可能性があります。",
                                     "이 항목을 찾을 수 없습니다. 이미 삭제되었을 수 있습니다."};
constexpr LocalizedText serverText{"伺服器暫時出了問題，請稍後再試。", "", "服务器暂时出了问题，请稍后再试。",
                                   "The server is having trouble right now. Please try again later.",
                                   "サーバーで一時的な問題が発生しています。しばらくしてからお試しください。",
                                   "서버에 일시적인 문제가 있습니다. 잠시 후 다시 시도해 주세요."};
// Does double duty: the text for Failure::Case::other and the fallback at the end of failure(). It
// therefore has to stay true for a problem of any kind.
constexpr LocalizedText otherText{"出了點問題，請再試一次。", "", "出了点问题，请再试一次。",
                                  "Something went wrong. Please try again.", "問題が発生しました。もう一度お試しください。",
                                  "문제가 발생했습니다. 다시 시도해 주세요."};
// The one table written with member names. C++ requires such names to follow the order of
// declaration, so this also shows the order that the tables filled by position depend on.
constexpr LocalizedText storageFailureText{
    .zhHant = "無法在這台電腦上保存同步的進度，請確認磁碟還有空間，稍後會再試一次。",
    .zhHK = "",
    .zhHans = "无法在这台电脑上保存同步的进度，请确认磁盘还有空间，稍后会再试一次。",
    .en = "Couldn't save the sync's progress on this computer. Check that the disk has free space; it will be tried again.",
    .ja = "このコンピュータに同期の進み具合を保存できませんでした。ディスクの空き容量を確認してください。あとでもう一度試します。",
    .ko = "이 컴퓨터에 동기화 진행 상태를 저장하지 못했습니다. 디스크 여유 공간을 확인하세요. 잠시 후 다시 시도합니다.",
};

// Has one {} for the minimum, while passwordShortText also counts what is lacking. This one
// answers a PasswordProblem, which reaches passwordProblem() without the length of the password.
constexpr LocalizedText tooShortText{"密碼至少要 {} 個字元。", "", "密码至少要 {} 个字符。", "Use at least {} characters.",
                                     "パスワードは{}文字以上にしてください。", "비밀번호는 {}자 이상이어야 합니다."};
// The upper limit is fixed text, unlike the minimum in tooShortText, which is filled in from a
// constant.
constexpr LocalizedText tooLongText{"密碼太長了，最多 200 個字元。", "", "密码太长了，最多 200 个字符。",
                                    "That password is too long — 200 characters at most.",
                                    "パスワードが長すぎます。200文字以内にしてください。",
                                    "비밀번호가 너무 깁니다. 200자 이하로 입력해 주세요."};
constexpr LocalizedText tooSimpleText{
    "這個密碼太常見或太單調（至少要有 5 種不同的字元），請換一個。", "",
    "这个密码太常见或太单调（至少要有 5 种不同的字符），请换一个。",
    "That password is too common or too repetitive (use at least 5 different characters). Please choose another.",
    "このパスワードはよく使われているか、単調すぎます（5種類以上の文字を使ってください）。別のパスワードにしてください。",
    "너무 흔하거나 단조로운 비밀번호입니다(서로 다른 문자를 5가지 이상 사용해 주세요). 다른 비밀번호를 입력해 주세요."};
constexpr LocalizedText containsEmailText{
    "密碼不能包含郵箱 @ 前面的名字，請換一個。", "", "密码不能包含邮箱 @ 前面的名字，请换一个。",
    "The password can’t contain the part of your email before the @. Please choose another.",
    "パスワードにメールアドレスの @ より前の部分を含めることはできません。別のパスワードにしてください。",
    "비밀번호에 이메일의 @ 앞부분을 넣을 수 없습니다. 다른 비밀번호를 입력해 주세요."};
// Serves as the general answer when no narrower reason is known, so it sums up several rules at
// once. It names the minimum length, common passwords and the email name, but not the upper limit
// or the count of different characters, which tooLongText and tooSimpleText cover.
constexpr LocalizedText invalidPasswordText{
    "密碼至少 10 個字元，不能是常見密碼，也不能包含郵箱名稱。", "", "密码至少 10 个字符，不能是常见密码，也不能包含邮箱名称。",
    "Use at least 10 characters, not a common password, and not your email name.",
    "パスワードは10文字以上で、よく使われるものやメールアドレスの名前を含むものは使えません。",
    "비밀번호는 10자 이상이어야 하며 흔한 비밀번호나 이메일 이름을 포함할 수 없습니다."};

// Worded as a condition, so the message itself does not say whether the address is already taken.
// The person finds that out from the mailbox: either a code arrives or a note that an account
// exists.
constexpr LocalizedText codeSentRegisterText{
    "如果這個郵箱可以註冊，驗證碼已寄出，10 分鐘內有效；也請看看垃圾郵件匣。若收到的是「已有帳號」的提示信，請改用登入或忘記密碼。",
    "",
    "如果这个邮箱可以注册，验证码已寄出，10 分钟内有效；也请看看垃圾邮件箱。如果收到的是「已有账号」的提示信，请改用登录或忘记密码。",
    "If this email can be used to sign up, a code is on its way. It expires in 10 minutes — check spam too. If you get an “already has an account” email instead, sign in or reset your password.",
    "このメールアドレスで登録できる場合は、確認コードを送りました。有効期限は10分です。迷惑メールフォルダもご確認ください。「すでにアカウントがあります」というお知らせが届いた場合は、ログインするかパスワードを再設定してください。",
    "이 이메일로 가입할 수 있다면 인증 코드를 보냈습니다. 10분 동안 유효하며 스팸함도 확인해 주세요. ‘이미 계정이 있습니다’라는 안내 메일을 받으셨다면 로그인하거나 비밀번호를 재설정해 주세요."};
// Also the table codeSent() starts from before it looks at the purpose. Like the reset text it
// only says "if", without confirming that there is an account.
constexpr LocalizedText codeSentLoginText{
    "如果這個郵箱有辰冊帳號，驗證碼已寄出，10 分鐘內有效；也請看看垃圾郵件匣。", "",
    "如果这个邮箱有辰册账号，验证码已寄出，10 分钟内有效；也请看看垃圾邮件箱。",
    "If this email has a Veltrane account, a code is on its way. It expires in 10 minutes — check spam too.",
    "このメールアドレスに辰帖のアカウントがある場合は、確認コードを送りました。有効期限は10分です。迷惑メールフォルダもご確認ください。",
    "이 이메일에 Veltrane 계정이 있다면 인증 코드를 보냈습니다. 10분 동안 유효하며 스팸함도 확인해 주세요."};
// Same as codeSentLoginText, with one more sentence about typing errors. A mistyped address gives
// no other sign here, because the message does not say whether the account was found.
constexpr LocalizedText codeSentResetText{
    "如果這個郵箱有辰冊帳號，驗證碼已寄出，10 分鐘內有效；也請看看垃圾郵件匣。一直收不到的話，請檢查郵箱有沒有打錯。", "",
    "如果这个邮箱有辰册账号，验证码已寄出，10 分钟内有效；也请看看垃圾邮件箱。一直收不到的话，请检查邮箱有没有打错。",
    "If this email has a Veltrane account, a code is on its way. It expires in 10 minutes — check spam too. If nothing arrives, check the address for typos.",
    "このメールアドレスに辰帖のアカウントがある場合は、確認コードを送りました。有効期限は10分です。迷惑メールフォルダもご確認ください。届かない場合は、メールアドレスに誤りがないかご確認ください。",
    "이 이메일에 Veltrane 계정이 있다면 인증 코드를 보냈습니다. 10분 동안 유효하며 스팸함도 확인해 주세요. 메일이 오지 않으면 이메일 주소에 오타가 없는지 확인해 주세요."};
// Stated as a fact and not as a condition: the code goes to the address of the account itself, so
// there is no doubt about whether the account exists.
constexpr LocalizedText codeSentDeleteText{
    "確認碼已寄到這個帳號的郵箱，10 分鐘內有效；也請看看垃圾郵件匣。", "",
    "确认码已发到这个账号的邮箱，10 分钟内有效；也请看看垃圾邮件箱。",
    "We emailed a confirmation code to this account’s address. It expires in 10 minutes — check spam too.",
    "このアカウントのメールアドレスに確認コードを送りました。有効期限は10分です。迷惑メールフォルダもご確認ください。",
    "이 계정의 이메일로 확인 코드를 보냈습니다. 10분 동안 유효하며 스팸함도 확인해 주세요."};
// English and Korean begin with a space because codeSent() appends this straight after a finished
// sentence, without sentenceJoin(). Dropping the space would run the sentences together; adding
// sentenceJoin() there as well would double it.
constexpr LocalizedText codeSentAgainText{
    "請以最新一封郵件為準，之前寄出的碼已失效。", "", "请以最新一封邮件为准，之前发出的码已失效。",
    " Use the newest email — earlier codes no longer work.", "最新のメールのコードをお使いください。以前に送ったコードは無効です。",
    " 가장 최근 메일의 코드를 사용해 주세요. 이전에 보낸 코드는 더 이상 쓸 수 없습니다."};

// Gives plain decimal digits with no grouping, so 1234 stays "1234" in each language. A negative
// value keeps its minus sign.
std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// Sentences follow each other with a space in English and Korean, directly in Japanese and Chinese.
std::string_view sentenceJoin(Language language) noexcept
{
    // Any language other than these two gets the empty join. A language added later that separates
    // sentences with spaces has to be named here, or intro() and the refreshFailed notice will run
    // its sentences together.
    return language == Language::en || language == Language::ko ? " " : "";
}

} // namespace

// The accessors from here to wiped() each look up one table with the current m_language and build
// no string. They can return views because the tables are constants at namespace scope, made from
// literals that last for the whole program. Text put together at run time must not be returned
// this way, since the view would outlive its string; the methods further down return std::string
// for that reason.
std::string_view AccountStrings::title() const noexcept { return titleText(m_language); }
std::string_view AccountStrings::consentTitle() const noexcept { return consentTitleText(m_language); }
std::string_view AccountStrings::consentAgree() const noexcept { return consentAgreeText(m_language); }
std::string_view AccountStrings::cancel() const noexcept { return cancelText(m_language); }
std::string_view AccountStrings::consentBody() const noexcept { return consentBodyText(m_language); }
std::string_view AccountStrings::wipeCloud() const noexcept { return wipeCloudText(m_language); }
std::string_view AccountStrings::wipeConfirm() const noexcept { return wipeConfirmText(m_language); }
std::string_view AccountStrings::email() const noexcept { return emailText(m_language); }
std::string_view AccountStrings::code() const noexcept { return codeText(m_language); }
std::string_view AccountStrings::signedOutNote() const noexcept { return signedOutNoteText(m_language); }
std::string_view AccountStrings::resetHeading() const noexcept { return resetHeadingText(m_language); }
std::string_view AccountStrings::heading() const noexcept { return headingText(m_language); }
std::string_view AccountStrings::resetHeadingValue() const noexcept { return resetHeadingValueText(m_language); }
std::string_view AccountStrings::headingValue() const noexcept { return headingValueText(m_language); }
std::string_view AccountStrings::modePicker() const noexcept { return modePickerText(m_language); }
std::string_view AccountStrings::newPassword() const noexcept { return newPasswordText(m_language); }
std::string_view AccountStrings::password() const noexcept { return passwordText(m_language); }
std::string_view AccountStrings::passwordPrompt() const noexcept { return passwordPromptText(m_language); }
std::string_view AccountStrings::createPasswordPrompt() const noexcept { return createPasswordPromptText(m_language); }
std::string_view AccountStrings::newPasswordPrompt() const noexcept { return newPasswordPromptText(m_language); }
std::string_view AccountStrings::forgotPassword() const noexcept { return forgotPasswordText(m_language); }
std::string_view AccountStrings::sendCode() const noexcept { return sendCodeText(m_language); }
std::string_view AccountStrings::resendCode() const noexcept { return resendCodeText(m_language); }
std::string_view AccountStrings::backToSignIn() const noexcept { return backToSignInText(m_language); }
std::string_view AccountStrings::signIn() const noexcept { return signInText(m_language); }
// failure() also inserts this label into the message about wrong credentials, so renaming it here
// keeps that message in step.
std::string_view AccountStrings::createAccount() const noexcept { return createAccountText(m_language); }
std::string_view AccountStrings::setPassword() const noexcept { return setPasswordText(m_language); }
std::string_view AccountStrings::passwordHint() const noexcept { return passwordHintText(m_language); }
std::string_view AccountStrings::hidePassword() const noexcept { return hidePasswordText(m_language); }
std::string_view AccountStrings::showPassword() const noexcept { return showPasswordText(m_language); }
std::string_view AccountStrings::backup() const noexcept { return backupText(m_language); }
std::string_view AccountStrings::storage() const noexcept { return storageText(m_language); }
std::string_view AccountStrings::lastSync() const noexcept { return lastSyncText(m_language); }
std::string_view AccountStrings::never() const noexcept { return neverText(m_language); }
std::string_view AccountStrings::sectionAccount() const noexcept { return sectionAccountText(m_language); }
std::string_view AccountStrings::syncToggle() const noexcept { return syncToggleText(m_language); }
std::string_view AccountStrings::syncNow() const noexcept { return syncNowText(m_language); }
std::string_view AccountStrings::sectionSync() const noexcept { return sectionSyncText(m_language); }
std::string_view AccountStrings::calendarToggle() const noexcept { return calendarToggleText(m_language); }
std::string_view AccountStrings::calendarDenied() const noexcept { return calendarDeniedText(m_language); }
std::string_view AccountStrings::openCalendarAccess() const noexcept { return openCalendarAccessText(m_language); }
std::string_view AccountStrings::calendarFooter() const noexcept { return calendarFooterText(m_language); }
std::string_view AccountStrings::overriddenTitle() const noexcept { return overriddenTitleText(m_language); }
std::string_view AccountStrings::sectionDevices() const noexcept { return sectionDevicesText(m_language); }
std::string_view AccountStrings::loading() const noexcept { return loadingText(m_language); }
std::string_view AccountStrings::signOut() const noexcept { return signOutText(m_language); }
std::string_view AccountStrings::sectionDanger() const noexcept { return sectionDangerText(m_language); }
std::string_view AccountStrings::deleteConfirm() const noexcept { return deleteConfirmText(m_language); }
std::string_view AccountStrings::deleteSendCode() const noexcept { return deleteSendCodeText(m_language); }
std::string_view AccountStrings::deleteFooter() const noexcept { return deleteFooterText(m_language); }
std::string_view AccountStrings::deleteAccount() const noexcept { return deleteAccountText(m_language); }
std::string_view AccountStrings::syncFooter() const noexcept { return syncFooterText(m_language); }
std::string_view AccountStrings::retry() const noexcept { return retryText(m_language); }
std::string_view AccountStrings::thisDevice() const noexcept { return thisDeviceText(m_language); }
std::string_view AccountStrings::signOutDevice() const noexcept { return signOutDeviceText(m_language); }
std::string_view AccountStrings::syncing() const noexcept { return syncingText(m_language); }
std::string_view AccountStrings::stateActive() const noexcept { return stateActiveText(m_language); }
std::string_view AccountStrings::stateGrace() const noexcept { return stateGraceText(m_language); }
std::string_view AccountStrings::stateNone() const noexcept { return stateNoneText(m_language); }
std::string_view AccountStrings::modeReset() const noexcept { return modeResetText(m_language); }
// The bare name, without the quotation marks that calendarFooterText puts around it.
std::string_view AccountStrings::calendarName() const noexcept { return calendarNameText(m_language); }
// From here to wiped() the accessors supply the fixed texts that notice() returns, apart from
// refreshFailed(), which is only the first part of its notice.
std::string_view AccountStrings::resetDone() const noexcept { return resetDoneText(m_language); }
std::string_view AccountStrings::deleted() const noexcept { return deletedText(m_language); }
std::string_view AccountStrings::signedOutNotice() const noexcept { return signedOutNoticeText(m_language); }
std::string_view AccountStrings::restored() const noexcept { return restoredText(m_language); }
std::string_view AccountStrings::sessionEnded() const noexcept { return sessionEndedText(m_language); }
std::string_view AccountStrings::refreshFailed() const noexcept { return refreshFailedText(m_language); }
std::string_view AccountStrings::deviceSignedOut() const noexcept { return deviceSignedOutText(m_language); }
std::string_view AccountStrings::wiped() const noexcept { return wipedText(m_language); }

// Joins three separate sentences with the gap that suits the language. English gets one space
// between them, while Japanese and Chinese sentences follow each other directly.
std::string AccountStrings::intro() const
{
    const std::string_view join = sentenceJoin(m_language);
    // The string is created from the first sentence and then grown in place, so each append works
    // on the same temporary. The join is added twice and not after the last sentence, which leaves
    // no trailing space.
    return std::string(introFirstText(m_language)).append(join).append(introMiddleText(m_language)).append(join).append(
        introLastText(m_language));
}

std::string AccountStrings::missing(const AccountFormRules::Missing& missing) const
{
    using Case = AccountFormRules::Missing::Case;
    // Without a default label, a compiler that warns about unhandled enumerators can point here
    // when a case is added to Missing::Case.
    switch (missing.which) {
    case Case::email: return std::string(missingEmailText(m_language));
    case Case::emailFormat: return std::string(missingEmailFormatText(m_language));
    case Case::password: return std::string(missingPasswordText(m_language));
    case Case::code:
        // With nothing entered, "you have 0" would be an odd thing to read, so zero gets the plain
        // request for the code. A negative count ends up there too. From 1 upwards the count is
        // shown: 5 gives "The code has 6 digits (you have 5)."
        if (missing.count <= 0)
            return std::string(missingCodeText(m_language));
        return fillIn(codeCountText(m_language), number(missing.count));
    case Case::passwordShort: {
        // Binds to one of the two tables without copying it. Only exactly 1 takes the singular,
        // and the choice is made before the language is known, which works because the tables are
        // alike outside English.
        const LocalizedText& pattern = missing.count == 1 ? passwordShortOneText : passwordShortText;
        // The order of the two values has to match the order of the {} in the pattern: lacking
        // first, minimum second. With a count of 3 and a minimum of 10, English reads "Password
        // needs 3 more characters (at least 10)." The temporary strings from number() last until
        // the whole expression is done, so they are still there while fillIn works.
        return fillIn(pattern(m_language), {number(missing.count), number(AccountFormRules::minPassword)});
    }
    }
    // Reached only by a value outside the listed cases. The result is then an empty string, unlike
    // failure(), which falls back to a general message.
    return {};
}

std::string AccountStrings::items(std::int64_t count) const
{
    // The inner parentheses pick the table first, and the language is applied to the one chosen. A
    // count of 1 gives "1 item"; 0 and 2 give "0 items" and "2 items".
    return fillIn((count == 1 ? oneItemText : itemsText)(m_language), number(count));
}

// Expects a date already formatted for display, in the same language as this object. It goes into
// the pattern as it comes, with no parsing or check, so an empty one leaves just the words around
// it.
std::string AccountStrings::until(std::string_view shownDate) const
{
    return fillIn(untilText(m_language), shownDate);
}

// Follows the same rule as until(): the caller formats the date and this only places it. "5 May"
// gives "Signed in 5 May" in English, while Japanese puts the date first.
std::string AccountStrings::signedInOn(std::string_view shownDate) const
{
    return fillIn(signedInOnText(m_language), shownDate);
}

// Maps a platform identifier to the name shown for a device. The comparison is exact and
// case-sensitive, so "ios" gives "iPhone" but "iOS" falls through to the general text. The results
// are literals or table entries, never pieces of the argument, so the view stays valid after the
// platform string is gone.
std::string_view AccountStrings::deviceKind(std::string_view platform) const noexcept
{
    if (platform == "ios")
        return "iPhone";
    if (platform == "ipados")
        return "iPad";
    if (platform == "macos")
        return "Mac";
    if (platform == "android")
        return "Android";
    if (platform == "windows")
        return "Windows";
    if (platform == "linux")
        return "Linux";
    // The first identifier whose name depends on the language. The ones before it return product
    // names that read the same everywhere.
    if (platform == "web")
        return webText(m_language);
    // Takes in an empty identifier and any platform not listed above, so a device of an unknown
    // kind still gets a label in the list.
    return otherDeviceText(m_language);
}

// Gives the reason a password was refused. It receives only the kind of problem, not the password,
// so the texts can state the rule but not how far off the entry was.
std::string AccountStrings::passwordProblem(AccountWire::PasswordProblem problem) const
{
    using Problem = AccountWire::PasswordProblem;
    switch (problem) {
    // The only problem whose text has a number filled in. With a minimum of 10, English reads "Use
    // at least 10 characters."
    case Problem::tooShort: return fillIn(tooShortText(m_language), number(AccountFormRules::minPassword));
    case Problem::tooLong: return std::string(tooLongText(m_language));
    case Problem::tooSimple: return std::string(tooSimpleText(m_language));
    case Problem::containsEmail: return std::string(containsEmailText(m_language));
    case Problem::invalid: return std::string(invalidPasswordText(m_language));
    }
    // A value outside the enumerators gets the same general text as Problem::invalid. That still
    // tells the user what to change, which an empty string would not.
    return std::string(invalidPasswordText(m_language));
}

// Chooses the one message for a failed request. It is used directly by notice() for a plain
// failure and as the second sentence of a failed refresh, so each text has to read as complete
// sentences and must not begin with a space.
std::string AccountStrings::failure(const AccountService::Failure& failure) const
{
    using Case = AccountService::Failure::Case;
    // Saves repeating the language and the conversion to an owned string in each case. It is meant
    // for tables without a {}: a pattern sent through it would show the braces to the user, which
    // is why the credentials case calls fillIn instead.
    const auto text = [this](const LocalizedText& table) { return std::string(table(m_language)); };
    switch (failure.which) {
    // The only case that reads failure.problem; the others depend on failure.which alone.
    case Case::password: return passwordProblem(failure.problem);
    // Inserts the label in the current language, so the message quotes the same words as the
    // control it refers to. English ends with: Choose “Create account” above.
    case Case::invalidCredentials: return fillIn(invalidCredentialsText(m_language), createAccount());
    case Case::codeRequired: return text(codeRequiredText);
    case Case::invalidCode: return text(invalidCodeText);
    case Case::locked: return text(lockedText);
    case Case::tooManyCodes: return text(tooManyCodesText);
    case Case::disabled: return text(disabledText);
    case Case::exists: return text(existsText);
    case Case::invalidEmail: return text(invalidEmailText);
    case Case::mailUnavailable: return text(mailUnavailableText);
    case Case::unauthorized: return text(unauthorizedText);
    case Case::network: return text(networkText);
    case Case::backupInactive: return text(backupInactiveText);
    case Case::backupReadOnly: return text(backupReadOnlyText);
    case Case::quota: return text(quotaText);
    case Case::invalidRequest: return text(invalidRequestText);
    case Case::notFound: return text(notFoundText);
    case Case::server: return text(serverText);
    case Case::other: return text(otherText);
    // This wording comes from AccountCopy and not from a table here, so changes to it belong
    // there.
    case Case::secretStoreUnavailable: return std::string(AccountCopy::secretStoreUnavailable(m_language));
    case Case::storage: return text(storageFailureText);
    }
    // Keeps an unexpected value from producing an empty message: it is treated like Case::other.
    return text(otherText);
}

// Confirms that a code was requested. The purpose picks the main text, and again adds a warning
// that earlier codes have stopped working.
std::string AccountStrings::codeSent(AccountFlow::CodePurpose purpose, bool again) const
{
    using Purpose = AccountFlow::CodePurpose;
    // Starts from the login text, so the pointer is valid even if no case below matches. A pointer
    // is used rather than a reference because the choice is made after the declaration, and a
    // reference cannot be bound anew.
    const LocalizedText* table = &codeSentLoginText;
    switch (purpose) {
    case Purpose::registration: table = &codeSentRegisterText; break;
    case Purpose::login: table = &codeSentLoginText; break;
    case Purpose::reset: table = &codeSentResetText; break;
    case Purpose::deletion: table = &codeSentDeleteText; break;
    }
    std::string text((*table)(m_language));
    // Appended without sentenceJoin(), because this table carries its own leading space in the
    // languages that need one.
    if (again)
        text.append(codeSentAgainText(m_language));
    return text;
}

// Gives the line shown after an account action. Which other fields of the notice matter depends on
// which: purpose and again count only for codeSent, and failure only for refreshFailed and
// failure. The remaining cases have a fixed text.
std::string AccountStrings::notice(const AccountFlow::Notice& notice) const
{
    using Case = AccountFlow::Notice::Case;
    switch (notice.which) {
    case Case::codeSent: return codeSent(notice.purpose, notice.again);
    case Case::refreshFailed: {
        // Says first what went wrong and then why. For a network failure English reads "Couldn’t
        // load your latest account details. Can’t reach the server. Check your connection and try
        // again." The join is needed because neither part brings its own space.
        return std::string(refreshFailed()).append(sentenceJoin(m_language)).append(failure(notice.failure));
    }
    case Case::failure: return failure(notice.failure);
    // Uses the same table as failure() does for its case of this name, so a request for a code
    // reads the same whether it arrives as a notice or as a failure.
    case Case::codeRequired: return std::string(codeRequiredText(m_language));
    case Case::resetDone: return std::string(resetDone());
    case Case::signedOut: return std::string(signedOutNotice());
    case Case::deleted: return std::string(deleted());
    case Case::restored: return std::string(restored());
    case Case::sessionEnded: return std::string(sessionEnded());
    case Case::deviceSignedOut: return std::string(deviceSignedOut());
    case Case::wiped: return std::string(wiped());
    }
    // A value outside the listed cases gives an empty string, as in missing(), so a new kind of
    // notice shows no text until it gets its own case above.
    return {};
}

} // namespace VeltraneUI
