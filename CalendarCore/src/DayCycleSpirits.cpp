#include "DayCycleSpirits.h"

#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"

namespace CalendarCore::DayCycleSpirits {

std::vector<std::string_view> spirits(std::int64_t year, std::int64_t month, std::int64_t day,
                                      std::optional<std::int64_t> lunarDay)
{
    const int monthBranch = MonthPillar::almanacBranch(year, month, day);
    const int d = SexagenaryCycle::dayIndex(year, month, day);
    const int s = season(monthBranch);

    std::vector<std::string_view> marks;
    const auto mark = [&marks](bool holds, std::string_view name) {
        if (holds)
            marks.push_back(name);
    };
    mark(isFuRi(monthBranch, d % 10), "復日");
    mark(isChongRi(d % 12), "重日");
    if (lunarDay) {
        mark(isYueJiRi(*lunarDay), "月忌日");
        mark(isSanNiangSha(*lunarDay), "三娘煞");
    }
    if (const auto eve = separationOrTermination(year, month, day))
        marks.push_back(*eve);
    mark(isChuShuiLong(d), "觸水龍");
    mark(baFengIndices(s).contains(d), "八風");
    mark(isWuLi(d % 12), "五離");
    mark(siFeiIndices(s).contains(d), "四廢");
    mark(siJiIndex(s) == d, "四忌");
    mark(siQiongIndex(s) == d, "四窮");
    mark(siHaoIndex(s) == d, "四耗");
    mark(tianZhuanIndex(s) == d, "天轉");
    mark(diZhuanIndex(s) == d, "地轉");
    return marks;
}

std::string_view mansionLuck(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const std::string_view mansion = DeterministicSystems::mansion(year, month, day);
    return TextTables::indexOf(auspiciousMansions, mansion) ? "吉" : "凶";
}

bool isAuspiciousMansion(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return mansionLuck(year, month, day) == "吉";
}

std::optional<std::string_view> separationOrTermination(std::int64_t year, std::int64_t month,
                                                        std::int64_t day) noexcept
{
    return DeterministicSystems::separationOrTermination(year, month, day);
}

} // namespace CalendarCore::DayCycleSpirits
