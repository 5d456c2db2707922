#include "Settings/SettingsCopy.h"

#include "Foundation/CommonCopy.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/TextReflow.h"

#include <algorithm>
#include <array>

namespace VeltraneUI::SettingsCopy {

namespace {

using T = LocalizedText;

template <std::size_t N, class E>
std::string_view pick(const std::array<T, N>& table, E value, Language language) noexcept
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? table[index](language) : std::string_view{};
}

constexpr T settingsFollowSystem{"跟隨系統", {}, "跟随系统", "Follow system", "システムに従う", "시스템 설정 따르기"};

// In the order of RegionCode's overseas countries.
constexpr std::array<T, 7> countryNames{{
    {"美國", {}, "美国", "United States", "アメリカ合衆国", "미국"},
    {"加拿大", {}, "加拿大", "Canada", "カナダ", "캐나다"},
    {"英國", {}, "英国", "United Kingdom", "イギリス", "영국"},
    {"德國", {}, "德国", "Germany", "ドイツ", "독일"},
    {"法國", {}, "法国", "France", "フランス", "프랑스"},
    {"西班牙", {}, "西班牙", "Spain", "スペイン", "스페인"},
    {"葡萄牙", {}, "葡萄牙", "Portugal", "ポルトガル", "포르투갈"},
}};

constexpr std::array<T, 3> firstWeekdayNames{{
    settingsFollowSystem,
    {"週日", {}, "周日", "Sunday", "日曜日", "일요일"},
    {"週一", {}, "周一", "Monday", "月曜日", "월요일"},
}};
constexpr std::array<T, 3> clockStyleNames{{
    settingsFollowSystem,
    {"12 小時", {}, "12 小时", "12-hour", "12時間制", "12시간제"},
    {"24 小時", {}, "24 小时", "24-hour", "24時間制", "24시간제"},
}};
constexpr std::array<T, 3> weekNumberingNames{{
    {"ISO-8601", {}, "ISO-8601", "ISO-8601", "ISO-8601", "ISO-8601"},
    {"US", {}, "US", "US", "US", "US"},
    {"不顯示", {}, "不显示", "Hidden", "表示しない", "표시 안 함"},
}};
constexpr std::array<T, 3> appearanceModeNames{{
    settingsFollowSystem,
    {"淺色", {}, "浅色", "Light", "ライト", "라이트"},
    {"深色", {}, "深色", "Dark", "ダーク", "다크"},
}};
constexpr std::array<T, 3> textSizeNames{{
    {"標準", {}, "标准", "Standard", "標準", "보통"},
    {"大", {}, "大", "Large", "大", "크게"},
    {"特大", {}, "特大", "Extra large", "特大", "아주 크게"},
}};

constexpr T subslotNoteText{
    "副槽同一時間只顯示一項。這組開關只決定哪些項參與競爭，\n優先級固定為節氣 → 節慶 → 農曆月名 → 農曆日。",
    {},
    "副槽同一时间只显示一项。这组开关只决定哪些项参与竞争，\n优先级固定为节气 → 节庆 → 农历月名 → 农历日。",
    "The subslot shows one item at a time. These switches only decide which items\ncompete; the order is fixed: solar "
    "term, festival, lunar month, lunar day.",
    "サブ表示には一度に1項目だけを表示します。このスイッチは候補にする項目を決めるだけで、\n優先順位は二十四節気 → 伝統行事 → "
    "旧暦の月名 → 旧暦の日で固定です。",
    "보조 표시에는 한 번에 한 항목만 표시됩니다. 이 스위치는 어떤 항목을 후보로 할지만 정하며,\n우선순위는 절기 → 전통 명절 → "
    "음력 월 이름 → 음력 날짜로 고정됩니다."};

constexpr T regionNoteText{
    "地區決定月曆標示什麼：華人地區與日本、韓國可標農曆、節氣與傳統節慶，日本、韓國的農曆按當地口徑（東九區）計算，個別日子與華人地區相差一"
    "天；海外只標春分、夏至、秋分、冬至。地區也決定日出日落的預設城市。地區與界面語言互不影響。",
    {},
    "地区决定月历标示什么：华人地区与日本、韩国可标农历、节气与传统节庆，日本、韩国的农历按当地口径（东九区）计算，个别日子与华人地区相差一"
    "天；海外只标春分、夏至、秋分、冬至。地区也决定日出日落的默认城市。地区与界面语言互不影响。",
    "Your region decides what the month grid marks: the Chinese-speaking regions, Japan and\nKorea can show lunar "
    "dates, solar terms and traditional festivals (Japan and Korea count\nthe lunar calendar in their own time zone, so "
    "a few days differ by one); Overseas\nshows only the equinoxes and solstices. It also sets the default city for "
    "sunrise\nand sunset. The region setting is independent of the interface language.",
    "地域によって月のカレンダーに表示する内容が決まります。中華圏の地域と日本・韓国では旧暦、二十四節気、伝統行事を表示でき、日本・韓国の旧暦"
    "は現地の基準（UTC+9）で計算するため、一部の日は中華圏の地域と1日ずれます。海外では春分・夏至・秋分・冬至のみを表示します。日の出・日の"
    "入りの既定の都市も地域で決まります。地域と表示言語は互いに影響しません。",
    "지역에 따라 월간 달력에 표시되는 내용이 정해집니다. 중화권 지역과 일본, 한국에서는\n음력, 절기, 전통 명절을 표시할 수 "
    "있으며, 일본과 한국의 음력은 현지 기준(UTC+9)으로\n계산하므로 일부 날짜는 중화권 지역과 하루 차이가 납니다. 해외에서는 "
    "춘분, 하지, 추분,\n동지만 표시합니다. 일출·일몰의 기본 도시도 지역에 따라 정해집니다.\n지역과 화면 언어는 서로 영향을 주지 "
    "않습니다."};

} // namespace

