#pragma once

#include "Foundation/LocalizedText.h"

#include <array>

// The texts of the today screen's own buttons and notices.
namespace VeltraneUI::TodayCopy {

inline constexpr LocalizedText saveImageText{"儲存圖片...", {}, "保存图片...", "Save image...", "画像を保存...", "이미지 저장..."};
inline constexpr LocalizedText copyImageText{"拷貝圖片", {}, "拷贝图片", "Copy image", "画像をコピー", "이미지 복사"};

inline constexpr LocalizedText noMailText{
    "這台裝置沒有設定郵件帳戶。可以複製地址，用其他方式寄給我們。", {},
    "这台设备没有设置邮件账户。可以复制地址，用其他方式寄给我们。",
    "No mail account is set up on this device. Copy the address and write to us another way.",
    "このデバイスにはメールアカウントが設定されていません。アドレスをコピーして、別の方法でお送りください。",
    "이 기기에 메일 계정이 설정되어 있지 않습니다. 주소를 복사해 다른 방법으로 보내 주십시오."};
inline constexpr LocalizedText copyAddressText{"複製郵箱地址", {}, "复制邮箱地址", "Copy address", "メールアドレスをコピー",
                                               "이메일 주소 복사"};

// Below the agenda's last shown line when the day holds more than the card lists.
inline constexpr LocalizedText agendaMoreText{"還有 {} 項", {}, "还有 {} 项", "and {} more", "ほか {} 件", "외 {}개"};

} // namespace VeltraneUI::TodayCopy
