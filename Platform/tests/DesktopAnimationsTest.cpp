/*
 * Checks how Platform::DesktopAnimations follows one desktop setting that a FakePortal serves on
 * the bus the fixture supplies. Each portal is published before the object under test is built,
 * and the event loop then runs until settled() reports that the first answer is in. enabled() is
 * an optional that stays nullopt for a value of the wrong type, for a bus without a portal and for
 * a bus that cannot be reached.
 */
#include "Platform/DesktopAnimations.h"

#include "support/FakePortal.h"
#include "testing/TestWaits.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using PlatformTesting::FakePortal;

class DesktopAnimationsTest : public PlatformTesting::PrivateBusTest {};

const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString enableAnimations = QStringLiteral("enable-animations");

} // namespace

TEST_F(DesktopAnimationsTest, readsThenFollowsThePortal)
{
    FakePortal portal(gnomeInterface, enableAnimations, QVariant(false));
    ASSERT_TRUE(publish(portal));
    std::vector<bool> seen;
    Platform::DesktopAnimations animations([&](bool enabled) { seen.push_back(enabled); }, m_address.toStdString());
    // Waits for the callback as well as settled(), so the first value is in seen before the change
    // below adds the second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return animations.settled() && !seen.empty(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(animations.enabled(), false);

    portal.change(QVariant(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(animations.enabled(), true);
    EXPECT_EQ(seen, (std::vector{false, true}));
}

TEST_F(DesktopAnimationsTest, aValueThatIsNoBooleanIsIgnored)
{
    // An unsigned 1 would convert to true through QVariant, so nullopt below shows that the type
    // itself is checked.
    FakePortal portal(gnomeInterface, enableAnimations, QVariant::fromValue(1U));
    ASSERT_TRUE(publish(portal));
    Platform::DesktopAnimations animations(nullptr, m_address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return animations.settled(); }, VeltraneTesting::answerLimitMs));
    QCoreApplication::processEvents();   // the answer is in: nothing queued may change the value now
    EXPECT_EQ(animations.enabled(), std::nullopt);
}

TEST_F(DesktopAnimationsTest, noPortalLeavesItUnknown)
{
    Platform::DesktopAnimations animations(nullptr, m_address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return animations.settled(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(animations.enabled(), std::nullopt);
}

TEST(DesktopAnimations, unreachableBusIsSettledAndUnknown)
{
    int calls = 0;
    Platform::DesktopAnimations animations([&](bool) { ++calls; }, "unix:path=/nonexistent/veltrane-test-bus");
    // No event loop has run here, so a failed connection must be settled by the end of the
    // constructor.
    EXPECT_TRUE(animations.settled());
    EXPECT_EQ(animations.enabled(), std::nullopt);
    EXPECT_EQ(calls, 0);
}
