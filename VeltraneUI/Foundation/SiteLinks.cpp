#include "Foundation/SiteLinks.h"

namespace VeltraneUI {

std::string SiteLinks::home(Language language)
{
    std::string address(origin);
    address += '/';
    address += rawValue(language);
    address += '/';
    return address;
}

std::string SiteLinks::url(Page page, Language language)
{
    std::string address = home(language);
    address += rawValue(page);
    address += '/';
    return address;
}

} // namespace VeltraneUI
