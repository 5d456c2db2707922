#include "DayCycleSpirits.h"

#include "CalendarCore/MonthPillar.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CheckedDayNumber.h"

namespace CalendarCore::DayCycleSpirits {

std::vector<std::string_view> spirits(CivilDate date,
                                      std::optional<std::int64_t> lunarDay)
{
    const Marks found = marks(MonthPillar::almanacBranch(date), SexagenaryCycle::dayIndex(checkedDayNumber(date)),
                              lunarDay, separationOrTermination(date));
    return {found.begin(), found.end()};
}

Marks marks(int monthBranch, int dayIndex, std::optional<std::int64_t> lunarDay,
            std::optional<std::string_view> eve) noexcept
{
    const int d = dayIndex;
    const int s = season(monthBranch);
    Marks found;
    const auto mark = [&found](bool holds, std::string_view name) {
        if (holds)
            found.add(name);
    };
    mark(isFuRi(monthBranch, d % 10), "復日");
    mark(isChongRi(d % 12), "重日");
    if (lunarDay) {
        mark(isYueJiRi(*lunarDay), "月忌日");
        mark(isSanNiangSha(*lunarDay), "三娘煞");
    }
    if (eve)
        found.add(*eve);
    mark(isChuShuiLong(d), "觸水龍");
    mark(baFengIndices(s).contains(d), "八風");
    mark(isWuLi(d % 12), "五離");
    mark(siFeiIndices(s).contains(d), "四廢");
    mark(siJiIndex(s) == d, "四忌");
    mark(siQiongIndex(s) == d, "四窮");
    mark(siHaoIndex(s) == d, "四耗");
    mark(tianZhuanIndex(s) == d, "天轉");
    mark(diZhuanIndex(s) == d, "地轉");
    return found;
}

std::string_view mansionLuck(CivilDate date)
{
    const std::string_view mansion = DeterministicSystems::mansion(date);
    return TextTables::indexOf(auspiciousMansions, mansion) ? "吉" : "凶";
}

bool isAuspiciousMansion(CivilDate date)
{
    return mansionLuck(date) == "吉";
}

std::optional<std::string_view> separationOrTermination(CivilDate date) noexcept
{
    return DeterministicSystems::separationOrTermination(date);
}

} // namespace CalendarCore::DayCycleSpirits
