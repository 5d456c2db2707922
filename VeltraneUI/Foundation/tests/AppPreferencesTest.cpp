#include "Foundation/AppPreferences.h"

#include <Platform/Defaults.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace VeltraneUI;
using nlohmann::json;
using P = AppPreferences;

namespace {

TEST(AppPreferences, tolerantReader)
{
    struct Case {
        std::string_view name;
        json stored;
        std::function<void(P&)> expectedChange;   // applied to the defaults
    };
    const Case cases[] = {
        {"onlyClockStyle", {{"clockStyle", "twentyFour"}}, [](P& p) { p.clockStyle = P::ClockStyle::twentyFour; }},
        {"weekNumberingNone", {{"weekNumbering", "none"}}, [](P& p) { p.weekNumbering = P::WeekNumbering::hidden; }},
        {"weekNumberingOtherCase", {{"weekNumbering", "ISO8601"}}, [](P&) {}},
        {"weekNumberingUpperUS", {{"weekNumbering", "US"}, {"firstWeekday", "monday"}},
         [](P& p) { p.firstWeekday = P::FirstWeekday::monday; }},
        {"unknownFromNonDefault", {{"weekNumbering", "bogus"}, {"appearanceMode", "Dark"}}, [](P&) {}},
        {"textSizeSmall", {{"textSize", "small"}}, [](P&) {}},
        {"textSizeUnknown", {{"textSize", "huge"}}, [](P&) {}},
        {"textSizeNumber", {{"textSize", 2}}, [](P&) {}},
        {"textSizeLarge", {{"textSize", "extraLarge"}}, [](P& p) { p.textSize = P::TextSize::extraLarge; }},
        {"switchAsNumberIgnored", {{"showLunarDay", 0}, {"showMonthCommand", false}},
         [](P& p) { p.showMonthCommand = false; }},
        {"integerAsTextIgnored", {{"defaultLeadDays", "3"}, {"defaultTriggerTimeMinutes", 1200}},
         [](P& p) { p.defaultTriggerTimeMinutes = 1200; }},
        {"integerAsFloatIgnored", {{"defaultLeadDays", 3.0}}, [](P&) {}},
        {"integersUnchecked", {{"defaultLeadDays", -40}, {"defaultTriggerTimeMinutes", 99999}},
         [](P& p) { p.defaultLeadDays = -40; p.defaultTriggerTimeMinutes = 99999; }},
        {"enumAsBooleanIgnored", {{"clockStyle", true}}, [](P&) {}},
        {"unknownKeysIgnored", {{"colour", "red"}, {"solarTermNotificationsEnabled", true}},
         [](P& p) { p.solarTermNotificationsEnabled = true; }},
        {"notADictionary", json::array({1, 2}), [](P&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P expected;
        c.expectedChange(expected);
        EXPECT_EQ(P::fromStored(c.stored), expected);
    }
}

TEST(AppPreferences, storedFormHasTheSixteenEntries)
{
    P preferences;
    preferences.weekNumbering = P::WeekNumbering::hidden;
    preferences.appearanceMode = P::AppearanceMode::dark;
    preferences.defaultLeadDays = 7;
    const json expected = {
        {"firstWeekday", "system"},      {"clockStyle", "system"},        {"weekNumbering", "hidden"},
        {"showLunarDay", true},          {"showSolarTermName", true},     {"showFestivalAbbr", true},
        {"showSolarTermMoment", true},   {"showMonthCommand", true},      {"showTermCountdown", true},
        {"expandAdvancedDrawer", false}, {"reminderNotificationsEnabled", true},
        {"defaultTriggerTimeMinutes", 540}, {"defaultLeadDays", 7},
        {"solarTermNotificationsEnabled", false}, {"appearanceMode", "dark"}, {"textSize", "standard"},
    };
    EXPECT_EQ(preferences.stored(), expected);
    EXPECT_EQ(P::fromStored(preferences.stored()), preferences);
}

TEST(AppPreferences, regionDefaultsAndTextSizes)
{
    for (const Region region : allCases<Region>) {
        P expected;
        expected.showLunarDay = region != Region::overseas;
        EXPECT_EQ(P::defaults(region), expected) << rawValue(region);
    }
    struct Case {
        std::string_view name;
        std::optional<std::string_view> stored;
        P::TextSize expected;
    };
    constexpr Case cases[] = {
        {"nothing stored", std::nullopt, P::TextSize::standard},
        {"a size no longer offered", "small", P::TextSize::standard},
        {"standard", "standard", P::TextSize::standard},
        {"large", "large", P::TextSize::large},
        {"extra large", "extraLarge", P::TextSize::extraLarge},
        {"raw values are case-sensitive", "Large", P::TextSize::standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storedTextSize(c.stored), c.expected);
    }
    EXPECT_EQ(steps(P::TextSize::standard), 0);
    EXPECT_EQ(steps(P::TextSize::large), 2);
    EXPECT_EQ(steps(P::TextSize::extraLarge), 4);
}

TEST(AppPreferences, readAndWrittenThroughTheUserDefaults)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Platform::Defaults defaults((folder.path() + "/defaults.json").toStdString());
    EXPECT_EQ(P::load(defaults), std::nullopt);   // nothing stored: the caller picks the region's defaults

    ASSERT_EQ(defaults.setString(P::storageKey, "not a dictionary"), std::nullopt);
    EXPECT_EQ(P::load(defaults), std::nullopt);

    ASSERT_EQ(defaults.setDictionary(P::storageKey, {{"clockStyle", "twentyFour"}}), std::nullopt);
    P expected;
    expected.clockStyle = P::ClockStyle::twentyFour;
    EXPECT_EQ(P::load(defaults), expected);   // showLunarDay stays on even for an overseas user

    P changed = P::defaults(Region::overseas);
    changed.textSize = P::TextSize::large;
    ASSERT_EQ(changed.save(defaults), std::nullopt);
    EXPECT_EQ(P::load(Platform::Defaults(defaults.file())), changed);
    EXPECT_EQ(defaults.dictionary(P::storageKey)->size(), 16u);
}

} // namespace
