#include "Information/PrivacyCopy.h"

#include <CalendarCore/ObservatoryOverrides.h>

#include <cstdio>

namespace VeltraneUI::PrivacyCopy {

using Kind = LocalDataInventory::Kind;
using Excluded = LocalDataInventory::Excluded;

const LocalizedText centreTitle{"隱私中心", {}, "隐私中心", "Privacy", "プライバシー", "개인정보 보호"};
const LocalizedText permissionsHeader{"權限狀態", {}, "权限状态", "Permissions", "権限の状態", "권한 상태"};
const LocalizedText notificationsLabel{"通知", {}, "通知", "Notifications", "通知", "알림"};
const LocalizedText locationLabel{"位置", {}, "位置", "Location", "位置情報", "위치"};
const LocalizedText systemCalendarLabel{"系統日曆", {}, "系统日历", "System calendar", "システムカレンダー", "시스템 캘린더"};
const LocalizedText stateNotRequested{"未授權", {}, "未授权", "Not requested", "未設定", "요청 전"};
const LocalizedText stateAllowed{"已授權", {}, "已授权", "Allowed", "許可済み", "허용됨"};
const LocalizedText stateDenied{"已拒絕", {}, "已拒绝", "Denied", "拒否済み", "거부됨"};
const LocalizedText stateRestricted{"受限制", {}, "受限制", "Restricted", "制限あり", "제한됨"};
const LocalizedText stateUnavailable{"無法使用", {}, "无法使用", "Unavailable", "利用できません", "사용할 수 없음"};
const LocalizedText inventoryTitle{"本機資料清單", {}, "本机数据清单", "What is stored here", "この端末のデータ一覧",
                                   "이 기기의 데이터 목록"};
const LocalizedText exportData{"資料匯出", {}, "数据导出", "Export data", "データの書き出し", "데이터 내보내기"};
const LocalizedText importData{"資料匯入", {}, "数据导入", "Import data", "データの読み込み", "데이터 가져오기"};
const LocalizedText privacyPolicy{"隱私政策", {}, "隐私政策", "Privacy policy", "プライバシーポリシー", "개인정보 처리방침"};
const LocalizedText accessibilityStatement{"無障礙聲明", {}, "无障碍声明", "Accessibility statement",
                                           "アクセシビリティに関する声明", "접근성 성명"};
const LocalizedText noBrowser{"沒有瀏覽器能打開這個網頁。可以複製網址，用其他方式打開。", {},
                              "没有浏览器能打开这个网页。可以复制网址，用其他方式打开。",
                              "No browser could open this page. You can copy its address and open it another way.",
                              "このページを開けるブラウザがありません。アドレスをコピーして、別の方法で開いてください。",
                              "이 페이지를 열 수 있는 브라우저가 없습니다. 주소를 복사해 다른 방법으로 열어 주세요."};
const LocalizedText copyLink{"複製網址", {}, "复制网址", "Copy address", "アドレスをコピー", "주소 복사"};
const LocalizedText storedHeader{"本機存了什麼", {}, "本机存了什么", "Stored on this device", "この端末に保存されているもの",
                                 "이 기기에 저장된 항목"};
const LocalizedText neverStoredHeader{"本機不含", {}, "本机不含", "Never stored", "保存しないもの", "저장하지 않는 항목"};
const LocalizedText unreadable{"暫時讀不到", {}, "暂时读不到", "Cannot read right now", "現在読み込めません",
                               "지금은 읽을 수 없음"};
const LocalizedText present{"有", {}, "有", "Yes", "あり", "있음"};
const LocalizedText licencesTitle{"開源許可", {}, "开源许可", "Open-source licences", "オープンソースライセンス",
                                  "오픈 소스 라이선스"};
const LocalizedText licenceLabel{"授權條款", {}, "授权条款", "Licence", "ライセンス", "라이선스"};
const LocalizedText copyrightLabel{"版權", {}, "版权", "Copyright", "著作権表示", "저작권"};
const LocalizedText fullTextLabel{"完整條款", {}, "完整条款", "Full text", "全文", "전문"};
const LocalizedText filesHeader{"本機檔案", {}, "本机文件", "Files on this computer", "このコンピューター上のファイル",
                                "이 컴퓨터의 파일"};
const LocalizedText fileAbsent{"尚未建立", {}, "尚未创建", "Not created yet", "まだありません", "아직 없음"};
const LocalizedText fileUnreadable{"無法讀取", {}, "无法读取", "Cannot be read", "読み込めません", "읽을 수 없음"};
const LocalizedText calendarFolderLabel{"日曆資料夾", {}, "日历文件夹", "Calendar folder", "カレンダーのフォルダー",
                                        "캘린더 폴더"};
const LocalizedText calendarFolderNone{"未選擇", {}, "未选择", "None chosen", "未選択", "선택 안 함"};
const LocalizedText notificationServiceMissing{"沒有正在執行的通知服務", {}, "没有正在运行的通知服务",
                                               "No notification service is running", "通知サービスが動いていません",
                                               "실행 중인 알림 서비스가 없습니다"};
const LocalizedText locationNote{
    "位置由桌面的 GeoClue 服務經 Qt Positioning 提供：服務拒絕存取即為「已拒絕」，沒有可用來源即為「無法使用」；可在桌面的隱私設定中更改。",
    {},
    "位置由桌面的 GeoClue 服务经 Qt Positioning 提供：服务拒绝访问即为「已拒绝」，没有可用来源即为「无法使用」；可在桌面的隐私设置中更改。",
    "Location comes from the desktop's GeoClue service through Qt Positioning: an access error shows as Denied, no "
    "source as Unavailable. Change it in your desktop's privacy settings.",
    "位置情報はデスクトップの GeoClue サービスから Qt Positioning 経由で取得します。アクセスが拒否されると「拒否済み」、"
    "取得元がないと「利用できません」と表示されます。デスクトップのプライバシー設定で変更できます。",
    "위치는 데스크톱의 GeoClue 서비스에서 Qt Positioning을 통해 받습니다. 접근 오류는 「거부됨」, 제공원이 없으면 "
    "「사용할 수 없음」으로 표시됩니다. 데스크톱의 개인정보 설정에서 바꿀 수 있습니다."};
const LocalizedText openNotifications{"通知設定", {}, "通知设置", "Notification settings", "通知の設定", "알림 설정"};
const LocalizedText openCalendarAccess{"系統日曆存取", {}, "系统日历访问", "Calendar access", "カレンダーへのアクセス",
                                       "캘린더 접근"};
const LocalizedText permissionsNote{
    "這些權限由本 App 自己管理：通知的回答、系統日曆的存取設定與資料夾。",
    {},
    "这些权限由本 App 自己管理：通知的回答、系统日历的访问设置与文件夹。",
    "The app keeps these permissions itself: your answer on notifications, and the calendar access setting and folder.",
    "これらの権限は本アプリ自身が管理します：通知への回答、カレンダーのアクセス設定とフォルダー。",
    "이 권한은 앱이 직접 관리합니다: 알림에 대한 응답, 캘린더 접근 설정과 폴더."};

namespace {

// True on this desktop build: no push token, the online service's check-in at most every 20 hours,
// and libraries that the licences page lists.
constexpr LocalizedText summaryText{
    "無廣告 · 無追蹤 · 不登入也能用。日曆功能全部在本機運作。只有在你開著「聯網服務」時，App 才會最多每 20 小時一次把少量裝置資訊傳到我們的伺服器，"
    "不含你的日曆內容；只有在你登入並開啟雲備份時，你建立的日程與提醒才會加密備份到伺服器。本 App 不含任何第三方分析或廣告程式碼；所用的程式庫列在「開源許可」頁。",
    {},
    "无广告 · 无追踪 · 不登录也能用。日历功能全部在本机运行。只有在你开着「联网服务」时，App 才会最多每 20 小时一次把少量设备信息发送到我们的服务器，"
    "不含你的日历内容；只有在你登录并开启云备份时，你创建的日程与提醒才会加密备份到服务器。本 App 不含任何第三方分析或广告代码；所用的程序库列在「开源许可」页。",
    "No ads. No tracking. No sign-in needed. The calendar runs entirely on this computer. Only while Online services "
    "is on does the app send a little device information to our server, at most once every 20 hours, with nothing "
    "from your calendar. Only if you sign in and turn on cloud backup are the events and reminders you created "
    "backed up, encrypted. The app contains no third-party analytics or advertising code; the libraries it uses are "
    "listed under Open-source licences.",
    "広告なし · 追跡なし · ログイン不要。カレンダーの機能はすべてこのコンピューターで動作します。「オンラインサービス」をオンにしている間だけ、"
    "アプリは最大で20時間に1回、少量の端末情報を当社のサーバーに送信します。そこにカレンダーの内容は含まれません。ログインしてクラウドバックアップをオンにした場合に限り、"
    "作成した予定とリマインダーが暗号化してバックアップされます。本アプリにはサードパーティの分析・広告コードは含まれていません。使用しているライブラリは「オープンソースライセンス」に記載しています。",
    "광고 없음 · 추적 없음 · 로그인 없이 사용. 달력 기능은 모두 이 컴퓨터에서 작동합니다. 「온라인 서비스」를 켜 둔 동안에만 앱이 최대 20시간에 "
    "한 번 소량의 기기 정보를 저희 서버로 보내며, 달력 내용은 포함되지 않습니다. 로그인하고 클라우드 백업을 켠 경우에만 직접 만든 일정과 알림이 "
    "암호화되어 백업됩니다. 이 앱에는 서드파티 분석·광고 코드가 없으며, 사용하는 라이브러리는 「오픈 소스 라이선스」에 나와 있습니다."};

constexpr LocalizedText mirrorNote{
    "授權後，日曆事件會在 App 執行期間讀入記憶體供顯示，從不寫入本 App 的資料庫，結束 App 後不再保留。那是您日曆裡的資料，不屬於本 App。",
    {},
    "授权后，日历事件会在 App 运行期间读入内存供显示，从不写入本 App 的数据库，结束 App 后不再保留。那是您日历里的数据，不属于本 App。",
    "Once you grant access, calendar events are read into memory while the app is running so they can be shown. They "
    "are never written to this app's database and are not kept after the app quits. That data is your calendar's, "
    "not this app's.",
    "アクセスを許可すると、カレンダーのイベントは表示のため、アプリの実行中にメモリへ読み込まれます。このアプリのデータベースに書き込まれることは決してなく、"
    "アプリを終了すると保持されません。それはお使いのカレンダーのデータであり、このアプリのものではありません。",
    "접근을 허용하면 앱이 실행되는 동안 캘린더 일정을 표시하기 위해 메모리로 읽어 들입니다. 이 앱의 데이터베이스에는 절대 기록하지 않으며, 앱을 "
    "종료하면 보관하지 않습니다. 그것은 사용자 캘린더의 데이터이며, 이 앱의 것이 아닙니다."};

constexpr LocalizedText introText{
    "以下先列出資料來源：曆注與神煞的推算依據，以及節氣採用的公布口徑；再列出本 App 使用的開源程式庫及其授權條款。",
    {},
    "以下先列出数据来源：历注与神煞的推算依据，以及节气采用的公布口径；再列出本 App 使用的开源程序库及其授权条款。",
    "First come the data sources behind the almanac notes, and the published values the solar terms follow; then "
    "the open-source libraries this app uses, with their licences.",
    "まずデータの出典、すなわち暦注と神煞の算出根拠と二十四節気が採用している公表値を挙げ、続いて本アプリが使用しているオープンソースライブラリとそのライセンスを挙げます。",
    "먼저 데이터 출처, 즉 역주(曆注)와 신살의 산출 근거와 절기가 따르는 공표 기준을 나열하고, 이어서 이 앱이 사용하는 오픈 소스 라이브러리와 그 "
    "라이선스를 나열합니다."};

constexpr LocalizedText cnlunarUsage{
    "本 App 的部分數據取自開源專案 cnlunar 0.2.4：神煞、建除、日干支所對應的宜忌表與今日評等的等第表取自其原始碼中的靜態表（經程式抽取，並轉換繁簡與詞形）；"
    "部分神煞的判定表與用事詞目由其實際輸出反推；鋪注條例的執行次第參照其原始碼的行序。這些數據尚未逐條對照《協紀辨方書》原書核驗。",
    {},
    "本 App 的部分数据取自开源项目 cnlunar 0.2.4：神煞、建除、日干支所对应的宜忌表与今日评等的等第表取自其源代码中的静态表（经程序抽取，并转换繁简与词形）；"
    "部分神煞的判定表与用事词目由其实际输出反推；铺注条例的执行次第参照其源代码的行序。这些数据尚未逐条对照《协纪辨方书》原书核验。",
    "Part of this app's data comes from the open-source project cnlunar 0.2.4: the tables of favourable and "
    "unfavourable notes for each spirit, the day officers and the day pillars, and the daily-rating grade table, were "
    "extracted by script from static tables in its source code (with conversion between scripts and word forms); some "
    "spirit rules and almanac vocabulary were derived from its computed output; and the order in which the posting "
    "rules run follows the line order of its source. This data has not yet been checked line by line against the "
    "Xieji.",
    "このアプリのデータの一部は、オープンソースプロジェクト cnlunar 0.2.4 から取得しています。神煞・建除・日の干支に対応する宜忌の表と、本日の評価の等第表は、"
    "そのソースコード内の静的な表から取得しました（プログラムで抽出し、繁体字・簡体字と語形を変換）。一部の神煞の判定表と用事の語彙は、その実際の出力から逆算しました。"
    "鋪注条例の実行順序は、そのソースコードの行の順序に従っています。これらのデータは、まだ『協紀辨方書』の原書と一条ずつ照合して検証していません。",
    "이 앱의 데이터 일부는 오픈 소스 프로젝트 cnlunar 0.2.4에서 가져왔습니다. 신살, 건제(建除), 일간지(日干支)에 대응하는 의기(宜忌) 표와 오늘의 "
    "등제표(等第表)는 그 소스 코드의 정적 표에서 가져왔습니다(프로그램으로 추출하고 번체·간체와 어형을 변환). 일부 신살의 판정표와 용사(用事) 어휘는 "
    "실제 출력에서 역산했으며, 포주(鋪注) 조례의 실행 순서는 그 소스 코드의 행 순서를 따릅니다. 이 데이터는 아직 『협기변방서』 원서와 한 조목씩 "
    "대조하여 검증하지 않았습니다."};

constexpr LocalizedText xiejiUsage{
    "清乾隆六年（1741）敕撰，三十六卷。公有領域。本 App 以該書為所聲明的參照；實際的推算方式與數據來源，見「這些結論從哪裡來」一頁。",
    {},
    "清乾隆六年（1741）敕撰，三十六卷。公有领域。本 App 以该书为所声明的参照；实际的推算方式与数据来源，见「这些结论从哪里来」一页。",
    "Compiled by imperial order in 1741, in thirty-six volumes. Public domain. This app declares it as its reference; "
    "how the notes are actually computed, and where the data comes from, is described on the \"Where these "
    "conclusions come from\" page.",
    "清の乾隆六年（1741年）に勅命により編纂、全三十六巻。パブリックドメイン。このアプリは同書を参照元として掲げています。実際の算出方法とデータの出典は、"
    "「これらの結論の出どころ」のページをご覧ください。",
    "청 건륭 6년(1741)에 칙명으로 편찬된 36권의 책입니다. 퍼블릭 도메인입니다. 이 앱은 이 책을 참조 기준으로 밝히고 있습니다. 실제 산출 방식과 "
    "데이터 출처는 「이 결론은 어디에서 왔나」 페이지를 참고하십시오."};

constexpr LocalizedText solarTermUsage{
    "所顯示的節氣日期以香港天文台公布值為準。本 App 自行推算，並在 {} 個與其公布值不一致的節氣日期採用其取值。",
    {},
    "所显示的节气日期以香港天文台公布值为准。本 App 自行推算，并在 {} 个与其公布值不一致的节气日期采用其取值。",
    "The solar-term dates shown follow the values published by the Hong Kong Observatory. This app computes them "
    "itself, and adopts the observatory's value for the {} dates where the two differ.",
    "表示する二十四節気の日付は、香港天文台の公表値に準拠します。このアプリは独自に算出し、公表値と異なる{}件の日付については、天文台の値を採用しています。",
    "표시되는 절기 날짜는 홍콩 천문대의 공표값을 기준으로 합니다. 이 앱은 자체적으로 계산하며, 공표값과 일치하지 않는 {}개의 절기 날짜에는 "
    "천문대의 값을 채택합니다."};

constexpr LocalizedText qtUsage{
    "Qt 6 是本 App 的視窗、繪圖、網路、D-Bus 與定位框架，以動態程式庫連結；你可以換用自己的 Qt 版本。",
    {},
    "Qt 6 是本 App 的窗口、绘图、网络、D-Bus 与定位框架，以动态程序库链接；你可以换用自己的 Qt 版本。",
    "Qt 6 is the app's framework for windows, drawing, networking, D-Bus and positioning. It is linked as shared "
    "libraries, so you can use your own build of Qt in its place.",
    "Qt 6 は本アプリのウィンドウ、描画、ネットワーク、D-Bus、位置情報の枠組みで、共有ライブラリとしてリンクしています。ご自身の Qt に置き換えて使うこともできます。",
    "Qt 6은 이 앱의 창, 그리기, 네트워크, D-Bus, 위치 기능의 프레임워크이며 공유 라이브러리로 링크됩니다. 직접 빌드한 Qt로 바꿔 쓸 수 있습니다."};

constexpr LocalizedText libicalUsage{
    "libical 讀寫 iCalendar（.ics）檔，用於系統日曆資料夾的鏡像與日曆匯入匯出；以動態程式庫連結。",
    {},
    "libical 读写 iCalendar（.ics）文件，用于系统日历文件夹的镜像与日历导入导出；以动态程序库链接。",
    "libical reads and writes iCalendar (.ics) files: the system-calendar folder's mirror and calendar import and "
    "export. It is linked as a shared library.",
    "libical は iCalendar（.ics）ファイルを読み書きし、システムカレンダーのフォルダーのミラーとカレンダーの読み込み・書き出しに使います。共有ライブラリとしてリンクしています。",
    "libical은 iCalendar(.ics) 파일을 읽고 쓰며, 시스템 캘린더 폴더의 미러와 캘린더 가져오기·내보내기에 쓰입니다. 공유 라이브러리로 링크됩니다."};

constexpr LocalizedText qrencodeUsage{
    "libqrencode 為分享卡片產生 QR 碼；以動態程式庫連結。",
    {},
    "libqrencode 为分享卡片生成二维码；以动态程序库链接。",
    "libqrencode draws the QR codes of the share cards. It is linked as a shared library.",
    "libqrencode は共有カードの QR コードを生成します。共有ライブラリとしてリンクしています。",
    "libqrencode는 공유 카드의 QR 코드를 만듭니다. 공유 라이브러리로 링크됩니다."};

constexpr LocalizedText libsecretUsage{
    "libsecret 把帳號的登入憑證存進桌面的金鑰圈（Secret Service），不以明文寫入檔案；以動態程式庫連結。",
    {},
    "libsecret 把账号的登录凭证存进桌面的密钥环（Secret Service），不以明文写入文件；以动态程序库链接。",
    "libsecret keeps the account's sign-in credentials in the desktop keyring (Secret Service), never in a plain "
    "file. It is linked as a shared library.",
    "libsecret はアカウントのログイン情報をデスクトップのキーリング（Secret Service）に保存し、平文のファイルには書きません。共有ライブラリとしてリンクしています。",
    "libsecret은 계정의 로그인 자격 증명을 데스크톱 키링(Secret Service)에 보관하며 평문 파일에 쓰지 않습니다. 공유 라이브러리로 링크됩니다."};

constexpr LocalizedText glibUsage{
    "GLib（含 GObject 與 GIO）是 libsecret 所需的基礎程式庫，隨它一起以動態程式庫連結。",
    {},
    "GLib（含 GObject 与 GIO）是 libsecret 所需的基础程序库，随它一起以动态程序库链接。",
    "GLib, with GObject and GIO, is the base library libsecret needs; it is linked as a shared library along with it.",
    "GLib（GObject と GIO を含む）は libsecret が必要とする基盤ライブラリで、共有ライブラリとして一緒にリンクしています。",
    "GLib(GObject와 GIO 포함)는 libsecret에 필요한 기반 라이브러리이며, 함께 공유 라이브러리로 링크됩니다."};

constexpr LocalizedText jsonUsage{
    "nlohmann/json 讀寫本 App 的 JSON 檔（事件、提醒、設定等）；其原始碼編譯進本 App。",
    {},
    "nlohmann/json 读写本 App 的 JSON 文件（事件、提醒、设置等）；其源代码编译进本 App。",
    "nlohmann/json reads and writes the app's JSON files (events, reminders, settings and more). Its source is "
    "compiled into the app.",
    "nlohmann/json は本アプリの JSON ファイル（イベント、リマインダー、設定など）を読み書きします。そのソースコードは本アプリに組み込まれています。",
    "nlohmann/json은 이 앱의 JSON 파일(일정, 알림, 설정 등)을 읽고 씁니다. 그 소스 코드는 앱에 컴파일되어 들어 있습니다."};

constexpr LocalizedText dateUsage{
    "Howard Hinnant 的 date 程式庫以系統時區資料庫換算各地時間；其原始碼編譯進本 App，時區部分以動態程式庫連結。",
    {},
    "Howard Hinnant 的 date 程序库以系统时区数据库换算各地时间；其源代码编译进本 App，时区部分以动态程序库链接。",
    "Howard Hinnant's date library converts times between zones with the system's time-zone database. Its headers "
    "are compiled into the app and its time-zone part is linked as a shared library.",
    "Howard Hinnant の date ライブラリは、システムのタイムゾーンデータベースで各地の時刻を換算します。ヘッダーは本アプリに組み込まれ、タイムゾーン部分は共有ライブラリとしてリンクしています。",
    "Howard Hinnant의 date 라이브러리는 시스템 시간대 데이터베이스로 각지의 시각을 환산합니다. 헤더는 앱에 컴파일되어 들어 있고, 시간대 부분은 "
    "공유 라이브러리로 링크됩니다."};

} // namespace

std::string_view summary(Language language) noexcept
{
    return summaryText(language);
}

std::string_view kindTitle(Kind kind, Language language) noexcept
{
    static constexpr LocalizedText titles[]{
        {"自建事件", {}, "自建事件", "Your events", "自分で作成したイベント", "직접 만든 일정"},
        {"農曆提醒", {}, "农历提醒", "Lunar reminders", "旧暦のリマインダー", "음력 알림"},
        {"已儲存城市", {}, "已保存城市", "Saved cities", "保存した都市", "저장한 도시"},
        {"偏好設定", {}, "偏好设置", "Your preferences", "環境設定", "환경설정"},
        {"系統日曆唯讀鏡像", {}, "系统日历只读镜像", "System calendar (read-only)", "システムカレンダー（読み取り専用）",
         "시스템 캘린더(읽기 전용)"},
    };
    return titles[static_cast<std::size_t>(kind)](language);
}

std::string_view kindNote(Kind kind, Language language) noexcept
{
    return kind == Kind::systemCalendarMirror ? mirrorNote(language) : std::string_view{};
}

std::string_view excludedTitle(Excluded excluded, Language language) noexcept
{
    static constexpr LocalizedText titles[]{
        {"位置軌跡", {}, "位置轨迹", "Location history", "位置情報の履歴", "위치 기록"},
        {"通訊錄", {}, "通讯录", "Contacts", "連絡先", "연락처"},
        {"使用行為記錄", {}, "使用行为记录", "Usage or behaviour logs", "利用・行動の記録", "사용 행태 기록"},
        {"廣告標識符", {}, "广告标识符", "Advertising identifiers", "広告識別子", "광고 식별자"},
    };
    return titles[static_cast<std::size_t>(excluded)](language);
}

std::string_view licencesIntro(Language language) noexcept
{
    return introText(language);
}

std::string usage(std::string_view key, Language language)
{
    if (key == "cnlunar")
        return std::string(cnlunarUsage(language));
    if (key == "xieji")
        return std::string(xiejiUsage(language));
    if (key == "qt6")
        return std::string(qtUsage(language));
    if (key == "libical")
        return std::string(libicalUsage(language));
    if (key == "libqrencode")
        return std::string(qrencodeUsage(language));
    if (key == "libsecret")
        return std::string(libsecretUsage(language));
    if (key == "glib")
        return std::string(glibUsage(language));
    if (key == "nlohmann-json")
        return std::string(jsonUsage(language));
    if (key == "date")
        return std::string(dateUsage(language));
    return fillIn(solarTermUsage(language), std::to_string(CalendarCore::solarTermOverrideCount()));
}

std::string byteSizeText(std::uintmax_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + " B";
    const char* units[]{"KB", "MB", "GB"};
    double value = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

} // namespace VeltraneUI::PrivacyCopy
