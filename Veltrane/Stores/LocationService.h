#pragma once

#include "Sky/LocationAccess.h"

#include <QObject>

#include <functional>
#include <optional>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace Veltrane {

// One coarse position of the device for the sun displays, over Qt Positioning (GeoClue 2 on the
// desktop). It takes a single fix when asked, never tracks, and keeps the position in memory only:
// nothing is written, logged or sent. Without a positioning backend (no GeoClue, as in CI) the state
// is `restricted` and every request is a no-op, so the app goes on with the picked city.
//
// The desktop has no separate permission prompt: GeoClue's agent asks the user when the first fix
// is requested. So the state starts `notDetermined`, a granted fix makes it `authorized`, a refusal
// `denied`. Any other failure shows only as the fix's `failed`. Lives on the main thread; the
// source reports there too.
class LocationService : public QObject {
    Q_OBJECT
public:
    // Makes the positioning source, parented to the given object; nullptr when the desktop has none.
    using SourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent)>;

    // How long one fix may take before it counts as failed.
    static constexpr int fixTimeoutMilliseconds = 30'000;

    // Over the desktop's default source.
    explicit LocationService(QObject* parent = nullptr);
    explicit LocationService(const SourceFactory& makeSource, QObject* parent = nullptr);
    ~LocationService() override;

    [[nodiscard]] VeltraneUI::LocationAccess::State state() const noexcept { return m_state; }
    [[nodiscard]] const VeltraneUI::LiveFix& fix() const noexcept { return m_fix; }
    [[nodiscard]] std::optional<VeltraneUI::LiveFix::Coordinate> coordinate() const { return m_fix.coordinate; }
    // The desktop has a positioning service at all; without one the state stays `restricted`.
    [[nodiscard]] bool hasBackend() const noexcept { return m_source != nullptr; }
    // A fix was asked for and its outcome is still awaited.
    [[nodiscard]] bool userAskedForFix() const noexcept { return m_pending != Pending::none; }

    // Only while `notDetermined`: asks for the first fix, which lets the desktop ask the user.
    void requestAuthorization();
    // Only while `authorized`: clears the last fix and asks for a new one.
    void requestFix();

    // The desktop's default source with this app's desktop-file id; nullptr when GeoClue is neither
    // running nor activatable on the system bus, which Qt's plugin would only find out by timing out.
    [[nodiscard]] static QGeoPositionInfoSource* makeDesktopSource(QObject* parent);
    [[nodiscard]] static bool desktopHasGeoClue();

signals:
    void stateChanged();
    void fixChanged();

private:
    enum class Pending { none, access, fix };

    void ask(Pending pending);
    void received(const QGeoPositionInfo& update);
    void failed(int error);
    void setState(VeltraneUI::LocationAccess::State state);
    void setFix(const VeltraneUI::LiveFix& fix);

    QGeoPositionInfoSource* m_source = nullptr;   // owned as a child; nullptr without a backend
    VeltraneUI::LocationAccess::State m_state = VeltraneUI::LocationAccess::State::notDetermined;
    VeltraneUI::LiveFix m_fix;
    Pending m_pending = Pending::none;   // what the request in flight was for
};

} // namespace Veltrane
