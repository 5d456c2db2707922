/*
 * Stands in for the device's positioning in tests. requestUpdate only counts the call and notes
 * its timeout; a result reaches the receiver when the test then calls answer, answerNothing or
 * refuse, which emit their signal on the spot.
 */
#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

namespace VeltraneTest {

// A positioning source that answers when the test says so.
class ScriptedPositionSource final : public QGeoPositionInfoSource {
public:
    explicit ScriptedPositionSource(QObject* parent) : QGeoPositionInfoSource(parent) {}

    int requests = 0;
    int lastTimeout = -1;

    void answer(double latitude, double longitude)
    {
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc()));
    }
    // A default-built QGeoPositionInfo is invalid, so the receiver gets an update that carries no
    // usable position.
    void answerNothing() { emit positionUpdated(QGeoPositionInfo()); }
    void refuse(Error error)
    {
        // Stored before the signal goes out, so that a slot calling error() already sees this
        // value.
        m_error = error;
        emit errorOccurred(error);
    }

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return NonSatellitePositioningMethods; }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return m_error; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int timeout) override
    {
        ++requests;
        lastTimeout = timeout;
    }

private:
    Error m_error = NoError;
};

} // namespace VeltraneTest
