#include "Sky/CityLibrary.h"

#include "Sky/LocationAccess.h"

#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Library = VeltraneUI::CityLibrary;
using VeltraneUI::City;
using VeltraneUI::RegionCode;

std::vector<std::string> keys(const std::vector<City>& cities)
{
    std::vector<std::string> result;
    for (const City& city : cities)
        result.push_back(city.key);
    return result;
}

TEST(CityLibrary, tableHoldsTwentyOneKnownZonesInOrder)
{
    const auto& all = Library::all();
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all.front(), (City{"taipei", 25.033, 121.565, "Asia/Taipei"}));
    EXPECT_EQ(all[6], (City{"beijing", 39.904, 116.407, "Asia/Shanghai"}));
    EXPECT_EQ(all.back(), (City{"lisbon", 38.722, -9.139, "Europe/Lisbon"}));
    std::set<std::string> distinct;
    for (const City& city : all) {
        SCOPED_TRACE(city.key);
        distinct.insert(city.key);
        EXPECT_NE(CalendarCore::SystemTimeZone::named(city.timeZoneID), nullptr);
        EXPECT_EQ(city.id(), city.key);
    }
    EXPECT_EQ(distinct.size(), 21u);
}

TEST(CityLibrary, lookupByKey)
{
    struct CityKeyCase {
        std::string_view name;
        std::string_view key;
        std::optional<std::string> expected;
    };
    const CityKeyCase cases[] = {
        {"exact",            "kaohsiung", "kaohsiung"},
        {"capitalLetter",    "Taipei",    std::nullopt},
        {"trailingSpace",    "taipei ",   std::nullopt},
        {"empty",            "",          std::nullopt},
        {"pseudoLocation",   "__currentLocation", std::nullopt},
        {"lastEntry",        "lisbon",    "lisbon"},
    };
    for (const CityKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Library::city(c.key);
        EXPECT_EQ(found ? std::optional<std::string>(found->key) : std::nullopt, c.expected);
    }
    EXPECT_EQ(Library::city("kaohsiung"), Library::all()[1]);
}

TEST(CityLibrary, defaultCityOfEveryRegion)
{
    struct RegionCityCase {
        RegionCode region;
        std::string_view key;
    };
    const RegionCityCase cases[] = {
        {RegionCode::TW, "taipei"},    {RegionCode::HK, "hongkong"}, {RegionCode::MO, "macau"},
        {RegionCode::CN, "beijing"},   {RegionCode::SG, "singapore"}, {RegionCode::MY, "kualalumpur"},
        {RegionCode::JP, "tokyo"},     {RegionCode::KR, "seoul"},    {RegionCode::US, "newyork"},
        {RegionCode::CA, "toronto"},   {RegionCode::GB, "london"},   {RegionCode::DE, "berlin"},
        {RegionCode::FR, "paris"},     {RegionCode::ES, "madrid"},   {RegionCode::PT, "lisbon"},
    };
    const std::set<std::string_view> pickerOnly{"kaohsiung", "shanghai", "osaka", "busan", "losangeles", "vancouver"};
    for (const RegionCityCase& c : cases) {
        SCOPED_TRACE(std::string(CalendarCore::rawValue(c.region)));
        const City city = Library::defaultCity(c.region);
        EXPECT_EQ(city.key, c.key);
        EXPECT_FALSE(pickerOnly.contains(city.key));
        EXPECT_EQ(VeltraneUI::LocationAccess::fallbackCity(c.region), city);
    }
}

TEST(CityLibrary, suggestedOrder)
{
    const auto us = keys(Library::suggested(RegionCode::US));
    const std::vector<std::string> usHead{"newyork", "taipei", "kaohsiung", "hongkong", "macau", "singapore",
                                          "kualalumpur", "beijing", "shanghai", "tokyo", "osaka", "seoul",
                                          "busan", "losangeles", "toronto"};
    ASSERT_EQ(us.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(us.begin(), us.begin() + 15), usHead);
    EXPECT_EQ(std::set<std::string>(us.begin(), us.end()).size(), 21u);

    const auto tw = Library::suggested(RegionCode::TW);
    EXPECT_EQ(tw, std::vector<City>(Library::all().begin(), Library::all().end()));
}

TEST(CityLibrary, citiesSharingAZoneStayDistinct)
{
    const City taipei = *Library::city("taipei");
    const City kaohsiung = *Library::city("kaohsiung");
    EXPECT_EQ(taipei.timeZoneID, kaohsiung.timeZoneID);
    EXPECT_NE(taipei, kaohsiung);
    EXPECT_NE(std::hash<City>{}(taipei), std::hash<City>{}(kaohsiung));
    EXPECT_EQ(std::hash<City>{}(taipei), std::hash<City>{}(*Library::city("taipei")));
}

} // namespace
