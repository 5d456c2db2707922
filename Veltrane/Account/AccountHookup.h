#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class HttpTransport;
}

namespace VeltraneUI {
class AccountService;
class AccountTokenStore;
}

namespace Veltrane {

class AccountSyncPass;
class RootController;

// The app's account: the client with its token in the desktop's secret store and its shadow beside
// the record files, and, once the window's controller exists, the sync pass over its stores, a pass
// when the network comes back, and the question about held deletions. Main thread.
class AccountHookup : public QObject {
    Q_OBJECT
public:
    // The Secret Service attribute `service` of the session token.
    static constexpr std::string_view secretService = "veltrane-account";

    struct Setup {
        // The service's base; empty: the online service's own (OnlineService::productionBaseURL(),
        // which VELTRANE_SERVICE_BASE in the environment replaces), so both clients go to one place.
        std::string baseURL;
        Platform::HttpTransport* transport = nullptr;         // none: the live network
        VeltraneUI::AccountTokenStore* tokens = nullptr;      // none: the secret store
        std::optional<std::filesystem::path> shadowFile;      // none: beside the record files
        std::string deviceKey;
    };
    // Asks the user about held deletions; `answer` gets true to delete them on every device.
    using Ask = std::function<void(int count, std::function<void(bool deleteEverywhere)> answer)>;

    explicit AccountHookup(Setup setup, QObject* parent = nullptr);
    ~AccountHookup() override;

    [[nodiscard]] VeltraneUI::AccountService& service() const noexcept { return *m_service; }

    // Joins the window's controller; until then a pass ends at once.
    void attach(RootController& root, Ask ask);
    // The account's part of a sync pass (see ShellServices::syncAccount).
    void syncAccount(std::function<void(std::optional<bool> changed)> done);

private:
    std::unique_ptr<Platform::HttpTransport> m_ownTransport;
    std::unique_ptr<VeltraneUI::AccountTokenStore> m_ownTokens;
    VeltraneUI::AccountService* m_service = nullptr;
    AccountSyncPass* m_pass = nullptr;
    RootController* m_root = nullptr;
};

} // namespace Veltrane
