#include "Foundation/SiteLinks.h"

#include "Foundation/ShippedCapabilities.h"

#include <gtest/gtest.h>

#include <string>

using namespace VeltraneUI;

namespace {

TEST(SiteLinks, pagesInEveryLanguage)
{
    const std::string origin(SiteLinks::origin);
    EXPECT_EQ(origin, VELTRANE_SITE_ORIGIN);
    EXPECT_EQ(SiteLinks::home(Language::zhHK), origin + "/zh-HK/");
    EXPECT_EQ(SiteLinks::home(Language::en), origin + "/en/");
    EXPECT_EQ(SiteLinks::url(SiteLinks::Page::accessibility, Language::zhHans), origin + "/zh-Hans/accessibility/");
    EXPECT_EQ(SiteLinks::url(SiteLinks::Page::privacy, Language::ja), origin + "/ja/privacy/");
    EXPECT_EQ(SiteLinks::url(SiteLinks::Page::terms, Language::zhHant), origin + "/zh-Hant/terms/");
    EXPECT_EQ(CalendarCore::fromRawValue<SiteLinks::Page>("terms"), SiteLinks::Page::terms);
    EXPECT_EQ(CalendarCore::fromRawValue<SiteLinks::Page>("Terms"), std::nullopt);
}

TEST(ShippedCapabilities, flags)
{
    EXPECT_TRUE(ShippedCapabilities::statutoryHolidays);
    EXPECT_FALSE(ShippedCapabilities::multiRegionHolidays);
    EXPECT_TRUE(ShippedCapabilities::countdownDisplay);
    EXPECT_FALSE(ShippedCapabilities::regionalAlmanacConventions);
    EXPECT_TRUE(ShippedCapabilities::cloudBackup);
    EXPECT_FALSE(ShippedCapabilities::featureRequests);
}

} // namespace
