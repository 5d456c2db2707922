/*
 * Wires the account service to the app: it builds the service, on its own transport and token
 * store where the setup gives none, and starts it. Syncing works only after attach() has created
 * the pass over the controller's stores; before that syncAccount() answers at once with no result.
 * From then on the hookup also requests passes itself, when the network returns and after the user
 * answers the question on held deletions.
 */
#include "Account/AccountHookup.h"

#include "Account/AccountSyncPass.h"
#include "Shell/MachineModel.h"
#include "Shell/NetworkMonitor.h"
#include "Shell/RootController.h"
#include "Stores/StoreFiles.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "Online/OnlineService.h"

#include <Platform/HttpTransport.h>

namespace Veltrane {

namespace {

constexpr std::size_t deviceNameLength = 32;

std::optional<std::filesystem::path> defaultShadowFile()
{
    // Without a record folder there is no path at all, and the service is given an empty
    // shadowFile.
    const auto folder = recordDirectory();
    if (!folder)
        return std::nullopt;
    return *folder / "cloud-sync-shadow.json";
}

std::string deviceName()
{
    // Cut by characters, not bytes.
    const QString name = QString::fromStdString(MachineModel::current());
    return name.left(static_cast<qsizetype>(deviceNameLength)).toStdString();
}

} // namespace

AccountHookup::AccountHookup(Setup setup, QObject* parent) : QObject(parent)
{
    Platform::HttpTransport* transport = setup.transport;
    if (!transport) {
        m_ownTransport = std::make_unique<Platform::NetworkHttpTransport>();
        transport = m_ownTransport.get();
    }
    VeltraneUI::AccountTokenStore* tokens = setup.tokens;
    if (!tokens) {
        m_ownTokens = std::make_unique<VeltraneUI::SecretAccountTokenStore>(std::string(secretService));
        tokens = m_ownTokens.get();
    }
    m_service = new VeltraneUI::AccountService(
        {
            .baseURL = setup.baseURL.empty() ? VeltraneUI::OnlineService::productionBaseURL() : std::move(setup.baseURL),
            .transport = transport,
            .tokens = tokens,
            .shadowFile = setup.shadowFile ? setup.shadowFile : defaultShadowFile(),
            .deviceKey = std::move(setup.deviceKey),
            .platform = "linux",
            .deviceName = deviceName(),
        },
        this);
    m_service->start();
}

// Members go before QObject deletes its children, so leaving the service to its parent would
// destroy m_ownTokens and m_ownTransport while it still holds pointers to them.
AccountHookup::~AccountHookup()
{
    // The service's token thread finishes before the store it calls goes.
    delete m_service;
}

void AccountHookup::attach(RootController& root, Ask ask)
{
    m_root = &root;
    m_pass = new AccountSyncPass({m_service, &root.events(), &root.reminders(), &root.settings(), [&root] { return root.now(); }},
                                 this);
    connect(m_pass, &AccountSyncPass::deletionsHeld, this, [this, ask](int count) {
        if (!ask)
            return;
        // The answer may arrive long after the question, so the guard is checked before m_pass or
        // m_root is touched.
        ask(count, [this, guard = QPointer<AccountHookup>(this)](bool deleteEverywhere) {
            if (!guard)
                return;
            if (deleteEverywhere)
                m_pass->deleteHeldDeletions();
            else
                m_pass->keepHeldDeletions();
            // Either answer needs a pass to carry its result to the server.
            m_root->requestSyncPass();
        });
    });
    // Back on the network: what changed while away goes out now rather than at the next tick.
    NetworkMonitor& network = root.network();
    connect(&network, &NetworkMonitor::availableChanged, this,
            [this, &network, was = network.available()]() mutable {
                const auto now = network.available();
                // Only a change into the known-online state counts: false to true or unknown to
                // true requests a pass, true to true does not. The lambda is mutable so that `was`
                // carries over between signals.
                if (now == std::optional(true) && was != std::optional(true))
                    m_root->requestSyncPass();
                was = now;
            });
}

void AccountHookup::syncAccount(std::function<void(std::optional<bool>)> done)
{
    if (!m_pass) {
        done(std::nullopt);
        return;
    }
    m_pass->run(std::move(done));
}

} // namespace Veltrane
