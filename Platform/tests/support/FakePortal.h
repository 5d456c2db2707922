#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace PlatformTesting {

// A stand-in for the desktop portal's settings interface, holding one setting.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    FakePortal(QString settingNamespace, QString key, QVariant value);

    void change(const QVariant& value);

public slots:
    // The portal answers Read with the value wrapped in one variant more than the signal carries.
    QDBusVariant Read(const QString& settingNamespace, const QString& key);

signals:
    void SettingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

private:
    const QString m_namespace;
    const QString m_key;
    QVariant m_value;
};

// A private session bus for one test: our own dbus-daemon, stopped afterwards. Skips the test when
// no daemon can be started.
class PrivateBusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the fake portal on the bus under the portal's well-known name.
    bool publish(FakePortal& portal);

    QProcess m_daemon;
    QString m_address;

private:
    QTemporaryDir m_configFolder;
};

} // namespace PlatformTesting
