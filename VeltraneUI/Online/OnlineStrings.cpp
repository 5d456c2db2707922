#include "Online/OnlineStrings.h"

#include <QUrl>

#include <array>

namespace VeltraneUI::OnlineStrings {

namespace {

template <std::size_t N>
std::vector<std::string_view> inLanguage(const std::array<LocalizedText, N>& items, Language language)
{
    std::vector<std::string_view> out;
    for (const LocalizedText& item : items)
        out.push_back(item(language));
    return out;
}

} // namespace

std::string serviceDomain(std::string_view baseURL)
{
    return QUrl(QString::fromUtf8(baseURL.data(), static_cast<qsizetype>(baseURL.size()))).host().toStdString();
}

std::string intro(Language language, std::string_view domain)
{
    static constexpr LocalizedText text{
        "開啟後，App 最多每 20 小時一次把下列資訊傳到我們的伺服器（{}），用來了解有多少人在用哪個版本、在你寫信時找到這台裝置的紀錄，以及日後的通知。日曆、農曆、宜忌與提醒全部在本機運作，關掉也完全不受影響。",
        {},
        "开启后，App 最多每 20 小时一次把下列信息发送到我们的服务器（{}），用来了解有多少人在用哪个版本、在你写信时找到这台设备的记录，以及日后的通知。日历、农历、宜忌与提醒全部在本机运行，关掉也完全不受影响。",
        "When on, the app sends the items below to our server ({}) at most once every 20 hours, so we can see how "
        "many people use which version, find this device's record when you write to us, and send notices later. The "
        "calendar, lunar dates, almanac and reminders all run on this device and work exactly the same with this off.",
        "オンにすると、アプリは最大20時間に1回、以下の情報を当社のサーバー（{}）に送信します。どのバージョンを何人が使っているかの把握、お問い合わせの際にこの端末の記録を見つけること、今後のお知らせのために使います。"
        "カレンダー、旧暦、宜忌、リマインダーはすべてこの端末で動作し、オフにしてもまったく影響を受けません。",
        "켜면 앱이 최대 20시간에 한 번 아래 정보를 저희 서버({})로 보냅니다. 어떤 버전을 몇 명이 사용하는지 파악하고, 문의하실 때 이 기기의 기록을 찾고, 향후 공지를 보내는 데 사용합니다. "
        "달력, 음력, 의기(宜忌), 알림은 모두 이 기기에서 작동하며, 꺼도 전혀 영향을 받지 않습니다."};
    return fillIn(text(language), domain);
}

std::vector<std::string_view> collected(Language language)
{
    static constexpr std::array<LocalizedText, 4> items{{
        {"裝置碼（隨機產生，不含任何個人資料）", "", "设备码（随机生成，不含任何个人资料）",
         "A device code (random, contains nothing about you)", "端末コード（ランダムに生成、個人情報は一切含みません）",
         "기기 코드(무작위로 생성되며 개인 정보는 전혀 포함하지 않음)"},
        {"App 版本、系統版本與機型", "", "App 版本、系统版本与机型", "App version, system version and computer model",
         "アプリのバージョン、システムのバージョン、機種", "앱 버전, 시스템 버전, 컴퓨터 모델"},
        {"介面語言、App 內的地區、時區與主題", "", "界面语言、App 内的地区、时区与主题",
         "Interface language, in-app region, time zone and theme", "表示言語、アプリ内の地域、タイムゾーン、テーマ",
         "화면 언어, 앱 내 지역, 시간대, 테마"},
        {"是否允許通知", "", "是否允许通知", "Whether notifications are allowed", "通知を許可しているかどうか", "알림 허용 여부"},
    }};
    return inLanguage(items, language);
}

std::vector<std::string_view> notificationsCollected(Language language)
{
    // No push token exists on this desktop, so none is listed.
    static constexpr std::array<LocalizedText, 2> items{{
        {"你改過的各類通知開關", "", "你改过的各类通知开关", "The notification types you switched on or off",
         "変更したお知らせの種類ごとのオン・オフ", "변경한 알림 항목별 켜기/끄기"},
        {"收件匣裡哪些消息已讀", "", "收件箱里哪些消息已读", "Which inbox messages you have read", "受信箱のどのお知らせを読んだか",
         "알림함에서 읽은 메시지"},
    }};
    return inLanguage(items, language);
}

std::vector<std::string_view> notCollected(Language language)
{
    static constexpr std::array<LocalizedText, 4> items{{
        {"日曆、事件、提醒與備註的任何內容", "", "日历、事件、提醒与备注的任何内容",
         "Anything from your calendar, events, reminders or notes", "カレンダー、イベント、リマインダー、メモのいかなる内容も",
         "달력, 일정, 알림, 메모의 어떠한 내용도"},
        {"位置、城市與通訊錄", "", "位置、城市与通讯录", "Your location, cities or contacts", "位置情報、都市、連絡先",
         "위치, 도시, 연락처"},
        {"IP 位址不寫進裝置紀錄（連線時我們的伺服器與 Cloudflare 看得到，伺服器不保存）", "",
         "IP 地址不写进设备记录（连接时我们的服务器与 Cloudflare 看得到，服务器不保存）",
         "Your IP address is not stored in the device record (our server and Cloudflare see it while connecting; our "
         "server does not keep it)",
         "IP アドレスは端末の記録に含めません（接続時に当社サーバーと Cloudflare には見えますが、サーバーには保存しません）",
         "IP 주소는 기기 기록에 넣지 않습니다(연결할 때 당사 서버와 Cloudflare에는 보이지만 서버에 저장하지 않음)"},
        {"廣告識別碼與任何追蹤標識", "", "广告标识符与任何追踪标识", "Advertising or tracking identifiers",
         "広告識別子と、あらゆる追跡用の識別子", "광고 식별자 및 모든 추적용 식별자"},
    }};
    return inLanguage(items, language);
}

} // namespace VeltraneUI::OnlineStrings
