#include "Onboarding/OnboardingStrings.h"

#include "Foundation/CommonCopy.h"
#include "Foundation/TextReflow.h"

#include <string>

namespace VeltraneUI {

namespace {

using T = LocalizedText;

constexpr T preselectedFromDeviceText{.zhHant = "已按系統預選", .zhHans = "已按系统预选", .en = "Preselected from your device",
                                      .ja = "端末の設定から選択済み", .ko = "기기 설정에 따라 미리 선택됨"};
constexpr T guessedFromTimeZoneText{.zhHant = "依裝置時區推定", .zhHans = "按设备时区推定",
                                    .en = "Guessed from your device’s time zone", .ja = "端末のタイムゾーンから推定",
                                    .ko = "기기 시간대로 추정"};
constexpr T couldNotTellText{.zhHant = "未能從裝置設定判斷，請確認", .zhHans = "未能从设备设置判断，请确认",
                             .en = "Couldn’t tell from your device. Please check",
                             .ja = "端末の設定から判断できませんでした。ご確認ください",
                             .ko = "기기 설정으로 알 수 없습니다. 확인해 주세요"};
constexpr T confirmTitleText{.zhHant = "確認地區與語言", .zhHans = "确认地区与语言", .en = "Confirm your region and language",
                             .ja = "地域と言語の確認", .ko = "지역 및 언어 확인"};
constexpr T confirmIntroText{.zhHant = "已按您裝置的設定選好。沒問題就點「確定」；要改哪一項，點那一行。",
                             .zhHans = "已按您设备的设置选好。没问题就点「确定」；要改哪一项，点那一行。",
                             .en = "We picked these from your device settings. If they look right, tap Confirm;\n"
                                   "to change one, tap its row.",
                             .ja = "端末の設定から選びました。よければ「確定」を、変更する場合はその行をタップしてください。",
                             .ko = "기기 설정에 따라 선택했습니다. 맞으면 「확인」을 누르고,\n바꾸려면 해당 줄을 누르세요."};
// The Chinese motto: four-character lines in the manner of the Japanese and Korean taglines (reading
// the sky, a calendar in the hand).
constexpr T taglineText{.zhHant = "觀天授時，萬年在握。", .zhHans = "观天授时，万年在握。",
                        .en = "Every day, worked out from the sky.", .ja = "天を読む、手のひらの暦。",
                        .ko = "하늘을 읽는 손안의 만세력."};
constexpr T summaryText{.zhHant = "一部離線可用、逐日推算的萬年曆。", .zhHans = "一部离线可用、逐日推算的万年历。",
                        .en = "A perpetual calendar that works offline, computing every lunar date and solar term "
                              "on this computer.",
                        .ja = "旧暦も節気も端末の中で計算する、オフラインの万年暦。",
                        .ko = "음력과 절기를 기기 안에서 계산하는 오프라인 만세력."};
constexpr T chooseRegionText{.zhHant = "選擇您的地區", .zhHans = "选择您的地区", .en = "Choose your region",
                             .ja = "地域を選択", .ko = "지역 선택"};
constexpr T regionIntroText{
    .zhHant = "地區決定月曆標示什麼：華人地區與日本、韓國可標農曆、節氣與傳統節慶，日本、韓國的農曆按當地口徑（東九區）計算，"
              "個別日子與華人地區相差一天；海外只標春分、夏至、秋分、冬至。地區也決定日出日落的預設城市。地區與介面語言互不影響。",
    .zhHans = "地区决定月历标示什么：华人地区与日本、韩国可标农历、节气与传统节庆，日本、韩国的农历按当地口径（东九区）计算，"
              "个别日子与华人地区相差一天；海外只标春分、夏至、秋分、冬至。地区也决定日出日落的默认城市。地区与界面语言互不影响。",
    .en = "Your region decides what the month grid marks: the Chinese-speaking regions, Japan and\n"
          "Korea can show lunar dates, solar terms and traditional festivals (Japan and Korea count\n"
          "the lunar calendar in their own time zone, so a few days differ by one); Overseas\n"
          "shows only the equinoxes and solstices. It also sets the default city for sunrise\n"
          "and sunset. It is independent of the interface language.",
    .ja = "地域によって月のカレンダーに表示する内容が決まります。中華圏の地域と日本・韓国では旧暦、二十四節気、伝統行事を表示でき、"
          "日本・韓国の旧暦は現地の基準（UTC+9）で計算するため、一部の日は中華圏の地域と1日ずれます。海外では春分・夏至・秋分・冬至のみを"
          "表示します。日の出・日の入りの既定の都市も地域で決まります。地域と表示言語は互いに影響しません。",
    .ko = "지역에 따라 월간 달력에 표시되는 내용이 정해집니다. 중화권 지역과 일본, 한국에서는\n"
          "음력, 절기, 전통 명절을 표시할 수 있으며, 일본과 한국의 음력은 현지 기준(UTC+9)으로\n"
          "계산하므로 일부 날짜는 중화권 지역과 하루 차이가 납니다. 해외에서는 춘분, 하지, 추분,\n"
          "동지만 표시합니다. 일출·일몰의 기본 도시도 지역에 따라 정해집니다.\n"
          "지역과 화면 언어는 서로 영향을 주지 않습니다."};
constexpr T changeAnyTimeText{.zhHant = "可隨時在「更多」中更改", .zhHans = "可随时在「更多」中更改",
                              .en = "You can change this any time under More", .ja = "「その他」でいつでも変更できます",
                              .ko = "「더보기」에서 언제든지 변경할 수 있습니다"};
constexpr T chooseLanguageText{.zhHant = "選擇介面語言", .zhHans = "选择界面语言", .en = "Choose your language",
                               .ja = "表示言語を選択", .ko = "화면 언어 선택"};
constexpr T languageIntroText{.zhHant = "語言只決定用什麼字說，不改變您選定的地區。",
                              .zhHans = "语言只决定用什么字说，不改变您选定的地区。",
                              .en = "The language decides which words you read. It does not change the region\nyou picked.",
                              .ja = "言語はどの言葉で表示するかを決めるだけで、選んだ地域は変わりません。",
                              .ko = "언어는 어떤 말로 표시할지만 정하며,\n선택한 지역은 바뀌지 않습니다."};
constexpr T permissionsTitleText{.zhHant = "現在不需要任何權限", .zhHans = "现在不需要任何权限",
                                 .en = "No permissions needed right now", .ja = "今は権限は一切必要ありません",
                                 .ko = "지금은 어떤 권한도 필요하지 않습니다"};
constexpr T permissionsIntroText{
    .zhHant = "以下三項只在您真正用到時才申請。拒絕後，App 全部自有功能正常。",
    .zhHans = "以下三项只在您真正用到时才申请。拒绝后，App 全部自有功能正常。",
    .en = "Each of the three below is requested only when you actually use the feature\n"
          "it belongs to. If you decline, everything this app does on its own keeps working.",
    .ja = "以下の3つは、実際にその機能を使うときにだけ求めます。拒否しても、アプリ自身の機能はすべて正常に動きます。",
    .ko = "아래 세 가지는 해당 기능을 실제로 사용할 때만 요청합니다.\n거부해도 앱 자체 기능은 모두 정상적으로 작동합니다."};

struct ItemTexts {
    std::string_view icon;
    T name, gain, when, ifDenied;
};

constexpr std::array<ItemTexts, 3> itemTexts{{
    {"bell",
     {.zhHant = "通知", .zhHans = "通知", .en = "Notifications", .ja = "通知", .ko = "알림"},
     {.zhHant = "提醒到點提示", .zhHans = "提醒到点提示", .en = "Alerts when a reminder is due",
      .ja = "リマインダーの時刻に通知", .ko = "알림 시각이 되면 알려 줌"},
     {.zhHant = "第一次設定會響的提醒時", .zhHans = "第一次设置会响的提醒时", .en = "When you first set up an alert that rings",
      .ja = "鳴るリマインダーを初めて設定するとき", .ko = "울리는 알림을 처음 설정할 때"},
     {.zhHant = "App 內仍顯示下一次的日期", .zhHans = "App 内仍显示下一次的日期", .en = "The app still shows the next date",
      .ja = "アプリ内には次回の日付が引き続き表示されます", .ko = "앱 안에서는 다음 날짜가 계속 표시됩니다"}},
    {"location",
     {.zhHant = "位置", .zhHans = "位置", .en = "Location", .ja = "位置情報", .ko = "위치"},
     {.zhHant = "按當前位置算日出日落", .zhHans = "按当前位置算日出日落", .en = "Sunrise and sunset where you are",
      .ja = "現在地の日の出・日の入りを計算", .ko = "현재 위치의 일출·일몰 계산"},
     {.zhHant = "選「使用當前位置」時", .zhHans = "选「使用当前位置」时", .en = "When you tap Use current location",
      .ja = "「現在地を使用」を選んだとき", .ko = "「현재 위치 사용」을 선택할 때"},
     {.zhHant = "改按所選或預設城市計算，時刻可能與所在地不同", .zhHans = "改按所选或默认城市计算，时刻可能与所在地不同",
      .en = "Uses a city you pick, or a default one; times may differ from where you are",
      .ja = "選んだ都市または既定の都市で計算します。時刻は現在地と異なる場合があります",
      .ko = "선택한 도시 또는 기본 도시로 계산합니다. 시각이 현재 위치와 다를 수 있습니다"}},
    {"calendar",
     {.zhHant = "系統日曆", .zhHans = "系统日历", .en = "System calendar", .ja = "システムカレンダー", .ko = "시스템 캘린더"},
     {.zhHant = "唯讀顯示系統日曆事件", .zhHans = "只读显示系统日历事件", .en = "Shows your calendar events, read-only",
      .ja = "カレンダーのイベントを読み取り専用で表示", .ko = "캘린더 일정을 읽기 전용으로 표시"},
     {.zhHant = "點「導入系統日曆」時", .zhHans = "点「导入系统日历」时", .en = "When you tap Import system calendar",
      .ja = "「システムカレンダーを読み込む」をタップしたとき", .ko = "「시스템 캘린더 가져오기」를 누를 때"},
     {.zhHant = "日程功能完全不受影響", .zhHans = "日程功能完全不受影响", .en = "Your own schedule is unaffected",
      .ja = "予定の機能はまったく影響を受けません", .ko = "일정 기능은 전혀 영향을 받지 않습니다"}},
}};

} // namespace

std::string_view OnboardingStrings::preselectedFromDevice() const noexcept { return preselectedFromDeviceText(m_language); }
std::string_view OnboardingStrings::guessedFromTimeZone() const noexcept { return guessedFromTimeZoneText(m_language); }
std::string_view OnboardingStrings::couldNotTell() const noexcept { return couldNotTellText(m_language); }
std::string_view OnboardingStrings::confirmTitle() const noexcept { return confirmTitleText(m_language); }
std::string OnboardingStrings::confirmIntro() const { return reflowed(confirmIntroText(m_language)); }
std::string_view OnboardingStrings::tagline() const noexcept { return taglineText(m_language); }
std::string_view OnboardingStrings::summary() const noexcept { return summaryText(m_language); }
std::string_view OnboardingStrings::chooseRegion() const noexcept { return chooseRegionText(m_language); }
std::string OnboardingStrings::regionIntro() const { return reflowed(regionIntroText(m_language)); }
std::string_view OnboardingStrings::changeAnyTime() const noexcept { return changeAnyTimeText(m_language); }
std::string_view OnboardingStrings::chooseLanguage() const noexcept { return chooseLanguageText(m_language); }
std::string OnboardingStrings::languageIntro() const { return reflowed(languageIntroText(m_language)); }
std::string_view OnboardingStrings::permissionsTitle() const noexcept { return permissionsTitleText(m_language); }
std::string OnboardingStrings::permissionsIntro() const { return reflowed(permissionsIntroText(m_language)); }

std::array<OnboardingStrings::PermissionItem, 3> OnboardingStrings::permissionItems() const noexcept
{
    std::array<PermissionItem, 3> items{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemTexts& t = itemTexts[i];
        items[i] = {t.icon, t.name(m_language), t.gain(m_language), t.when(m_language), t.ifDenied(m_language)};
    }
    return items;
}

std::string_view OnboardingStrings::regionAndLanguageTitle() const noexcept
{
    return T{.zhHant = "地區與語言", .zhHans = "地区与语言", .en = "Region & language", .ja = "地域と言語", .ko = "지역 및 언어"}(m_language);
}
std::string_view OnboardingStrings::permissionsStepTitle() const noexcept
{
    return T{.zhHant = "權限", .zhHans = "权限", .en = "Permissions", .ja = "権限", .ko = "권한"}(m_language);
}
std::string_view OnboardingStrings::skip() const noexcept
{
    return T{.zhHant = "跳過", .zhHans = "跳过", .en = "Skip", .ja = "スキップ", .ko = "건너뛰기"}(m_language);
}
std::string_view OnboardingStrings::continueLabel() const noexcept
{
    return T{.zhHant = "繼續", .zhHans = "继续", .en = "Continue", .ja = "続ける", .ko = "계속"}(m_language);
}
std::string_view OnboardingStrings::startSetup() const noexcept
{
    return T{.zhHant = "開始設定", .zhHans = "开始设置", .en = "Start setup", .ja = "設定を始める", .ko = "설정 시작"}(m_language);
}
std::string_view OnboardingStrings::confirm() const noexcept
{
    return T{.zhHant = "確定", .zhHans = "确定", .en = "Confirm", .ja = "確定", .ko = "확인"}(m_language);
}
std::string_view OnboardingStrings::getStarted() const noexcept
{
    return T{.zhHant = "開始使用", .zhHans = "开始使用", .en = "Get started", .ja = "使い始める", .ko = "시작하기"}(m_language);
}
std::string_view OnboardingStrings::regionLabel() const noexcept
{
    return T{.zhHant = "地區", .zhHans = "地区", .en = "Region", .ja = "地域", .ko = "지역"}(m_language);
}
std::string_view OnboardingStrings::languageLabel() const noexcept
{
    return T{.zhHant = "語言", .zhHans = "语言", .en = "Language", .ja = "言語", .ko = "언어"}(m_language);
}
std::string_view OnboardingStrings::tapToChange() const noexcept
{
    return T{.zhHant = "點按可更改", .zhHans = "点按可更改", .en = "Tap to change", .ja = "タップして変更", .ko = "눌러서 변경"}(m_language);
}
std::string_view OnboardingStrings::back() const noexcept
{
    return T{.zhHant = "返回", .zhHans = "返回", .en = "Back", .ja = "戻る", .ko = "뒤로"}(m_language);
}
std::string_view OnboardingStrings::overseas() const noexcept
{
    return T{.zhHant = "海外", .zhHans = "海外", .en = "Overseas", .ja = "海外", .ko = "해외"}(m_language);
}
std::string_view OnboardingStrings::gainLabel() const noexcept
{
    return T{.zhHant = "換來", .zhHans = "换来", .en = "You get", .ja = "できること", .ko = "얻는 것"}(m_language);
}
std::string_view OnboardingStrings::whenLabel() const noexcept
{
    return T{.zhHant = "申請時機", .zhHans = "申请时机", .en = "Asked", .ja = "求めるタイミング", .ko = "요청 시점"}(m_language);
}
std::string_view OnboardingStrings::ifDeniedLabel() const noexcept
{
    return T{.zhHant = "拒絕後", .zhHans = "拒绝后", .en = "If you decline", .ja = "拒否した場合", .ko = "거부하면"}(m_language);
}
std::string_view OnboardingStrings::labelSeparator() const noexcept
{
    return T{.zhHant = "：", .zhHans = "：", .en = ": ", .ja = "：", .ko = ": "}(m_language);
}
std::string OnboardingStrings::stepCounter(int index, int count, std::string_view title) const
{
    return std::to_string(index) + " / " + std::to_string(count) + " · " + std::string(title);
}
std::string_view OnboardingStrings::onlineServiceNote() const noexcept
{
    return T{.zhHant = "開啟後可下載節假日更新與新版介紹；關閉時一切照常在本機運作。",
             .zhHans = "开启后可下载节假日更新与新版介绍；关闭时一切照常在本机运作。",
             .en = "When on, holiday updates and new tour posters are downloaded; when off, everything still "
                   "works on this computer.",
             .ja = "オンにすると祝日の更新と新しい紹介を受け取ります。オフでもすべてこのコンピュータ内で動きます。",
             .ko = "켜면 공휴일 업데이트와 새 소개를 받습니다. 꺼도 모든 기능이 이 컴퓨터에서 작동합니다."}(m_language);
}
std::string_view OnboardingStrings::onlineServiceOn() const noexcept
{
    return T{.zhHant = "使用", .zhHans = "使用", .en = "Use it", .ja = "使う", .ko = "사용"}(m_language);
}
std::string_view OnboardingStrings::onlineServiceOff() const noexcept
{
    return T{.zhHant = "不使用", .zhHans = "不使用", .en = "Not now", .ja = "使わない", .ko = "사용 안 함"}(m_language);
}
std::string_view OnboardingStrings::tourTitle() const noexcept
{
    return T{.zhHant = "功能介紹", .zhHans = "功能介绍", .en = "Feature tour", .ja = "機能紹介", .ko = "기능 소개"}(m_language);
}
std::string_view OnboardingStrings::tourClose() const noexcept
{
    return T{.zhHant = "關閉", .zhHans = "关闭", .en = "Close", .ja = "閉じる", .ko = "닫기"}(m_language);
}

std::string_view OnboardingStrings::endonym(Language language) noexcept
{
    return CommonCopy::endonym(language);
}

} // namespace VeltraneUI
