#pragma once

#include "Foundation/LocalizedText.h"

// The texts of saving and copying a share card's picture.
namespace VeltraneUI::ShareImageCopy {

// Shown when the card's picture could not be encoded, before anything is written.
inline constexpr LocalizedText pictureNotMadeText{"無法製作圖片。", {}, "无法生成图片。", "The picture could not be made.",
                                                   "画像を作成できませんでした。", "이미지를 만들 수 없습니다."};

} // namespace VeltraneUI::ShareImageCopy