std::string_view languageName(Language language, Language) noexcept
{
    return CommonCopy::endonym(language);
}

std::string_view regionName(Region region, Language language) noexcept { return pick(CommonCopy::regionNames, region, language); }

std::string_view countryName(RegionCode code, Language language) noexcept
{
    const auto found = std::ranges::find(overseasCountries, code);
    if (found == overseasCountries.end())
        return {};
    return countryNames[static_cast<std::size_t>(found - overseasCountries.begin())](language);
}

std::optional<std::string_view> overseasCountryName(RegionCode code, Language language) noexcept
{
    if (std::ranges::find(overseasCountries, code) == overseasCountries.end())
        return std::nullopt;
    return countryName(code, language);
}

std::string_view firstWeekdayName(AppPreferences::FirstWeekday value, Language language) noexcept
{
    return pick(firstWeekdayNames, value, language);
}
std::string_view clockStyleName(AppPreferences::ClockStyle value, Language language) noexcept
{
    return pick(clockStyleNames, value, language);
}
std::string_view weekNumberingName(AppPreferences::WeekNumbering value, Language language) noexcept
{
    return pick(weekNumberingNames, value, language);
}
std::string_view appearanceModeName(AppPreferences::AppearanceMode value, Language language) noexcept
{
    return pick(appearanceModeNames, value, language);
}
std::string_view textSizeName(AppPreferences::TextSize value, Language language) noexcept
{
    return pick(textSizeNames, value, language);
}

std::string_view dataNotesTitle(Language language) noexcept
{
    return T{"資料說明", {}, "数据说明", "About the data", "データについて", "데이터 안내"}(language);
}

std::string_view systemCalendarDeniedTitle(Language language) noexcept
{
    // The row opens the access page, where the app's own setting is turned on.
    return T{"系統日曆\u3000未授權 · 允許存取", {}, "系统日历\u3000未授权 · 允许访问",
             "System Calendar \u2014 not authorised · Allow access", "システムカレンダー\u3000未許可 · アクセスを許可",
             "시스템 캘린더\u3000권한 없음 · 접근 허용"}(language);
}

std::string_view systemCalendarFolderMissingTitle(Language language) noexcept
{
    return T{"系統日曆\u3000找不到資料夾 · 選擇資料夾", {}, "系统日历\u3000找不到文件夹 · 选择文件夹",
             "System Calendar \u2014 folder not found · Choose folder",
             "システムカレンダー\u3000フォルダが見つかりません · フォルダを選択", "시스템 캘린더\u3000폴더 없음 · 폴더 선택"}(language);
}

std::string_view reportErrorTitle(Language language) noexcept
{
    return T{"回報日期錯誤", {}, "回报日期错误", "Report a date error", "日付の誤りを報告", "날짜 오류 신고"}(language);
}

std::string_view subslotTitle(Language language) noexcept
{
    return T{"月視圖副槽", {}, "月视图副槽", "Month-view subslot", "月表示のサブ表示", "월 보기 보조 표시"}(language);
}

std::string subslotNote(Language language) { return reflowed(subslotNoteText(language)); }

std::string_view showSolarTermMomentTitle(Language language) noexcept
{
    return T{"顯示交節時刻", {}, "显示交节时刻", "Show solar-term moment", "節入り時刻を表示", "절입 시각 표시"}(language);
}

