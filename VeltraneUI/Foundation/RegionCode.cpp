/*
 * Parses a country code in upper case, as the raw values are capitals, with US as fallback.
 */
#include "Foundation/RegionCode.h"

#include "Foundation/Ascii.h"

namespace VeltraneUI {

RegionCode derivedRegionCode(std::optional<std::string_view> text)
{
    return CalendarCore::fromRawValue<RegionCode>(asciiUppercased(text.value_or(""))).value_or(RegionCode::US);
}

} // namespace VeltraneUI
