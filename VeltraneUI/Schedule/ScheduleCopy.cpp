#include "Schedule/ScheduleCopy.h"

#include "Foundation/LocalizedText.h"

#include <string_view>

namespace VeltraneUI {

namespace {

struct OwnWording {
    std::int64_t offsetMinutes;
    LocalizedText text;
};

constexpr OwnWording ownWordings[] = {
    {0,    {.zhHant = "準時", .zhHK = {}, .zhHans = "准时", .en = "At time of event", .ja = "開始時刻",
            .ko = "시작 시각"}},
    {60,   {.zhHant = "提前 1 小時", .zhHK = {}, .zhHans = "提前 1 小时", .en = "1 hour before", .ja = "1時間前",
            .ko = "1시간 전"}},
    {1440, {.zhHant = "提前 1 天", .zhHK = {}, .zhHans = "提前 1 天", .en = "1 day before", .ja = "1日前",
            .ko = "1일 전"}},
};

// The general form around the number.
constexpr LocalizedText minutesBefore{
    .zhHant = "提前 {} 分鐘", .zhHK = {}, .zhHans = "提前 {} 分钟", .en = "{} min before", .ja = "{}分前", .ko = "{}분 전"};

} // namespace

std::string ScheduleCopy::alertText(std::int64_t offsetMinutes, Language language)
{
    for (const OwnWording& wording : ownWordings) {
        if (wording.offsetMinutes == offsetMinutes)
            return std::string(wording.text(language));
    }
    return fillIn(minutesBefore(language), std::to_string(offsetMinutes));
}

} // namespace VeltraneUI