std::string_view expandAdvancedDrawerTitle(Language language) noexcept
{
    return T{"曆注進階抽屜預設展開", {}, "历注进阶抽屉默认展开", "Open the advanced almanac drawer by default",
             "暦注の詳細パネルを最初から開く", "역주(曆注) 상세 패널 기본으로 펼치기"}(language);
}

std::string_view computedOnDevice(Language language) noexcept
{
    return T{"全部曆法資料為本機計算", {}, "全部历法数据为本机计算", "All calendar data is computed on this device",
             "暦のデータはすべてこの端末で計算しています", "모든 역법 데이터는 이 기기에서 계산합니다"}(language);
}

std::string_view notificationsOffTitle(Language language) noexcept
{
    // Off because the app's own question was answered no; the desktop keeps no switch for it.
    return T{"通知已關閉", {}, "通知已关闭", "Notifications are off", "通知がオフです", "알림이 꺼져 있습니다"}(language);
}

std::string_view notificationsOffNote(Language language) noexcept
{
    return T{"App 內仍會顯示提醒下一次的日期。", {}, "App 内仍会显示提醒下一次的日期。",
             "The app still shows when each reminder is next due.",
             "アプリ内には各リマインダーの次回の日付が引き続き表示されます。",
             "앱 안에서는 각 알림의 다음 날짜가 계속 표시됩니다."}(language);
}

std::string_view defaultTimeTitle(Language language) noexcept
{
    return T{"預設通知時間", {}, "默认通知时间", "Default time", "既定の通知時刻", "기본 알림 시각"}(language);
}

std::string_view defaultLeadTitle(Language language) noexcept
{
    return T{"預設提前量", {}, "默认提前量", "Default advance notice", "既定の事前通知", "기본 사전 알림"}(language);
}

std::string_view reminderDefaultsNote(Language language) noexcept
{
    return T{"預設值只影響新建的提醒，不改動已建立的。", {}, "默认值只影响新建的提醒，不改动已建立的。",
             "These defaults apply to new reminders only. Existing ones are unchanged.",
             "既定値は新しく作成するリマインダーにのみ適用され、作成済みのものは変更されません。",
             "기본값은 새로 만드는 알림에만 적용되며, 이미 만든 알림은 변경되지 않습니다."}(language);
}

std::string_view solarTermAlertsTitle(Language language) noexcept
{
    return T{"節氣交節提醒", {}, "节气交节提醒", "Solar-term alerts", "節入りの通知", "절입 알림"}(language);
}

std::string_view astroAlertsTitle(Language language) noexcept
{
    return T{"天文事件提醒", {}, "天文事件提醒", "Astronomical event alerts", "天文現象の通知", "천문 현상 알림"}(language);
}

std::string_view textSizeNote(Language language) noexcept
{
    // Here the size scales every screen, not only the month grid.
    return T{"文字大小作用於所有畫面。", {}, "文字大小作用于所有界面。", "The text size applies to every screen.",
             "文字サイズはすべての画面に適用されます。", "글자 크기는 모든 화면에 적용됩니다."}(language);
}

std::string_view changeAnytimeNote(Language language) noexcept
{
    return T{"可隨時更改。", {}, "可随时更改。", "You can change this at any time.", "いつでも変更できます。",
             "언제든지 변경할 수 있습니다."}(language);
}

std::string_view countryPageTitle(Language language) noexcept
{
    return T{"海外 · 國家", {}, "海外 · 国家", "Overseas · Country", "海外 · 国", "해외 · 국가"}(language);
}

std::string_view languageNote(Language language) noexcept
{
    return T{"語言只決定界面用字，不改變地區設定。", {}, "语言只决定界面用字，不改变地区设置。",
             "Language only decides the words on screen. It does not change your region.",
             "言語は画面に表示する言葉を決めるだけで、地域の設定は変わりません。",
             "언어는 화면에 표시되는 말만 정하며, 지역 설정은 바뀌지 않습니다."}(language);
}

std::string regionNote(Language language) { return reflowed(regionNoteText(language)); }

