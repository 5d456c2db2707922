#include "Sky/LocationAccess.h"

#include "Sky/CityLibrary.h"

namespace VeltraneUI {

City LocationAccess::fallbackCity(RegionCode region)
{
    return CityLibrary::defaultCity(region);
}

} // namespace VeltraneUI
