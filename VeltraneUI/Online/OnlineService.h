#pragma once

// moc cannot parse the C++20 library headers these pull in; it needs none of their types.
#ifndef Q_MOC_RUN
#include "Online/DeviceCredentialStore.h"
#include "Online/DeviceProtocol.h"

#include <Platform/Defaults.h>
#include <Platform/HttpTransport.h>
#endif

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// Whether the online service counts as on by default for a user: never where the law asks for an
// explicit opt-in (the EU, the EEA, GB, KR, CN), by the system's region or the app's.
namespace OnlinePolicy {
[[nodiscard]] const std::set<std::string, std::less<>>& optInRegions();
[[nodiscard]] bool defaultsOn(const std::optional<std::string>& systemRegion, const std::optional<std::string>& appRegion);
} // namespace OnlinePolicy

// What a holiday download brought: the raw document and its ETag, or word that the one behind the
// ETag sent is current. The caller decodes and checks the document.
struct HolidayDownload {
    bool notModified = false;
    std::string bytes;
    std::optional<std::string> etag;
};

// The one client of the device API. It keeps this installation registered while the user allows it
// (register once, then a heartbeat at most every 20 hours), deletes the registration when the user
// withdraws it and keeps owing that deletion until it succeeds, and makes the inbox, type, preference,
// poster and holiday calls. Nothing is thrown or retried here: a failure is an empty answer, and the
// lasting state is left so that the next call tries again. Main thread; every answer comes later,
// never inside the call.
class OnlineService : public QObject {
    Q_OBJECT
public:
    static constexpr double heartbeatIntervalSeconds = 72000;
    static constexpr std::string_view lastHeartbeatKey = "online.lastHeartbeat";
    static constexpr std::string_view pendingDeletionKey = "online.pendingDeletion";
    // The name under which the credential is kept in the Secret Service.
    static constexpr const char* credentialService = "app.veltrane.online";

    // `now` gives seconds since 2001-01-01 00:00 UTC.
    OnlineService(std::string baseURL, Platform::HttpTransport& transport, DeviceCredentialStore& credentials,
                  Platform::Defaults defaults, std::function<double()> now, QObject* parent = nullptr);
    ~OnlineService() override;

    // The compiled-in base address; VELTRANE_SERVICE_BASE in the environment replaces it when it is
    // set to an address the transport accepts (tests point the app at a loopback server with it).
    [[nodiscard]] static std::string productionBaseURL();

    [[nodiscard]] const std::string& baseURL() const noexcept { return m_base; }
    [[nodiscard]] const std::optional<std::string>& displayCode() const noexcept { return m_displayCode; }
    [[nodiscard]] bool hasPendingDeletion() const;
    // The credential store could not be reached the last time it was asked (no Secret Service, or
    // its collection locked): the service is shown unavailable and nothing registers.
    [[nodiscard]] bool credentialsUnavailable() const noexcept { return m_unavailable; }
    [[nodiscard]] bool isBusy() const noexcept { return m_inFlight; }

    // Loads the shown code from the store, unless a deletion is owed.
    void start();
    // Registers, or sends the heartbeat when due (always with `force`), while `enabled`; sends an owed
    // deletion while not. A call that finds one running is dropped; `done` still runs.
    void sync(bool enabled, const DeviceInfoPayload& info, bool force, std::function<void()> done = {});
    // The user switched the service off: the device's deletion is owed and sent now, or when the
    // running call is over. A registration that answers afterwards is deleted, never kept.
    void disable(std::function<void()> done = {});

    void putNotificationPrefs(bool enabled, const NotificationPrefsPayload& payload,
                              std::function<void(std::optional<NotificationPrefsResult>)> done);
    void markInboxRead(bool enabled, const std::vector<std::int64_t>& ids, std::function<void(bool)> done);
    void fetchNotificationTypes(bool enabled, const std::string& locale,
                                std::function<void(std::optional<std::vector<NotificationTypeInfo>>)> done);
    void fetchInbox(bool enabled, const std::optional<std::string>& since,
                    std::function<void(std::optional<InboxResponse>)> done);
    // Needs only `enabled`, like the holidays. The body of a 200 answer, undecoded (the poster format
    // belongs to the onboarding); none on any other answer or failure.
    void fetchIntroPosters(bool enabled, std::string_view languageCode,
                           std::function<void(std::optional<std::string>)> done);
    // Needs only `enabled`: no credential, and also while a deletion is owed.
    void fetchHolidays(bool enabled, const std::optional<std::string>& etag, int schema,
                       std::function<void(std::optional<HolidayDownload>)> done);

signals:
    void displayCodeChanged();
    // The pending deletion or the availability of the store changed.
    void stateChanged();

private:
    void setDisplayCode(std::optional<std::string> code);
    void setUnavailable(bool unavailable);
    void setPendingDeletion(bool pending);
    void stampHeartbeat();
    void loadCredential(std::function<void(CredentialLoad)> done);
    void registerDevice(const DeviceInfoPayload& info, std::function<void()> done);
    void heartbeat(const DeviceCredential& credential, const DeviceInfoPayload& info, std::function<void()> done);
    void deleteRemote(std::function<void()> done);
    void sendDeletion(const DeviceCredential& credential, std::function<void(bool)> done);
    // Whether this installation may have a record on the service: one is owed a deletion, or a
    // credential or heartbeat stamp says one was made.
    [[nodiscard]] bool mayBeRegistered() const;
    void finishFlight();
    void send(Platform::HttpRequest request, Platform::HttpCompletion completion);
    void authorizedRequest(bool enabled, std::function<Platform::HttpRequest(const DeviceCredential&)> build,
                           std::function<void(std::optional<Platform::HttpReply>)> done);

    std::string m_base;
    Platform::HttpTransport& m_transport;
    DeviceCredentialStore& m_credentials;
    Platform::Defaults m_defaults;
    std::function<double()> m_now;
    std::optional<std::string> m_displayCode;
    std::optional<DeviceCredential> m_credential;   // as last loaded or saved
    bool m_credentialKnown = false;
    bool m_unavailable = false;
    bool m_saveRefused = false;      // the store would not keep a new credential; not asked again
    bool m_inFlight = false;
    bool m_switchedOff = false;      // disable() ran since the last sync with enabled true
    bool m_deleteAfterFlight = false;
    std::vector<std::function<void()>> m_afterFlight;
    std::shared_ptr<bool> m_alive;
};

} // namespace VeltraneUI
