#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/DeepLink.h"
#include "Onboarding/IntroPosters.h"
#include "Online/AppNotifications.h"
#include "Online/DeviceCredentialStore.h"
#include "Online/OnlineService.h"
#include "Online/OnlineServiceChoice.h"

#include <Platform/HttpTransport.h>
#endif

#include <QObject>
#include <QPointer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace VeltraneUI {
class OnlineNoticeSheet;
class PageContext;
} // namespace VeltraneUI

namespace Veltrane {

class RootController;

// What the online tasks are built on; every part left empty takes the real one.
struct OnlineSetup {
    // The service's base address; empty: OnlineService::productionBaseURL() (which a test points at a
    // loopback server through the VELTRANE_SERVICE_BASE environment variable).
    std::string baseURL;
    // Where the device credential is kept; none: the Secret Service. Outlives the tasks.
    VeltraneUI::DeviceCredentialStore* credentials = nullptr;
    std::optional<std::filesystem::path> inboxCacheFile;   // none: the inbox cache's own file
    // Whether the first-run question about the online service is asked (the running app asks).
    bool presentsNotice = false;
    // Whether the user allowed the app's notifications (sent to the service); none: not allowed.
    std::function<bool()> notificationsAllowed;
};

// The app's online work, one task after another: registration and heartbeat, the deletion when the
// user switches the service off, the inbox and its preferences, and the holiday download. It follows
// the user's choice, the network's return and the app's activation. Main thread.
class OnlineTasks : public QObject {
    Q_OBJECT
public:
    OnlineTasks(RootController& root, OnlineSetup setup, QObject* parent = nullptr);
    ~OnlineTasks() override;

    [[nodiscard]] VeltraneUI::OnlineService& service() const noexcept { return *m_service; }
    [[nodiscard]] VeltraneUI::AppNotifications& inbox() const noexcept { return *m_inbox; }
    // The user chose `on` (not yet chosen counts as off).
    [[nodiscard]] bool onlineOn() const;
    [[nodiscard]] VeltraneUI::DeviceInfoPayload deviceInfo() const;
    // No task is running or waiting.
    [[nodiscard]] bool isIdle() const noexcept { return !m_running && m_tasks.empty(); }

    // Registration or heartbeat, then (while on) the preferences and the inbox, then the holiday
    // download, which asks the setting again first.
    void refreshOnline(bool force, std::function<void()> done = {});
    void refreshInbox(bool force, std::function<void()> done = {});
    // The feature tour's poster download: asks the setting at each call; while on, the set the service
    // sends when it is usable in the language, else none.
    [[nodiscard]] VeltraneUI::IntroPosterFetch posterFetch();
    void markRead(const VeltraneUI::InboxItem& item);
    void setTypeChoice(const std::string& key, bool on);
    // The in-app destination of a message's link; none for a web link or none at all.
    [[nodiscard]] static std::optional<VeltraneUI::DeepLink> link(const VeltraneUI::InboxItem& item);

    // Asks the first-run question over `window` while it is due (onboarding done, no choice yet).
    void presentNoticeOver(QWidget* window, VeltraneUI::PageContext& context);
    [[nodiscard]] VeltraneUI::OnlineNoticeSheet* notice() const noexcept { return m_notice; }

signals:
    // Something the online pages show changed.
    void changed();
    // A task ended and none waits.
    void idle();

private:
    using Task = std::function<void(std::function<void()> done)>;
    void enqueue(Task task);
    void runNext();
    void onlineChoiceChanged();
    void followNotice();
    void downloadHolidays(std::function<void()> done);

    RootController& m_root;
    OnlineSetup m_setup;
    std::unique_ptr<Platform::HttpTransport> m_transport;
    std::unique_ptr<VeltraneUI::DeviceCredentialStore> m_ownCredentials;
    VeltraneUI::OnlineService* m_service = nullptr;
    VeltraneUI::AppNotifications* m_inbox = nullptr;
    std::deque<Task> m_tasks;
    bool m_running = false;
    std::optional<VeltraneUI::OnlineServiceChoice> m_choice;
    QPointer<QWidget> m_noticeWindow;
    VeltraneUI::PageContext* m_noticeContext = nullptr;
    VeltraneUI::OnlineNoticeSheet* m_notice = nullptr;
};

} // namespace Veltrane
