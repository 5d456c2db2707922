#include "Account/AccountCopy.h"

#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

namespace {

constexpr LocalizedText heldTitle{
    .zhHant = "要在所有裝置上刪除嗎？",
    .zhHK = "",
    .zhHans = "要在所有设备上删除吗？",
    .en = "Delete on every device?",
    .ja = "すべてのデバイスで削除しますか？",
    .ko = "모든 기기에서 삭제할까요?",
};

// The count goes where "%1" stands.
constexpr LocalizedText heldMessage{
    .zhHant = "這台電腦上少了 %1 筆行程和提醒。若是您刪除的，它們會在所有裝置上一併刪除；否則請保留，它們會回到這台電腦上。",
    .zhHK = "",
    .zhHans = "这台电脑上少了 %1 条日程和提醒。如果是您删除的，它们会在所有设备上一并删除；否则请保留，它们会回到这台电脑上。",
    .en = "%1 events and reminders are missing on this computer. If you deleted them, they will be deleted on "
          "every device; otherwise keep them and they come back here.",
    .ja = "このコンピュータで予定とリマインダーが %1 件なくなっています。削除したものなら、すべてのデバイスで削除されます。"
          "そうでなければ残してください。このコンピュータに戻ります。",
    .ko = "이 컴퓨터에서 일정과 알림 %1개가 없어졌습니다. 직접 삭제했다면 모든 기기에서 삭제되고, 아니라면 유지하세요. "
          "이 컴퓨터로 다시 돌아옵니다.",
};

constexpr LocalizedText keep{
    .zhHant = "保留", .zhHK = "", .zhHans = "保留", .en = "Keep Them", .ja = "残す", .ko = "유지",
};

constexpr LocalizedText deleteEverywhere{
    .zhHant = "在所有裝置上刪除",
    .zhHK = "",
    .zhHans = "在所有设备上删除",
    .en = "Delete Everywhere",
    .ja = "すべてで削除",
    .ko = "모두에서 삭제",
};

constexpr LocalizedText keyringUnavailable{
    .zhHant = "無法登入：系統的鑰匙圈無法保存登入資訊。請解鎖鑰匙圈後再試一次。",
    .zhHK = "",
    .zhHans = "无法登录：系统的钥匙环无法保存登录信息。请解锁钥匙环后再试一次。",
    .en = "Couldn't sign in: the system keyring couldn't keep your session. Unlock the keyring and try again.",
    .ja = "サインインできません：システムのキーリングにセッションを保存できませんでした。キーリングのロックを解除してもう一度お試しください。",
    .ko = "로그인할 수 없습니다. 시스템 키링에 세션을 저장하지 못했습니다. 키링 잠금을 해제한 뒤 다시 시도하세요.",
};

} // namespace

std::string_view AccountCopy::heldDeletionsTitle(Language language) noexcept
{
    return heldTitle(language);
}

std::string AccountCopy::heldDeletionsMessage(std::int64_t count, Language language)
{
    std::string text(heldMessage(language));
    if (const auto mark = text.find("%1"); mark != std::string::npos)
        text.replace(mark, 2, std::to_string(count));
    return text;
}

std::string_view AccountCopy::keepButton(Language language) noexcept
{
    return keep(language);
}

std::string_view AccountCopy::deleteEverywhereButton(Language language) noexcept
{
    return deleteEverywhere(language);
}

std::string_view AccountCopy::secretStoreUnavailable(Language language) noexcept
{
    return keyringUnavailable(language);
}

} // namespace VeltraneUI
