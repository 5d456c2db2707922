#include "Online/NotificationStrings.h"

#include "Foundation/CommonCopy.h"

#include <array>
#include <utility>

namespace VeltraneUI::NotificationStrings {

std::optional<std::string_view> typeName(std::string_view key, Language language)
{
    static constexpr std::array<std::pair<std::string_view, LocalizedText>, 4> names{{
        {"service", {"系統公告", "", "系统公告", "Service announcements", "サービスからのお知らせ", "서비스 공지"}},
        {"update", {"版本更新", "", "版本更新", "App updates", "アップデート情報", "업데이트 소식"}},
        {"almanac", {"曆法提示", "", "历法提示", "Almanac reminders", "暦のお知らせ", "역법 알림"}},
        {"promo", {"活動與優惠", "", "活动与优惠", "Offers and news", "キャンペーンとお得な情報", "이벤트 및 혜택"}},
    }};
    for (const auto& [name, text] : names)
        if (name == key)
            return text(language);
    return std::nullopt;
}

std::string unreadCount(long long count, Language language)
{
    return fillIn(CommonCopy::unreadCount(language), std::to_string(count));
}

} // namespace VeltraneUI::NotificationStrings
