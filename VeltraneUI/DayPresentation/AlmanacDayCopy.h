#pragma once

#include "Foundation/KeyedText.h"
#include "Foundation/LocalizedText.h"

#include <array>
#include <string_view>

// The texts of the day presenter: names of the zodiac animals and directions, and the sentences of the
// year, the pillars and the clash.
namespace VeltraneUI::AlmanacDayCopy {

// The zodiac animal by its almanac key. Chinese keeps the almanac's word; the Japanese name is the one
// the clash text uses.
inline constexpr std::array<KeyedText, 12> zodiacNames{{
    {"鼠", {"鼠", {}, "鼠", "Rat", "子（ねずみ）", "쥐"}},
    {"牛", {"牛", {}, "牛", "Ox", "丑（うし）", "소"}},
    {"虎", {"虎", {}, "虎", "Tiger", "寅（とら）", "호랑이"}},
    {"兔", {"兔", {}, "兔", "Rabbit", "卯（うさぎ）", "토끼"}},
    {"龍", {"龍", {}, "龙", "Dragon", "辰（たつ）", "용"}},
    {"蛇", {"蛇", {}, "蛇", "Snake", "巳（へび）", "뱀"}},
    {"馬", {"馬", {}, "马", "Horse", "午（うま）", "말"}},
    {"羊", {"羊", {}, "羊", "Goat", "未（ひつじ）", "양"}},
    {"猴", {"猴", {}, "猴", "Monkey", "申（さる）", "원숭이"}},
    {"雞", {"雞", {}, "鸡", "Rooster", "酉（とり）", "닭"}},
    {"狗", {"狗", {}, "狗", "Dog", "戌（いぬ）", "개"}},
    {"豬", {"豬", {}, "猪", "Pig", "亥（いのしし）", "돼지"}},
}};

// The ill direction by its almanac key; Chinese and Japanese keep the almanac's word.
inline constexpr std::array<KeyedText, 4> directionNames{{
    {"東", {"東", {}, "東", "east", "東", "동쪽"}},
    {"南", {"南", {}, "南", "south", "南", "남쪽"}},
    {"西", {"西", {}, "西", "west", "西", "서쪽"}},
    {"北", {"北", {}, "北", "north", "北", "북쪽"}},
}};

// The year by its animal; Japanese names it by the year pillar's branch (the eto).
inline constexpr LocalizedText year{"{}年", {}, "{}年", "Year of the {}", "{}年", "{}띠 해"};

// The year, month and day pillars in turn.
inline constexpr LocalizedText pillars{"{} {} {}", {}, "{} {} {}", "Year {} · Month {} · Day {}", "{} {} {}",
                                       "{}년 · {}월 · {}일"};
// One pillar beside its characters, where the language shows it in its own letters.
inline constexpr LocalizedText pillarWithCharacters{"{}（{}）", {}, "{}（{}）", "{} ({})", "{}（{}）", "{}({})"};

// The clashed animal, the clash's pillar and the ill direction.
inline constexpr LocalizedText clash{"沖{}（{}）· 煞{}", {}, "沖{}（{}）· 煞{}",
                                     "Clashes with {} ({}) · Ill direction: {}", "{}と冲（{}）· 煞は{}",
                                     "{}띠와 충({}) · 살 방위 {}"};

inline constexpr LocalizedText officerNote{"建除十二神，依月建與日支起例", {}, "建除十二神，依月建與日支起例",
                                           "One of the twelve day-officers of the traditional almanac",
                                           "十二直（建除十二神）の一つ。月建と日支から求めます。",
                                           "건제십이신의 하나입니다. 월건과 일지로 정합니다."};

inline constexpr LocalizedText notesTitle{"曆注來源與說明", {}, "历注来源与说明", "About these almanac notes",
                                          "暦注の出典と説明", "역주 출처와 설명"};

} // namespace VeltraneUI::AlmanacDayCopy
