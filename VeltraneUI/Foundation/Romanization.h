#pragma once

#include "Foundation/ScriptConversion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI::Romanization {

// Each pair maps one traditional character to its Latin form.
using Entry = ScriptConversion::CharacterPair;

// Hanyu Pinyin with tone marks of the ten heavenly stems.
inline constexpr std::array<Entry, 10> stems{{
    {"甲", "jiǎ"}, {"乙", "yǐ"}, {"丙", "bǐng"}, {"丁", "dīng"}, {"戊", "wù"},
    {"己", "jǐ"},  {"庚", "gēng"}, {"辛", "xīn"}, {"壬", "rén"}, {"癸", "guǐ"},
}};

// Hanyu Pinyin with tone marks of the twelve earthly branches.
inline constexpr std::array<Entry, 12> branches{{
    {"子", "zǐ"}, {"丑", "chǒu"}, {"寅", "yín"}, {"卯", "mǎo"}, {"辰", "chén"}, {"巳", "sì"},
    {"午", "wǔ"}, {"未", "wèi"},  {"申", "shēn"}, {"酉", "yǒu"}, {"戌", "xū"},  {"亥", "hài"},
}};

// English names of the twelve day officers (建除十二神).
inline constexpr std::array<Entry, 12> officers{{
    {"建", "Establish"}, {"除", "Remove"},   {"滿", "Full"},   {"平", "Balance"},
    {"定", "Settle"},    {"執", "Initiate"}, {"破", "Destruction"}, {"危", "Danger"},
    {"成", "Success"},   {"收", "Receive"},  {"開", "Open"},   {"閉", "Close"},
}};

// A pillar of exactly a stem and a branch: the stem's pinyin capitalised, "-", the branch's pinyin
// (甲子 is "Jiǎ-zǐ"). Anything else, including a pillar in the wrong order or with spaces, gives none.
[[nodiscard]] std::optional<std::string> pillar(std::string_view text);

// The English name of a day officer in traditional characters; none for anything else (满 is not 滿).
[[nodiscard]] std::optional<std::string> officer(std::string_view text);

// The pinyin of one earthly branch ("hài", lower case); none for anything else.
[[nodiscard]] std::optional<std::string> branch(std::string_view text);


static_assert(ScriptConversion::keysAreDistinct(stems) && ScriptConversion::keysAreDistinct(branches)
              && ScriptConversion::keysAreDistinct(officers));

} // namespace VeltraneUI::Romanization
