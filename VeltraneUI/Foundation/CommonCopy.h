#pragma once

#include "Foundation/LocalizedText.h"

#include <array>

// Texts several screens share that belong to no one screen.
namespace VeltraneUI::CommonCopy {

// Each language's name in that language: the cell of a language is its own name.
inline constexpr LocalizedText endonym{"繁體中文（台灣）", "繁體中文（香港）", "简体中文", "English", "日本語", "한국어"};

// Each region's one name on every screen, in the order of `Region` (the first eight are also the
// order of `RegionCode`).
inline constexpr std::array<LocalizedText, 9> regionNames{{
    {"台灣", {}, "台湾", "Taiwan", "台湾", "대만"},
    {"香港", {}, "香港", "Hong Kong", "香港", "홍콩"},
    {"澳門", {}, "澳门", "Macau", "マカオ", "마카오"},
    {"中國大陸", {}, "中国大陆", "Mainland China", "中国本土", "중국 본토"},
    {"新加坡", {}, "新加坡", "Singapore", "シンガポール", "싱가포르"},
    {"馬來西亞", {}, "马来西亚", "Malaysia", "マレーシア", "말레이시아"},
    {"日本", {}, "日本", "Japan", "日本", "일본"},
    {"韓國", {}, "韩国", "South Korea", "韓国", "대한민국"},
    {"海外", {}, "海外", "Overseas", "海外", "해외"},
}};

// The number of unread messages.
inline constexpr LocalizedText unreadCount{"{} 則未讀", {}, "{} 条未读", "{} unread", "未読 {} 件", "읽지 않음 {}개"};

} // namespace VeltraneUI::CommonCopy
