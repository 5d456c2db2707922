/*
 * Maps a country code to its region by way of RegionCode: "hk" becomes HK and then hongKong.
 */
#include "Foundation/Region.h"

#include "Foundation/Ascii.h"
#include "Foundation/RegionCode.h"

namespace VeltraneUI {

Region derivedRegion(std::optional<std::string_view> regionCode)
{
    const auto code = CalendarCore::fromRawValue<RegionCode>(asciiUppercased(regionCode.value_or("")));
    return code ? region(*code) : Region::overseas;
}

} // namespace VeltraneUI
