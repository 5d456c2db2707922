#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"

#include <string>
#include <string_view>
#include <vector>

// The texts of the online-service page and of the first-run notice.
namespace VeltraneUI::OnlineStrings {

// The host of the service's base address, as the page names it.
[[nodiscard]] std::string serviceDomain(std::string_view baseURL);
// The switch's footer, naming the service's domain.
[[nodiscard]] std::string intro(Language language, std::string_view domain);
[[nodiscard]] std::vector<std::string_view> collected(Language language);
[[nodiscard]] std::vector<std::string_view> notificationsCollected(Language language);
[[nodiscard]] std::vector<std::string_view> notCollected(Language language);

inline constexpr LocalizedText title{"聯網服務", "", "联网服务", "Online services", "オンラインサービス", "온라인 서비스"};
inline constexpr LocalizedText toggle{"開啟聯網服務", "", "开启联网服务", "Use online services", "オンラインサービスを利用",
                                      "온라인 서비스 사용"};
inline constexpr LocalizedText deviceCode{"裝置碼", "", "设备码", "Device code", "端末コード", "기기 코드"};
inline constexpr LocalizedText copy{"複製", "", "复制", "Copy", "コピー", "복사"};
inline constexpr LocalizedText copied{"已複製", "", "已复制", "Copied", "コピーしました", "복사됨"};
inline constexpr LocalizedText deviceCodePending{"連網後自動取得", "", "联网后自动获取", "Assigned the next time you are online",
                                                 "次にオンラインになったときに自動で取得",
                                                 "다음에 온라인 상태가 되면 자동으로 받음"};
inline constexpr LocalizedText deviceCodeOff{"未開啟聯網服務", "", "未开启联网服务", "Online services are off",
                                             "オンラインサービスはオフです", "온라인 서비스 꺼짐"};
inline constexpr LocalizedText collectedTitle{"會傳送的資訊", "", "会发送的信息", "What is sent", "送信する情報", "보내는 정보"};
inline constexpr LocalizedText notificationsTitle{"App 通知", "", "App 通知", "App notifications", "アプリからのお知らせ",
                                                  "앱 알림"};
inline constexpr LocalizedText notCollectedTitle{"不會傳送的資訊", "", "不会发送的信息", "What is never sent", "送信しない情報",
                                                 "보내지 않는 정보"};
inline constexpr LocalizedText pendingDeletion{
    "已關閉。刪除紀錄的請求會在下次連網時送出，之前不會發出其他請求。", "",
    "已关闭。删除记录的请求会在下次联网时发出，在此之前不会发出其他请求。",
    "Off. The request to delete this device's record will be sent the next time you are online; nothing else is sent "
    "before that.",
    "オフです。記録の削除リクエストは次にオンラインになったときに送信され、それまでほかのリクエストは送信されません。",
    "꺼져 있습니다. 기록 삭제 요청은 다음에 온라인 상태가 될 때 전송되며, 그전까지 다른 요청은 보내지 않습니다."};
inline constexpr LocalizedText deviceCodeNote{
    "寫信給我們時附上它，我們就能找到這台裝置的紀錄。", "", "写信给我们时附上它，我们就能找到这台设备的记录。",
    "Include it when you write to us so we can find this device's record.",
    "お問い合わせの際に添えていただくと、この端末の記録を見つけられます。",
    "문의하실 때 함께 보내 주시면 이 기기의 기록을 찾을 수 있습니다."};
inline constexpr LocalizedText notificationsNote{
    "只用來把你選的通知送進這台電腦的收件匣，不用於追蹤，也不與你的身分關聯。關閉聯網服務則連同裝置紀錄一併刪除。",
    "只用來把你選的通知送進這部電腦的收件匣，不用於追蹤，也不與你的身分關聯。關閉聯網服務則連同裝置紀錄一併刪除。",
    "只用来把你选的通知送进这台电脑的收件箱，不用于追踪，也不与你的身份关联。关闭联网服务则连同设备记录一并删除。",
    "Used only to deliver the notices you chose to this computer's inbox — never for tracking, and not linked to your "
    "identity. Turning off Online services deletes them along with the device record.",
    "選んだお知らせをこのコンピュータの受信箱に届けるためだけに使い、追跡には使わず、お客様の身元とも紐付けません。"
    "オンラインサービスをオフにすると端末の記録とともに削除します。",
    "선택한 알림을 이 컴퓨터의 알림함으로 보내는 데에만 사용하며, 추적에 쓰지 않고 이용자의 신원과 연결하지 않습니다. "
    "온라인 서비스를 끄면 기기 기록과 함께 삭제합니다."};
inline constexpr LocalizedText retention{
    "關閉後不再發出任何請求，並刪除伺服器上這台裝置的紀錄。13 個月未使用的紀錄也會自動刪除。", "",
    "关闭后不再发出任何请求，并删除服务器上这台设备的记录。13 个月未使用的记录也会自动删除。",
    "Turning this off stops all requests and deletes this device's record on our server. Records unused for 13 months "
    "are deleted automatically.",
    "オフにすると以後リクエストは一切送信されず、サーバー上のこの端末の記録も削除されます。13か月間使用されていない記録も自動的に削除されます。",
    "끄면 더 이상 어떤 요청도 보내지 않으며, 서버에 있는 이 기기의 기록을 삭제합니다. 13개월 동안 사용되지 않은 기록도 자동으로 삭제됩니다."};
// The keyring (Secret Service) is missing or locked: the credential can be neither read nor kept.
inline constexpr LocalizedText keyringUnavailable{
    "無法使用系統的密碼鑰匙圈（未安裝或已鎖定），聯網服務暫不可用。解鎖鑰匙圈後會自動重試。", "",
    "无法使用系统的密码钥匙环（未安装或已锁定），联网服务暂不可用。解锁钥匙环后会自动重试。",
    "The system keyring is missing or locked, so Online services are unavailable for now. They try again once the "
    "keyring is unlocked.",
    "システムのキーリングが見つからないかロックされているため、オンラインサービスは現在利用できません。"
    "キーリングのロックを解除すると自動で再試行します。",
    "시스템 키링이 없거나 잠겨 있어 지금은 온라인 서비스를 사용할 수 없습니다. 키링 잠금을 해제하면 자동으로 다시 시도합니다."};
inline constexpr LocalizedText noticeBodyDefaultOn{
    "辰冊的日曆功能完全在本機運作。為了解使用情況和日後提供通知，App 最多每 20 小時一次把少量裝置資訊傳到我們的伺服器。你可以現在關掉，之後也能在「更多 › 聯網服務」隨時改。",
    "",
    "辰册的日历功能完全在本机运行。为了解使用情况和日后提供通知，App 最多每 20 小时一次把少量设备信息发送到我们的服务器。你可以现在关掉，之后也能在「更多 › 联网服务」随时更改。",
    "Veltrane's calendar runs entirely on this device. To understand usage and send notices later, the app sends a "
    "little device information to our server at most once every 20 hours. You can turn this off now, or any time in "
    "More › Online services.",
    "辰帖のカレンダー機能はすべてこの端末で動作します。利用状況の把握と今後のお知らせのため、アプリは最大20時間に1回、少量の端末情報を当社のサーバーに送信します。"
    "今すぐオフにすることも、あとから「その他 › オンラインサービス」でいつでも変更することもできます。",
    "Veltrane의 달력 기능은 모두 이 기기에서 작동합니다. 이용 현황 파악과 향후 공지를 위해 앱이 최대 20시간에 한 번 소량의 기기 정보를 저희 서버로 보냅니다. "
    "지금 끌 수도 있고, 나중에 「더보기 › 온라인 서비스」에서 언제든지 변경할 수도 있습니다."};
inline constexpr LocalizedText noticeBodyDefaultOff{
    "辰冊的日曆功能完全在本機運作，不需要聯網服務。開啟後，App 最多每 20 小時一次把少量裝置資訊傳到我們的伺服器，用來了解使用情況和日後提供通知。預設關閉，之後也能在「更多 › 聯網服務」隨時改。",
    "",
    "辰册的日历功能完全在本机运行，不需要联网服务。开启后，App 最多每 20 小时一次把少量设备信息发送到我们的服务器，用来了解使用情况和日后提供通知。默认关闭，之后也能在「更多 › 联网服务」随时更改。",
    "Veltrane's calendar runs entirely on this device and does not need online services. If you turn them on, the app "
    "sends a little device information to our server at most once every 20 hours, to understand usage and send notices "
    "later. They are off unless you turn them on, and you can change this any time in More › Online services.",
    "辰帖のカレンダー機能はすべてこの端末で動作し、オンラインサービスは必要ありません。オンにすると、利用状況の把握と今後のお知らせのため、アプリは最大20時間に1回、少量の端末情報を当社のサーバーに送信します。"
    "初期設定はオフで、あとから「その他 › オンラインサービス」でいつでも変更できます。",
    "Veltrane의 달력 기능은 모두 이 기기에서 작동하며, 온라인 서비스가 필요하지 않습니다. 켜면 이용 현황 파악과 향후 공지를 위해 앱이 최대 20시간에 한 번 소량의 기기 정보를 저희 서버로 보냅니다. "
    "기본값은 꺼짐이며, 나중에 「더보기 › 온라인 서비스」에서 언제든지 변경할 수 있습니다."};
inline constexpr LocalizedText noticeKeepOn{"好的", "", "好的", "OK", "OK", "확인"};
inline constexpr LocalizedText noticeTurnOn{"開啟聯網服務", "", "开启联网服务", "Turn on online services",
                                            "オンラインサービスをオンにする", "온라인 서비스 켜기"};
inline constexpr LocalizedText noticeTurnOff{"關閉聯網服務", "", "关闭联网服务", "Turn off online services",
                                             "オンラインサービスをオフにする", "온라인 서비스 끄기"};
inline constexpr LocalizedText noticeKeepOff{"暫不開啟", "", "暂不开启", "Not now", "今はオンにしない", "나중에"};

} // namespace VeltraneUI::OnlineStrings
