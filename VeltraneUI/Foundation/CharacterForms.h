#pragma once

// The Japanese and Korean forms of almanac characters, beside the simplified forms of
// "Foundation/ScriptConversion.h".

#include "Foundation/ScriptConversion.h"

#include <array>
#include <string>
#include <string_view>

namespace VeltraneUI::ScriptConversion {

// Traditional characters of the almanac and their standard Japanese forms (shinjitai).
inline constexpr std::array<CharacterPair, 24> japanesePairs{{
    {"滿", "満"}, {"收", "収"}, {"兔", "兎"}, {"雞", "鶏"}, {"豬", "猪"}, {"歲", "歳"},
    {"會", "会"}, {"齋", "斎"}, {"醫", "医"}, {"廣", "広"}, {"德", "徳"}, {"惡", "悪"},
    {"氣", "気"}, {"與", "与"}, {"歸", "帰"}, {"對", "対"}, {"國", "国"}, {"權", "権"},
    {"嶽", "岳"}, {"寶", "宝"}, {"絕", "絶"}, {"續", "続"}, {"傳", "伝"}, {"實", "実"},
}};

// Korean readings of the ten stems, the twelve branches and the twelve day officers. Two pairs of keys
// share a reading: 丁 and 定 (정), 辛 and 申 (신).
inline constexpr std::array<CharacterPair, 34> hangulPairs{{
    {"甲", "갑"}, {"乙", "을"}, {"丙", "병"}, {"丁", "정"}, {"戊", "무"}, {"己", "기"}, {"庚", "경"},
    {"辛", "신"}, {"壬", "임"}, {"癸", "계"},
    {"子", "자"}, {"丑", "축"}, {"寅", "인"}, {"卯", "묘"}, {"辰", "진"}, {"巳", "사"}, {"午", "오"},
    {"未", "미"}, {"申", "신"}, {"酉", "유"}, {"戌", "술"}, {"亥", "해"},
    {"建", "건"}, {"除", "제"}, {"滿", "만"}, {"平", "평"}, {"定", "정"}, {"執", "집"}, {"破", "파"},
    {"危", "위"}, {"成", "성"}, {"收", "수"}, {"開", "개"}, {"閉", "폐"},
}};

// The text with every key character of `japanesePairs` in its Japanese form; as many characters out
// as in. Never fails.
[[nodiscard]] std::string japaneseForm(std::string_view text);

// The text with every stem, branch and day-officer character replaced by its hangul reading (甲子 is
// 갑자, 丙寅年 병인年); as many characters out as in. Never fails.
[[nodiscard]] std::string hangulReading(std::string_view text);

static_assert(keysAreDistinct(japanesePairs) && keysAreDistinct(hangulPairs));
static_assert(japanesePairs.front().to == "満" && japanesePairs.back().to == "実");
static_assert(hangulPairs[9].to == "계" && hangulPairs[21].to == "해" && hangulPairs[33].to == "폐");

} // namespace VeltraneUI::ScriptConversion
