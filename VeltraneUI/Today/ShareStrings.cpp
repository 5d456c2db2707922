#include "Today/ShareStrings.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/SiteLinks.h"

namespace VeltraneUI {

namespace {

constexpr LocalizedText shareText{"分享這一天", {}, "分享这一天", "Share this day", "この日を共有", "이 날 공유"};
constexpr LocalizedText agendaTitleText{"這一天", {}, "这一天", "On this day", "この日の予定", "이 날의 일정"};
constexpr LocalizedText reportErrorText{"這一天的資料有誤？", {}, "这一天的资料有误？", "Something wrong with this day?",
                                        "この日の情報に誤りがありますか？", "이 날의 정보가 잘못되었나요?"};
constexpr LocalizedText allDayText{"全天", {}, "全天", "All day", "終日", "종일"};
constexpr LocalizedText reminderText{"提醒", {}, "提醒", "Reminder", "リマインダー", "알림"};
constexpr LocalizedText scanToVisitText{"掃碼前往官網", {}, "扫码访问官网", "Scan to visit the website", "QRコードで公式サイトへ",
                                        "QR 코드로 공식 사이트 방문"};
constexpr LocalizedText brandText{"辰冊 Veltrane", {}, "辰册 Veltrane", "Veltrane", "辰帖 Veltrane", "Veltrane"};
// Around the host; English and Korean show the host alone.
constexpr LocalizedText siteCaptionText{"{} · 辰冊", {}, "{} · 辰册", "{}", "{} · 辰帖", "{}"};

} // namespace

std::string_view ShareStrings::share() const noexcept { return shareText(language); }
std::string_view ShareStrings::agendaTitle() const noexcept { return agendaTitleText(language); }
std::string_view ShareStrings::reportError() const noexcept { return reportErrorText(language); }
std::string_view ShareStrings::allDay() const noexcept { return allDayText(language); }
std::string_view ShareStrings::reminder() const noexcept { return reminderText(language); }
std::string_view ShareStrings::scanToVisit() const noexcept { return scanToVisitText(language); }
std::string_view ShareStrings::brand() const noexcept { return brandText(language); }

std::string ShareStrings::siteCaption() const
{
    return fillIn(siteCaptionText(language), siteHost());
}

std::string_view ShareStrings::siteHost() noexcept
{
    std::string_view host = SiteLinks::origin;
    host.remove_prefix(host.find("://") + 3);   // the origin is checked to start with "https://"
    return host;
}

} // namespace VeltraneUI
