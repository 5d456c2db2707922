// The tests' private session bus starts none of the machine's services: with a desktop portal or a
// keyring installed, only the bus itself can be activated on it.
#include "support/FakePortal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <gtest/gtest.h>

namespace {

class PrivateBusActivation : public PlatformTesting::PrivateBusTest {};

} // namespace

TEST_F(PrivateBusActivation, namesNoServiceOfTheMachine)
{
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("activation-probe"));
    ASSERT_TRUE(bus.isConnected());
    const QDBusReply<QStringList> names = bus.interface()->activatableServiceNames();
    ASSERT_TRUE(names.isValid()) << names.error().message().toStdString();
    EXPECT_EQ(names.value(), QStringList{QStringLiteral("org.freedesktop.DBus")});
    QDBusConnection::disconnectFromBus(QStringLiteral("activation-probe"));
}