std::string_view moreTitle(Language language) noexcept
{
    return T{"更多", {}, "更多", "More", "その他", "더보기"}(language);
}
std::string_view accountTitle(Language language) noexcept
{
    return T{"帳號與雲備份", {}, "账号与云备份", "Account & cloud backup", "アカウントとクラウドバックアップ",
             "계정과 클라우드 백업"}(language);
}
std::string_view inboxTitle(Language language) noexcept
{
    return T{"收件匣", {}, "收件箱", "Inbox", "受信箱", "알림함"}(language);
}
std::string_view generalTitle(Language language) noexcept { return T{"通用", {}, "通用", "General", "一般", "일반"}(language); }
std::string_view calendarSettingsTitle(Language language) noexcept
{
    return T{"曆法", {}, "历法", "Calendar", "暦法", "역법"}(language);
}
std::string_view notificationsTitle(Language language) noexcept
{
    return T{"通知", {}, "通知", "Notifications", "通知", "알림"}(language);
}
std::string_view appearanceTitle(Language language) noexcept
{
    return T{"外觀", {}, "外观", "Appearance", "外観", "화면 스타일"}(language);
}
std::string_view regionTitle(Language language) noexcept { return T{"地區", {}, "地区", "Region", "地域", "지역"}(language); }
std::string_view languageTitle(Language language) noexcept
{
    return T{"語言", {}, "语言", "Language", "言語", "언어"}(language);
}
std::string_view sourcesTitle(Language language) noexcept
{
    return T{"曆注來源", {}, "历注来源", "Almanac sources", "暦注の出典", "역주(曆注) 출처"}(language);
}
std::string_view privacyTitle(Language language) noexcept
{
    return T{"隱私中心", {}, "隐私中心", "Privacy", "プライバシー", "개인정보 보호"}(language);
}
std::string_view onlineServiceTitle(Language language) noexcept
{
    // The online-service page's own title.
    return T{"聯網服務", {}, "联网服务", "Online services", "オンラインサービス", "온라인 서비스"}(language);
}
std::string_view aboutTitle(Language language) noexcept
{
    return T{"關於", {}, "关于", "About", "このアプリについて", "정보"}(language);
}

std::string unreadCount(std::int64_t count, Language language)
{
    return fillIn(CommonCopy::unreadCount(language), std::to_string(count));
}

std::string_view followSystem(Language language) noexcept { return settingsFollowSystem(language); }
std::string_view firstWeekdayHeader(Language language) noexcept
{
    return T{"週首日", {}, "周首日", "First day of week", "週の始まり", "주 시작 요일"}(language);
}
std::string_view timeFormatHeader(Language language) noexcept
{
    return T{"時間制", {}, "时间制", "Time format", "時刻の表示形式", "시간 형식"}(language);
}
std::string_view weekNumbersHeader(Language language) noexcept
{
    return T{"週數", {}, "周数", "Week numbers", "週番号", "주차"}(language);
}
std::string_view solarTermNameLabel(Language language) noexcept
{
    return T{"節氣名", {}, "节气名", "Solar term", "二十四節気", "절기"}(language);
}
std::string_view festivalLabel(Language language) noexcept
{
    return T{"節慶簡稱", {}, "节庆简称", "Festival", "伝統行事（略称）", "전통 명절(약칭)"}(language);
}
std::string_view lunarDayLabel(Language language) noexcept
{
    return T{"農曆日", {}, "农历日", "Lunar day", "旧暦の日", "음력 날짜"}(language);
}
std::string_view dayDetailHeader(Language language) noexcept
{
    return T{"日詳情", {}, "日详情", "Day detail", "日の詳細", "날짜 상세"}(language);
}
std::string_view monthCommandLabel(Language language) noexcept
{
    return T{"顯示月令", {}, "显示月令", "Show month command", "月令を表示", "월령 표시"}(language);
}
std::string_view reminderNotificationsTitle(Language language) noexcept
{
    return T{"提醒通知", {}, "提醒通知", "Reminder notifications", "リマインダーの通知", "알림 푸시"}(language);
}
std::string_view allowNotifications(Language language) noexcept
{
    return T{"允許通知", {}, "允许通知", "Allow notifications", "通知を許可", "알림 허용"}(language);
}
std::string_view sameDay(Language language) noexcept { return T{"當天", {}, "当天", "On the day", "当日", "당일"}(language); }
std::string_view appearanceHeader(Language language) noexcept
{
    return T{"外觀模式", {}, "外观模式", "Appearance", "外観モード", "화면 모드"}(language);
}
std::string_view textSizeHeader(Language language) noexcept
{
    return T{"文字大小", {}, "文字大小", "Text size", "文字サイズ", "글자 크기"}(language);
}
std::string_view themesEntry(Language language) noexcept
{
    return T{"主題與配色", {}, "主题与配色", "Themes", "テーマと配色", "테마와 색상"}(language);
}

} // namespace VeltraneUI::SettingsCopy
