#pragma once

#include "Foundation/LocalizedText.h"

// Texts several screens share that belong to no one screen.
namespace VeltraneUI::CommonCopy {

// Each language's name in that language: the cell of a language is its own name.
inline constexpr LocalizedText endonym{"繁體中文（台灣）", "繁體中文（香港）", "简体中文", "English", "日本語", "한국어"};

// The number of unread messages.
inline constexpr LocalizedText unreadCount{"{} 則未讀", {}, "{} 条未读", "{} unread", "未読 {} 件", "읽지 않음 {}개"};

} // namespace VeltraneUI::CommonCopy
