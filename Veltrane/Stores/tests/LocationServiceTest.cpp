/*
 * Drives LocationService through a scripted position source, so that permission, fixes and
 * failures can be played out without a real desktop service. requestAuthorization sends the first
 * request, and the source's answer or refusal settles the state; after that requestFix clears the
 * old fix and sends a new request. The tests watch the state, the fix and userAskedForFix, which
 * is true while a request is pending. The last test uses the desktop's own source and skips itself
 * where GeoClue runs.
 */
#include "Stores/LocationService.h"

#include "support/ScriptedPositionSource.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

using Veltrane::LocationService;
using VeltraneUI::LiveFix;
using State = VeltraneUI::LocationAccess::State;

using ScriptedSource = VeltraneTest::ScriptedPositionSource;

// Keeps hold of the source that the service gets from its factory. source is declared before
// service, so its null initializer has already run if the factory is called during the service's
// construction; in the other order it could wipe the pointer. The lambda captures this, so the
// struct must stay where it was built.
struct ScriptedService {
    ScriptedSource* source = nullptr;
    LocationService service{[this](QObject* parent) { return source = new ScriptedSource(parent); }};
};

TEST(LocationService, withoutABackendEverythingStaysPut)
{
    // A factory that returns null stands for a platform without positioning. The state is
    // restricted from the start, so neither request has anything to change or signal.
    LocationService service([](QObject*) { return nullptr; });
    QSignalSpy stateSpy(&service, &LocationService::stateChanged);
    QSignalSpy fixSpy(&service, &LocationService::fixChanged);
    EXPECT_EQ(service.state(), State::restricted);
    service.requestAuthorization();
    service.requestFix();
    EXPECT_EQ(service.state(), State::restricted);
    EXPECT_EQ(service.fix(), LiveFix{});
    EXPECT_FALSE(service.userAskedForFix());
    EXPECT_EQ(stateSpy.count(), 0);
    EXPECT_EQ(fixSpy.count(), 0);
    EXPECT_TRUE(VeltraneUI::LocationAccess::showsDegradedNote(service.state()));
}

TEST(LocationService, firstRequestLetsTheDesktopAskThenFixes)
{
    ScriptedService s;
    EXPECT_EQ(s.service.state(), State::notDetermined);
    s.service.requestFix();   // not yet authorized: nothing happens
    // Before authorization requestFix is ignored rather than queued: the later
    // requestAuthorization brings the count to one, not two.
    EXPECT_EQ(s.source->requests, 0);

    s.service.requestAuthorization();
    EXPECT_EQ(s.source->requests, 1);
    EXPECT_EQ(s.source->lastTimeout, LocationService::fixTimeoutMilliseconds);
    EXPECT_TRUE(s.service.userAskedForFix());
    EXPECT_EQ(s.source->preferredPositioningMethods(), QGeoPositionInfoSource::NonSatellitePositioningMethods);

    // Attached while the request is pending, so the one signal counted is the step from
    // notDetermined to authorized that the answer brings.
    QSignalSpy stateSpy(&s.service, &LocationService::stateChanged);
    s.source->answer(25.03, 121.56);
    EXPECT_EQ(s.service.state(), State::authorized);
    EXPECT_EQ(stateSpy.count(), 1);
    EXPECT_EQ(s.service.coordinate(), (LiveFix::Coordinate{25.03, 121.56}));
    EXPECT_FALSE(s.service.userAskedForFix());

    s.service.requestAuthorization();   // already authorized: no new request
    EXPECT_EQ(s.source->requests, 1);
}

TEST(LocationService, refusalShowsInTheStateAlone)
{
    ScriptedService s;
    s.service.requestAuthorization();
    s.source->refuse(QGeoPositionInfoSource::AccessError);
    EXPECT_EQ(s.service.state(), State::denied);
    // The fix stays at its default, without the failure flag: a refusal of the first request is
    // told by the state, unlike one that comes after authorization.
    EXPECT_EQ(s.service.fix(), LiveFix{});
    EXPECT_FALSE(s.service.userAskedForFix());
    s.service.requestFix();
    s.service.requestAuthorization();
    // Once denied, neither call reaches the source again, so the count stays at the first request;
    // the way out is the system settings.
    EXPECT_EQ(s.source->requests, 1);
    EXPECT_EQ(VeltraneUI::LocationAccess::primaryAction(s.service.state()),
              VeltraneUI::LocationAccess::PrimaryAction::openSystemSettings);
}

