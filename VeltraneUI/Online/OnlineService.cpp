#include "Online/OnlineService.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace VeltraneUI {

namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool isReply(const Platform::HttpResult& result, int status)
{
    const auto* reply = std::get_if<Platform::HttpReply>(&result);
    return reply && reply->status == status;
}

} // namespace

const std::set<std::string, std::less<>>& OnlinePolicy::optInRegions()
{
    static const std::set<std::string, std::less<>> regions{
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
        "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "KR", "CN"};
    return regions;
}

bool OnlinePolicy::defaultsOn(const std::optional<std::string>& systemRegion, const std::optional<std::string>& appRegion)
{
    if (!systemRegion)
        return false;
    const std::string system = upper(*systemRegion);
    if (system.empty() || optInRegions().contains(system))
        return false;
    if (!appRegion)
        return true;
    return !optInRegions().contains(upper(*appRegion));
}

OnlineService::OnlineService(std::string baseURL, Platform::HttpTransport& transport, DeviceCredentialStore& credentials,
                             Platform::Defaults defaults, std::function<double()> now, QObject* parent)
    : QObject(parent),
      m_base(std::move(baseURL)),
      m_transport(transport),
      m_credentials(credentials),
      m_defaults(std::move(defaults)),
      m_now(std::move(now)),
      m_alive(std::make_shared<bool>(true))
{
}

OnlineService::~OnlineService() = default;

std::string OnlineService::productionBaseURL()
{
    const QByteArray chosen = qgetenv("VELTRANE_SERVICE_BASE");
    if (!chosen.isEmpty() && Platform::isAllowedHttpAddress(chosen.toStdString()))
        return chosen.toStdString();
    return VELTRANE_SERVICE_BASE;
}

bool OnlineService::hasPendingDeletion() const
{
    return m_defaults.boolean(pendingDeletionKey).value_or(false);
}

void OnlineService::start()
{
    if (hasPendingDeletion())
        return;
    loadCredential([this](const CredentialLoad& load) {
        if (!hasPendingDeletion() && load.credential)
            setDisplayCode(load.credential->displayCode);
    });
}

void OnlineService::setDisplayCode(std::optional<std::string> code)
{
    // A code of another shape is not shown: the page has no place for a page-long or
    // line-breaking one, and a bidirectional control would reorder what is around it.
    if (code && !DeviceProtocol::isDisplayCode(*code))
        code.reset();
    if (m_displayCode == code)
        return;
    m_displayCode = std::move(code);
    emit displayCodeChanged();
}

void OnlineService::setUnavailable(bool unavailable)
{
    if (m_unavailable == unavailable)
        return;
    m_unavailable = unavailable;
    emit stateChanged();
}

void OnlineService::setPendingDeletion(bool pending)
{
    if (hasPendingDeletion() == pending)
        return;
    if (pending)
        (void)m_defaults.setBoolean(pendingDeletionKey, true);
    else
        (void)m_defaults.remove(pendingDeletionKey);
    emit stateChanged();
}

void OnlineService::stampHeartbeat()
{
    (void)m_defaults.setReal(lastHeartbeatKey, m_now());
}

void OnlineService::loadCredential(std::function<void(CredentialLoad)> done)
{
    if (m_credentialKnown) {
        CredentialLoad load{m_credential ? CredentialLoad::Lookup::found : CredentialLoad::Lookup::absent, m_credential};
        QMetaObject::invokeMethod(this, [load, done = std::move(done)] { done(load); }, Qt::QueuedConnection);
        return;
    }
    m_credentials.load([this, weak = std::weak_ptr<bool>(m_alive), done = std::move(done)](CredentialLoad load) {
        if (!weak.lock())
            return;
        // A stored credential is held to the rule of a fresh one, whatever store it came from: one
        // that breaks it is none, so the device registers again and the new one replaces it.
        if (load.credential && !DeviceProtocol::canAuthorize(*load.credential))
            load = {CredentialLoad::Lookup::absent, std::nullopt};
        setUnavailable(load.lookup == CredentialLoad::Lookup::unavailable);
        if (load.lookup != CredentialLoad::Lookup::unavailable) {
            m_credential = load.credential;
            m_credentialKnown = true;
        }
        done(std::move(load));
    });
}

void OnlineService::send(Platform::HttpRequest request, Platform::HttpCompletion completion)
{
    m_transport.send(std::move(request), [weak = std::weak_ptr<bool>(m_alive), completion = std::move(completion)](
                                             Platform::HttpResult result) {
        if (weak.lock())
            completion(std::move(result));
    });
}

void OnlineService::sync(bool enabled, const DeviceInfoPayload& info, bool force, std::function<void()> done)
{
    if (m_inFlight) {
        if (done)
            QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
        return;
    }
    const auto finish = [this, done = std::move(done)] {
        finishFlight();
        if (done)
            done();
    };
    m_inFlight = true;
    if (!enabled) {
        if (hasPendingDeletion())
            deleteRemote(finish);
        else
            QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    m_switchedOff = false;
    setPendingDeletion(false);
    loadCredential([this, info, force, finish](const CredentialLoad& load) {
        if (load.lookup == CredentialLoad::Lookup::unavailable) {
            finish();
            return;
        }
        if (!load.credential) {
            if (m_saveRefused) {
                // The keyring refused the last credential: registering again would only repeat that.
                setUnavailable(true);
                finish();
                return;
            }
            registerDevice(info, finish);
            return;
        }
        if (!m_switchedOff)
            setDisplayCode(load.credential->displayCode);
        if (!force) {
            const auto last = m_defaults.real(lastHeartbeatKey);
            if (last && m_now() - *last < heartbeatIntervalSeconds) {
                finish();
                return;
            }
        }
        heartbeat(*load.credential, info, finish);
    });
}

void OnlineService::heartbeat(const DeviceCredential& credential, const DeviceInfoPayload& info, std::function<void()> done)
{
    send(DeviceProtocol::heartbeatRequest(m_base, credential, info),
         [this, info, done = std::move(done)](const Platform::HttpResult& result) mutable {
             if (isReply(result, 204)) {
                 stampHeartbeat();
             } else if (isReply(result, 401)) {
                 // The service no longer knows this device: forget it and register anew.
                 setDisplayCode(std::nullopt);
                 m_credentials.remove([this, weak = std::weak_ptr<bool>(m_alive), info, done = std::move(done)](bool removed) {
                     if (!weak.lock())
                         return;
                     if (!removed) {
                         done();
                         return;
                     }
                     m_credential.reset();
                     m_credentialKnown = true;
                     registerDevice(info, done);
                 });
                 return;
             }
             done();
         });
}

void OnlineService::registerDevice(const DeviceInfoPayload& info, std::function<void()> done)
{
    send(DeviceProtocol::registerRequest(m_base, info), [this, done = std::move(done)](const Platform::HttpResult& result) {
        const auto* reply = std::get_if<Platform::HttpReply>(&result);
        const auto credential = reply && reply->status == 201 ? DeviceProtocol::decodeCredential(reply->body) : std::nullopt;
        if (!credential) {
            done();
            return;
        }
        if (m_switchedOff) {
            // Switched off while the registration travelled: the new record goes at once. Should that
            // fail, it is kept only as an owed deletion, never shown.
            sendDeletion(*credential, [this, credential = *credential, done](bool deleted) {
                if (deleted) {
                    done();
                    return;
                }
                setPendingDeletion(true);
                m_credentials.save(credential, [this, weak = std::weak_ptr<bool>(m_alive), credential, done](bool saved) {
                    if (weak.lock() && saved) {
                        m_credential = credential;
                        m_credentialKnown = true;
                        // The stamp tells a later start that a record was made.
                        stampHeartbeat();
                    }
                    done();
                });
            });
            return;
        }
        m_credentials.save(*credential, [this, weak = std::weak_ptr<bool>(m_alive), credential = *credential, done](bool saved) {
            if (!weak.lock())
                return;
            if (!saved) {
                // Unkept, the record would be orphaned and a new one made at every start.
                m_saveRefused = true;
                setUnavailable(true);
                sendDeletion(credential, [done](bool) { done(); });
                return;
            }
            m_credential = credential;
            m_credentialKnown = true;
            stampHeartbeat();
            if (m_switchedOff) {
                // The switch went off while the credential was being saved; the deletion is owed.
                setPendingDeletion(true);
                m_deleteAfterFlight = true;
            } else {
                setDisplayCode(credential.displayCode);
            }
            done();
        });
    });
}

void OnlineService::sendDeletion(const DeviceCredential& credential, std::function<void(bool)> done)
{
    send(DeviceProtocol::deleteRequest(m_base, credential), [done = std::move(done)](const Platform::HttpResult& result) {
        done(isReply(result, 204) || isReply(result, 401));
    });
}

void OnlineService::deleteRemote(std::function<void()> done)
{
    loadCredential([this, done = std::move(done)](const CredentialLoad& load) {
        if (load.lookup == CredentialLoad::Lookup::unavailable) {
            // Owed for a record that was never made (as "Not now" without a keyring once left it):
            // settled here, so the keyring is not asked again at every start.
            if (!m_defaults.real(lastHeartbeatKey))
                setPendingDeletion(false);
            done();
            return;
        }
        if (!load.credential) {
            setPendingDeletion(false);
            done();
            return;
        }
        sendDeletion(*load.credential, [this, done](bool deleted) {
            if (!deleted) {
                done();
                return;
            }
            m_credentials.remove([this, weak = std::weak_ptr<bool>(m_alive), done](bool removed) {
                if (!weak.lock())
                    return;
                if (removed) {
                    m_credential.reset();
                    m_credentialKnown = true;
                    setPendingDeletion(false);
                    (void)m_defaults.remove(lastHeartbeatKey);
                }
                done();
            });
        });
    });
}

void OnlineService::disable(std::function<void()> done)
{
    m_switchedOff = true;
    setDisplayCode(std::nullopt);
    if (m_inFlight) {
        // Sent when the running call is over.
        setPendingDeletion(true);
        m_deleteAfterFlight = true;
        if (done)
            m_afterFlight.push_back(std::move(done));
        return;
    }
    if (!mayBeRegistered()) {
        // Nothing to delete, and no reason to wake the keyring of someone who never said yes.
        if (done)
            QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
        return;
    }
    setPendingDeletion(true);
    m_inFlight = true;
    deleteRemote([this, done = std::move(done)] {
        finishFlight();
        if (done)
            done();
    });
}

bool OnlineService::mayBeRegistered() const
{
    // A registration stamps the heartbeat, and only a deletion removes that stamp again.
    if (m_credentialKnown)
        return m_credential.has_value() || hasPendingDeletion();
    return hasPendingDeletion() || m_defaults.real(lastHeartbeatKey).has_value();
}

void OnlineService::finishFlight()
{
    if (m_deleteAfterFlight && hasPendingDeletion()) {
        m_deleteAfterFlight = false;
        deleteRemote([this] { finishFlight(); });
        return;
    }
    m_deleteAfterFlight = false;
    m_inFlight = false;
    for (auto& waiting : std::exchange(m_afterFlight, {}))
        waiting();
}

void OnlineService::authorizedRequest(bool enabled, std::function<Platform::HttpRequest(const DeviceCredential&)> build,
                                      std::function<void(std::optional<Platform::HttpReply>)> done)
{
    if (!enabled || hasPendingDeletion()) {
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    loadCredential([this, build = std::move(build), done = std::move(done)](const CredentialLoad& load) {
        if (!load.credential || hasPendingDeletion()) {
            done(std::nullopt);
            return;
        }
        send(build(*load.credential), [done](Platform::HttpResult result) {
            if (auto* reply = std::get_if<Platform::HttpReply>(&result))
                done(std::move(*reply));
            else
                done(std::nullopt);
        });
    });
}

void OnlineService::putNotificationPrefs(bool enabled, const NotificationPrefsPayload& payload,
                                         std::function<void(std::optional<NotificationPrefsResult>)> done)
{
    authorizedRequest(
        enabled, [this, payload](const DeviceCredential& c) { return DeviceProtocol::prefsRequest(m_base, c, payload); },
        [done = std::move(done)](const std::optional<Platform::HttpReply>& reply) {
            done(reply && reply->status == 200 ? DeviceProtocol::decodePrefsResult(reply->body) : std::nullopt);
        });
}

void OnlineService::markInboxRead(bool enabled, const std::vector<std::int64_t>& ids, std::function<void(bool)> done)
{
    if (ids.empty()) {
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
        return;
    }
    authorizedRequest(
        enabled, [this, ids](const DeviceCredential& c) { return DeviceProtocol::readMarksRequest(m_base, c, ids); },
        [done = std::move(done)](const std::optional<Platform::HttpReply>& reply) { done(reply && reply->status == 204); });
}

void OnlineService::fetchNotificationTypes(bool enabled, const std::string& locale,
                                           std::function<void(std::optional<std::vector<NotificationTypeInfo>>)> done)
{
    authorizedRequest(
        enabled, [this, locale](const DeviceCredential& c) { return DeviceProtocol::typesRequest(m_base, c, locale); },
        [done = std::move(done)](const std::optional<Platform::HttpReply>& reply) {
            done(reply && reply->status == 200 ? DeviceProtocol::decodeTypes(reply->body) : std::nullopt);
        });
}

void OnlineService::fetchInbox(bool enabled, const std::optional<std::string>& since,
                               std::function<void(std::optional<InboxResponse>)> done)
{
    authorizedRequest(
        enabled, [this, since](const DeviceCredential& c) { return DeviceProtocol::inboxRequest(m_base, c, since); },
        [done = std::move(done)](const std::optional<Platform::HttpReply>& reply) {
            done(reply && reply->status == 200 ? DeviceProtocol::decodeInbox(reply->body) : std::nullopt);
        });
}

void OnlineService::fetchIntroPosters(bool enabled, std::string_view languageCode,
                                      std::function<void(std::optional<std::string>)> done)
{
    if (!enabled) {
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    send(DeviceProtocol::introPostersRequest(m_base, languageCode), [done = std::move(done)](Platform::HttpResult result) {
        auto* reply = std::get_if<Platform::HttpReply>(&result);
        if (reply && reply->status == 200)
            done(std::move(reply->body));
        else
            done(std::nullopt);
    });
}

void OnlineService::fetchHolidays(bool enabled, const std::optional<std::string>& etag, int schema,
                                  std::function<void(std::optional<HolidayDownload>)> done)
{
    if (!enabled) {
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    send(DeviceProtocol::holidaysRequest(m_base, schema, etag), [done = std::move(done)](Platform::HttpResult result) {
        auto* reply = std::get_if<Platform::HttpReply>(&result);
        if (reply && reply->status == 304) {
            done(HolidayDownload{.notModified = true});
        } else if (reply && reply->status == 200) {
            std::optional<std::string> tag;
            if (const std::string_view value = reply->header("etag"); !value.empty())
                tag = std::string(value);
            done(HolidayDownload{.notModified = false, .bytes = std::move(reply->body), .etag = std::move(tag)});
        } else {
            done(std::nullopt);
        }
    });
}

} // namespace VeltraneUI
