#include "Stores/LocationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QGuiApplication>
#include <QVariantMap>

#include <utility>

namespace Veltrane {

using State = VeltraneUI::LocationAccess::State;

LocationService::LocationService(QObject* parent) : LocationService(&LocationService::makeDesktopSource, parent) {}

LocationService::LocationService(const SourceFactory& makeSource, QObject* parent)
    : QObject(parent), m_source(makeSource ? makeSource(this) : nullptr)
{
    if (!m_source) {
        m_state = State::restricted;
        return;
    }
    // A town is enough for sun times: no satellites needed.
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &LocationService::received);
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { failed(error); });
}

LocationService::~LocationService() = default;

bool LocationService::desktopHasGeoClue()
{
    const QString name = QStringLiteral("org.freedesktop.GeoClue2");
    const QDBusConnection bus = QDBusConnection::systemBus();
    const QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    return daemon &&
           (daemon->isServiceRegistered(name).value() || daemon->activatableServiceNames().value().contains(name));
}

QGeoPositionInfoSource* LocationService::makeDesktopSource(QObject* parent)
{
    if (!desktopHasGeoClue())
        return nullptr;
    // GeoClue asks for the desktop-file id, so that its agent can name the app to the user.
    QString desktopId = QGuiApplication::desktopFileName();
    if (desktopId.isEmpty())
        desktopId = QStringLiteral("veltrane");
    return QGeoPositionInfoSource::createDefaultSource(QVariantMap{{QStringLiteral("desktopId"), desktopId}}, parent);
}

void LocationService::requestAuthorization()
{
    if (m_state != State::notDetermined || !m_source)
        return;
    ask(Pending::access);
}

void LocationService::requestFix()
{
    if (m_state != State::authorized || !m_source)
        return;
    ask(Pending::fix);
}

void LocationService::ask(Pending pending)
{
    m_pending = pending;
    VeltraneUI::LiveFix waiting = m_fix;
    waiting.begin();
    setFix(waiting);
    m_source->requestUpdate(fixTimeoutMilliseconds);
}

void LocationService::received(const QGeoPositionInfo& update)
{
    m_pending = Pending::none;
    setState(State::authorized);
    if (!update.isValid())
        return;   // nothing delivered: the fix stays as it was
    VeltraneUI::LiveFix located = m_fix;
    located.received(update.coordinate().latitude(), update.coordinate().longitude());
    setFix(located);
}

void LocationService::failed(int error)
{
    if (error == QGeoPositionInfoSource::NoError)
        return;
    const Pending pending = std::exchange(m_pending, Pending::none);
    if (error == QGeoPositionInfoSource::AccessError) {
        setState(State::denied);
        // A refused first request shows in the state alone; a fix on its way still ends as failed.
        if (pending != Pending::fix)
            return;
    }
    VeltraneUI::LiveFix failure = m_fix;
    failure.fail();
    setFix(failure);
}

void LocationService::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void LocationService::setFix(const VeltraneUI::LiveFix& fix)
{
    if (fix == m_fix)
        return;
    m_fix = fix;
    emit fixChanged();
}

} // namespace Veltrane