TEST(LocationService, fixOutcomes)
{
    struct FixOutcomeCase {
        std::string_view name;
        std::function<void(ScriptedSource&)> outcome;
        State state;
        LiveFix fix;
    };
    // The second member of LiveFix marks a failed fix. 0, 0 is a real coordinate and must not pass
    // for a missing one. A timeout or a closed backend fails the fix but keeps the authorization,
    // while an access error also turns the state to denied. An empty delivery leaves neither a
    // coordinate nor a failure.
    const std::vector<FixOutcomeCase> cases{
        {"located", [](ScriptedSource& source) { source.answer(51.5, -0.12); }, State::authorized,
         {LiveFix::Coordinate{51.5, -0.12}, false}},
        {"nullIsland", [](ScriptedSource& source) { source.answer(0, 0); }, State::authorized,
         {LiveFix::Coordinate{0, 0}, false}},
        {"timedOut", [](ScriptedSource& source) { source.refuse(QGeoPositionInfoSource::UpdateTimeoutError); },
         State::authorized, {std::nullopt, true}},
        {"backendGone", [](ScriptedSource& source) { source.refuse(QGeoPositionInfoSource::ClosedError); },
         State::authorized, {std::nullopt, true}},
        {"refusedMidway", [](ScriptedSource& source) { source.refuse(QGeoPositionInfoSource::AccessError); },
         State::denied, {std::nullopt, true}},
        {"emptyDeliveryKeepsNothing", [](ScriptedSource& source) { source.answerNothing(); }, State::authorized,
         LiveFix{}},
    };
    for (const FixOutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedService s;
        s.service.requestAuthorization();
        // Gives the service an older coordinate first, so a case that kept it by mistake would
        // show it in place of its own outcome.
        s.source->answer(35.68, 139.69);
        ASSERT_EQ(s.service.state(), State::authorized);

        QSignalSpy fixSpy(&s.service, &LocationService::fixChanged);
        s.service.requestFix();   // clears the old coordinate while the new fix is on its way
        EXPECT_EQ(s.service.fix(), LiveFix{});
        EXPECT_TRUE(s.service.userAskedForFix());
        // One request came from the authorization and one from requestFix.
        EXPECT_EQ(s.source->requests, 2);

        c.outcome(*s.source);
        EXPECT_EQ(s.service.state(), c.state);
        EXPECT_EQ(s.service.fix(), c.fix);
        EXPECT_FALSE(s.service.userAskedForFix());
        // Clearing the old coordinate already signals once. The total depends on the outcome, as
        // an empty delivery leaves the fix as the clearing left it, so only a lower bound is
        // checked.
        EXPECT_GE(fixSpy.count(), 1);
    }
}

TEST(LocationService, failureAfterAFixReplacesTheCoordinate)
{
    ScriptedService s;
    s.service.requestAuthorization();
    s.source->answer(37.57, 126.98);
    s.service.requestFix();
    s.source->answer(37.58, 126.99);
    EXPECT_EQ(s.service.coordinate(), (LiveFix::Coordinate{37.58, 126.99}));
    s.service.requestFix();
    s.source->refuse(QGeoPositionInfoSource::UpdateTimeoutError);
    // The failed request doesn't bring back 37.58, 126.99: a stale place is not shown as the
    // current one.
    EXPECT_EQ(s.service.fix(), (LiveFix{std::nullopt, true}));
    s.service.requestFix();
    // A new request clears the failure mark as well, so the fix is back at its default while the
    // answer is awaited.
    EXPECT_EQ(s.service.fix(), LiveFix{});
}

// The desktop's own source where no GeoClue runs (as in CI): the service is in its failure state at
// once, and the sun displays carry on with the picked city.
TEST(LocationService, desktopWithoutGeoClueIsRestricted)
{
    if (LocationService::desktopHasGeoClue())
        GTEST_SKIP() << "GeoClue runs here; its answer depends on the desktop";
    // Built without a factory, so the service picks its own source as it would in the program.
    LocationService service;
    EXPECT_EQ(service.state(), State::restricted);
    service.requestAuthorization();
    service.requestFix();
    EXPECT_FALSE(service.userAskedForFix());
    EXPECT_EQ(service.coordinate(), std::nullopt);
    EXPECT_EQ(VeltraneUI::LocationAccess::primaryAction(service.state()),
              VeltraneUI::LocationAccess::PrimaryAction::openSystemSettings);
    // With a city picked, the button for the current location is hidden, as pressing it could not
    // lead to a fix in this state.
    EXPECT_FALSE(VeltraneUI::LocationAccess::showsUseCurrentLocationButton(
        service.state(), VeltraneUI::LocationAccess::PrimarySource::pickedCity));
}

} // namespace
