#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CivilDate.h"

#include <array>
#include <cstdint>
#include <string_view>

// Peng Zu's taboo sayings: one for the day's stem, one for its branch.
namespace CalendarCore::PengZu {

inline constexpr std::array<std::string_view, 10> stemTaboos{
    "甲不開倉財物耗散", "乙不栽植千株不長", "丙不修灶必見災殃", "丁不剃頭頭必生瘡", "戊不受田田主不祥",
    "己不破券二比並亡", "庚不經絡織機虛張", "辛不合醬主人不嘗", "壬不泱水更難提防", "癸不詞訟理弱敵強",
};

inline constexpr std::array<std::string_view, 12> branchTaboos{
    "子不問卜自惹禍殃", "丑不冠帶主不還鄉", "寅不祭祀神鬼不嘗", "卯不穿井水泉不香",
    "辰不哭泣必主重喪", "巳不遠行財物伏藏", "午不苫蓋屋主更張", "未不服藥毒氣入腸",
    "申不安床鬼祟入房", "酉不會客醉坐顛狂", "戌不吃犬作怪上床", "亥不嫁娶不利新郎",
};

struct Taboos {
    std::string_view stem;
    std::string_view branch;
    friend constexpr bool operator==(const Taboos&, const Taboos&) = default;
};

// Taboos of a sexagenary day (any integer, reduced mod 60).
[[nodiscard]] constexpr Taboos taboos(std::int64_t sexagenaryIndex) noexcept;
// Taboos of a civil date through its day index; the date is read leniently.
// Throws CalendarCoreError::invalidGregorianDate for a date CivilDate::dayNumber cannot form.
[[nodiscard]] Taboos taboos(CivilDate date);

// Implementation

constexpr Taboos taboos(std::int64_t sexagenaryIndex) noexcept
{
    const int i = floorMod(sexagenaryIndex, 60);
    return {stemTaboos[i % 10], branchTaboos[i % 12]};
}

static_assert(taboos(-1) == Taboos{"癸不詞訟理弱敵強", "亥不嫁娶不利新郎"});

} // namespace CalendarCore::PengZu
