#include "Sky/LocationAccess.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

namespace Access = VeltraneUI::LocationAccess;
using VeltraneUI::LiveFix;

TEST(LocationAccess, decisionsByState)
{
    using State = Access::State;
    using Action = Access::PrimaryAction;
    using Source = Access::PrimarySource;
    struct AccessStateCase {
        std::string_view name;
        State state;
        Action action;
        bool degraded;
        bool buttonForCurrentLocation;
        bool buttonForPickedCity;
    };
    const AccessStateCase cases[] = {
        {"notDetermined", State::notDetermined, Action::requestAccess,      false, true,  true},
        {"authorized",    State::authorized,    Action::readLocation,       false, false, true},
        {"denied",        State::denied,        Action::openSystemSettings, true,  false, false},
        {"restricted",    State::restricted,    Action::openSystemSettings, true,  false, false},
    };
    for (const AccessStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Access::primaryAction(c.state), c.action);
        EXPECT_EQ(Access::showsDegradedNote(c.state), c.degraded);
        EXPECT_EQ(Access::showsUseCurrentLocationButton(c.state, Source::currentLocation), c.buttonForCurrentLocation);
        EXPECT_EQ(Access::showsUseCurrentLocationButton(c.state, Source::pickedCity), c.buttonForPickedCity);
        EXPECT_EQ(CalendarCore::rawValue(c.state), c.name);
        EXPECT_EQ(CalendarCore::fromRawValue<State>(c.name), c.state);
    }
    EXPECT_EQ(CalendarCore::fromRawValue<State>("Authorized"), std::nullopt);
}

TEST(LocationAccess, fixFailedNoteOnlyWhenFallenBackToTheCity)
{
    using Source = Access::PrimarySource;
    struct FixNoteCase {
        std::string_view name;
        bool failed;
        Source source;
        bool shown;
    };
    const FixNoteCase cases[] = {
        {"failedOnCity",        true,  Source::pickedCity,      true},
        {"failedOnLocation",    true,  Source::currentLocation, false},
        {"notFailedOnCity",     false, Source::pickedCity,      false},
        {"notFailedOnLocation", false, Source::currentLocation, false},
    };
    for (const FixNoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Access::showsFixFailedNote(c.failed, c.source), c.shown);
    }
}

TEST(LiveFix, movesBetweenIdleLocatedAndFailed)
{
    using Coordinate = LiveFix::Coordinate;
    LiveFix fix;
    EXPECT_EQ(fix, (LiveFix{std::nullopt, false}));

    fix.received(0, 0);   // the null island is a place, not an absent coordinate
    EXPECT_EQ(fix, (LiveFix{Coordinate{0, 0}, false}));

    fix.fail();
    EXPECT_EQ(fix, (LiveFix{std::nullopt, true}));

    fix.begin();
    EXPECT_EQ(fix, LiveFix{});

    fix.received(25.03, 121.56);
    fix.received(35.68, 139.69);
    EXPECT_EQ(fix.coordinate, (Coordinate{35.68, 139.69}));
    fix.begin();
    EXPECT_EQ(fix, LiveFix{});
}

} // namespace
