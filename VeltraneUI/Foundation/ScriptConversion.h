#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace VeltraneUI::ScriptConversion {

// One character (extended grapheme cluster) and what it becomes, both UTF-8.
struct CharacterPair {
    std::string_view from;
    std::string_view to;
};

// Traditional to simplified forms of the almanac vocabulary. Not a general converter: a character
// outside the table stays as it is (歷 is not here, only 曆; 乾 always becomes 干).
inline constexpr std::array<CharacterPair, 130> simplifiedPairs{{
    {"並", "并"}, {"乾", "干"}, {"來", "来"}, {"倉", "仓"}, {"儀", "仪"}, {"兌", "兑"}, {"內", "内"}, {"劍", "剑"}, {"勝", "胜"}, {"匱", "匮"},
    {"厭", "厌"}, {"參", "参"}, {"問", "问"}, {"喪", "丧"}, {"嘗", "尝"}, {"執", "执"}, {"塚", "冢"}, {"婁", "娄"}, {"寶", "宝"}, {"將", "将"},
    {"專", "专"}, {"對", "对"}, {"帶", "带"}, {"庫", "库"}, {"廁", "厕"}, {"廚", "厨"}, {"廢", "废"}, {"張", "张"}, {"強", "强"}, {"後", "后"},
    {"從", "从"}, {"復", "复"}, {"慶", "庆"}, {"搖", "摇"}, {"擇", "择"}, {"擊", "击"}, {"敗", "败"}, {"敵", "敌"}, {"於", "于"}, {"時", "时"},
    {"曆", "历"}, {"會", "会"}, {"東", "东"}, {"楊", "杨"}, {"機", "机"}, {"歲", "岁"}, {"歸", "归"}, {"殺", "杀"}, {"氣", "气"}, {"滿", "满"},
    {"澗", "涧"}, {"災", "灾"}, {"無", "无"}, {"燈", "灯"}, {"爐", "炉"}, {"獄", "狱"}, {"獨", "独"}, {"畢", "毕"}, {"疊", "叠"}, {"瘡", "疮"},
    {"祿", "禄"}, {"禍", "祸"}, {"窮", "穷"}, {"紅", "红"}, {"納", "纳"}, {"絕", "绝"}, {"絡", "络"}, {"經", "经"}, {"織", "织"}, {"續", "续"},
    {"義", "义"}, {"聖", "圣"}, {"腸", "肠"}, {"臨", "临"}, {"與", "与"}, {"蓋", "盖"}, {"蕪", "芜"}, {"藥", "药"}, {"虛", "虚"}, {"號", "号"},
    {"蠟", "蜡"}, {"複", "复"}, {"見", "见"}, {"觸", "触"}, {"訟", "讼"}, {"詞", "词"}, {"說", "说"}, {"諸", "诸"}, {"護", "护"}, {"豬", "猪"},
    {"財", "财"}, {"貴", "贵"}, {"賊", "贼"}, {"軫", "轸"}, {"轉", "转"}, {"遊", "游"}, {"遠", "远"}, {"還", "还"}, {"鄉", "乡"}, {"醫", "医"},
    {"醬", "酱"}, {"釧", "钏"}, {"釵", "钗"}, {"鋒", "锋"}, {"錯", "错"}, {"長", "长"}, {"門", "门"}, {"閉", "闭"}, {"開", "开"}, {"陰", "阴"},
    {"陳", "陈"}, {"陽", "阳"}, {"雞", "鸡"}, {"離", "离"}, {"難", "难"}, {"靂", "雳"}, {"頭", "头"}, {"願", "愿"}, {"顛", "颠"}, {"風", "风"},
    {"飛", "飞"}, {"馬", "马"}, {"驛", "驿"}, {"魚", "鱼"}, {"鳳", "凤"}, {"鳴", "鸣"}, {"黃", "黄"}, {"龍", "龙"}, {"臘", "腊"}, {"閏", "闰"},
}};

// The text with every character that is a key of `simplifiedPairs` replaced by its simplified form;
// as many characters out as in. Never fails.
[[nodiscard]] std::string simplified(std::string_view text);

// A lookup from one character to its replacement, keyed by the character's UTF-8 bytes.
using CharacterTable = std::unordered_map<std::string_view, std::string_view>;

// The table of a list of pairs, built once by its caller (a function-local static).
[[nodiscard]] CharacterTable characterTable(const auto& pairs)
{
    CharacterTable table;
    table.reserve(pairs.size());
    for (const CharacterPair& pair : pairs)
        table.emplace(pair.from, pair.to);
    return table;
}

// Walks the text's extended grapheme clusters and replaces each one that is a key of `table`. A
// character followed by a combining mark is one cluster and so is no key. Text that is not valid
// UTF-8 comes back unchanged: its characters cannot be told apart.
[[nodiscard]] std::string replacingCharacters(std::string_view text, const CharacterTable& table);

// True when no key occurs twice.
[[nodiscard]] constexpr bool keysAreDistinct(const auto& pairs) noexcept
{
    for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = i + 1; j < pairs.size(); ++j)
            if (pairs[i].from == pairs[j].from)
                return false;
    return true;
}

static_assert(keysAreDistinct(simplifiedPairs));
static_assert(simplifiedPairs.front().from == "並" && simplifiedPairs.back().to == "闰");

} // namespace VeltraneUI::ScriptConversion
