/*
 * Checks how DesktopColorScheme turns the portal's number into a ColorSchemePreference, both on
 * the first read and when the value changes later. The bus tests run the event loop until
 * settled() holds before they look at current(), while the value tests need no bus at all. An
 * unknown number, an absent portal and an unreachable bus all give nullopt, which is distinct from
 * noPreference.
 */
#include "Platform/DesktopColorScheme.h"

#include "support/FakePortal.h"
#include "testing/TestWaits.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using Platform::ColorSchemePreference;
using Platform::DesktopColorScheme;

namespace {

using PlatformTesting::FakePortal;

class DesktopColorSchemeTest : public PlatformTesting::PrivateBusTest {};

} // namespace

TEST_F(DesktopColorSchemeTest, readsThenFollowsThePortal)
{
    FakePortal portal(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QVariant::fromValue(1U));
    ASSERT_TRUE(publish(portal));
    std::vector<ColorSchemePreference> seen;
    DesktopColorScheme scheme([&](ColorSchemePreference preference) { seen.push_back(preference); }, m_address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.settled(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(scheme.current(), ColorSchemePreference::preferDark);

    // The portal goes from 1 to 2, so current() must move from preferDark to preferLight and the
    // callback must have run once for each.
    portal.change(QVariant::fromValue(2U));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(scheme.current(), ColorSchemePreference::preferLight);
    EXPECT_EQ(seen, (std::vector{ColorSchemePreference::preferDark, ColorSchemePreference::preferLight}));
}

TEST_F(DesktopColorSchemeTest, noPortalLeavesThePreferenceUnknown)
{
    int calls = 0;
    DesktopColorScheme scheme([&](ColorSchemePreference) { ++calls; }, m_address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.settled(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(scheme.current(), std::nullopt);
    // The unknown state is not announced: the callback runs only when there is a preference to
    // hand over.
    EXPECT_EQ(calls, 0);
}

TEST(DesktopColorSchemeValueTest, portalValues)
{
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(0), ColorSchemePreference::noPreference);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(1), ColorSchemePreference::preferDark);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(2), ColorSchemePreference::preferLight);
    // The values just outside 0 to 2 on both sides map to nullopt rather than to the nearest
    // preference.
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(3), std::nullopt);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(-1), std::nullopt);
}

TEST(DesktopColorSchemeValueTest, unreachableBusIsSettledAndUnknown)
{
    // A null callback is accepted, and the object is settled without any turn of the event loop.
    DesktopColorScheme scheme(nullptr, "unix:path=/nonexistent/veltrane-test-bus");
    EXPECT_TRUE(scheme.settled());
    EXPECT_EQ(scheme.current(), std::nullopt);
}

