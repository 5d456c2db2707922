#include "Platform/DesktopColorScheme.h"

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

// A stand-in for the desktop portal's settings interface, holding one colour-scheme value.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakePortal(uint colorScheme) : m_colorScheme(colorScheme) {}

    void change(uint colorScheme)
    {
        m_colorScheme = colorScheme;
        emit SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                            QDBusVariant(QVariant::fromValue(colorScheme)));
    }

public slots:
    // The portal answers Read with the value wrapped in one variant more than the signal carries.
    QDBusVariant Read(const QString& settingNamespace, const QString& key)
    {
        if (settingNamespace != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme")) {
            return QDBusVariant(QVariant());
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(m_colorScheme))));
    }

signals:
    void SettingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

private:
    uint m_colorScheme;
};

// A private session bus for one test: our own dbus-daemon, stopped afterwards.
class DesktopColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            GTEST_SKIP() << "no dbus-daemon to start a private bus";
        }
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
            GTEST_SKIP() << "the private bus did not start";
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty()) {
            GTEST_SKIP() << "the private bus printed no address";
        }
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }

    // Puts the fake portal on the bus under the portal's well-known name.
    bool publish(FakePortal& portal)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-portal"));
        return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
               bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }

    QProcess m_daemon;
    QString m_address;
};

} // namespace

TEST_F(DesktopColorSchemeTest, readsThenFollowsThePortal)
{
    FakePortal portal(1);
    ASSERT_TRUE(publish(portal));
    std::vector<ColorSchemePreference> seen;
    DesktopColorScheme scheme([&](ColorSchemePreference preference) { seen.push_back(preference); }, m_address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.settled(); }, 5000));
    EXPECT_EQ(scheme.current(), ColorSchemePreference::preferDark);

    portal.change(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, 5000));
    EXPECT_EQ(scheme.current(), ColorSchemePreference::preferLight);
    EXPECT_EQ(seen, (std::vector{ColorSchemePreference::preferDark, ColorSchemePreference::preferLight}));
}

TEST_F(DesktopColorSchemeTest, noPortalLeavesThePreferenceUnknown)
{
    int calls = 0;
    DesktopColorScheme scheme([&](ColorSchemePreference) { ++calls; }, m_address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.settled(); }, 5000));
    EXPECT_EQ(scheme.current(), std::nullopt);
    EXPECT_EQ(calls, 0);
}

TEST(DesktopColorSchemeValueTest, portalValues)
{
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(0), ColorSchemePreference::noPreference);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(1), ColorSchemePreference::preferDark);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(2), ColorSchemePreference::preferLight);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(3), std::nullopt);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(-1), std::nullopt);
}

TEST(DesktopColorSchemeValueTest, unreachableBusIsSettledAndUnknown)
{
    DesktopColorScheme scheme(nullptr, "unix:path=/nonexistent/veltrane-test-bus");
    EXPECT_TRUE(scheme.settled());
    EXPECT_EQ(scheme.current(), std::nullopt);
}

#include "DesktopColorSchemeTest.moc"
