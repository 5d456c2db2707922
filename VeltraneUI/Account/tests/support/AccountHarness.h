#pragma once

#include "support/AccountTestServer.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "Account/CloudSync.h"

#include <Platform/HttpTransport.h>

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VeltraneTest {

// One device's account client against a shared test server, with its token in memory and its
// shadow file in a folder of its own; every call waits for its answer.
class AccountDevice {
public:
    // A round may carry its whole allowance on a loaded machine under the sanitizers.
    static constexpr int waitMilliseconds = 60000;

    AccountDevice(AccountTestServer& server, std::filesystem::path folder, std::string name = "test-device",
                  Platform::NetworkHttpTransport::TimeoutsOf timeouts = &Platform::timeoutsOf)
        : m_server(server), m_folder(std::move(folder)), m_name(std::move(name)), m_transport(timeouts)
    {
        open();
    }

    // A new client on the same token and shadow file: the app started again.
    void open()
    {
        m_service.reset();
        m_service = std::make_unique<VeltraneUI::AccountService>(VeltraneUI::AccountService::Setup{
            .baseURL = m_server.baseURL(),
            .transport = &m_transport,
            .tokens = &tokens,
            .shadowFile = shadowFile(),
            .deviceKey = "key-" + m_name,
            .platform = "linux",
            .deviceName = m_name,
        });
        bool ready = false;
        const auto connection =
            QObject::connect(m_service.get(), &VeltraneUI::AccountService::ready, [&ready] { ready = true; });
        m_service->start();
        EXPECT_TRUE(QTest::qWaitFor([&ready] { return ready; }, waitMilliseconds)) << m_name << " never got ready";
        QObject::disconnect(connection);
    }

    [[nodiscard]] std::filesystem::path shadowFile() const { return m_folder / "veltrane" / "cloud-sync-shadow.json"; }
    VeltraneUI::AccountService& service() { return *m_service; }

    template <typename Start>
    std::optional<VeltraneUI::AccountService::Failure> await(Start start)
    {
        bool answered = false;
        std::optional<VeltraneUI::AccountService::Failure> failure;
        start([&](std::optional<VeltraneUI::AccountService::Failure> result) {
            failure = result;
            answered = true;
        });
        if (!QTest::qWaitFor([&answered] { return answered; }, waitMilliseconds))
            return VeltraneUI::AccountService::Failure::of(VeltraneUI::AccountService::Failure::Case::other);
        return failure;
    }

    std::optional<VeltraneUI::AccountService::Failure> login(const std::string& email, const std::string& password)
    {
        return await([&](auto done) { m_service->login(email, password, "", "en", done); });
    }

    // Waits until the shadow file holds `email`'s account. A sign-in answers before its new shadow
    // is written on the service's writer thread: a disk fault set up meanwhile would fail that write
    // instead of the round's it is meant for.
    [[nodiscard]] bool awaitShadowOf(const std::string& email) const
    {
        const auto holds = [this, &email] {
            std::ifstream file(shadowFile(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const auto json = nlohmann::json::parse(bytes, nullptr, false);
            const auto shadow = json.is_discarded() ? std::nullopt : VeltraneUI::CloudSync::readShadow(json);
            return shadow && shadow->accountEmail == email;
        };
        return QTest::qWaitFor(holds, waitMilliseconds);
    }

    // Refreshes the account once every refresh the server answered has finished (a round ends with
    // one of its own), so the client knows the server's backup state as it is now.
    std::optional<VeltraneUI::AccountService::Failure> refreshAccount()
    {
        const auto settled = [this] {
            int accounts = 0;
            int devices = 0;
            for (const auto& seen : m_server.seen()) {
                accounts += seen.method == "GET" && seen.target.ends_with("/account/me") && seen.status == 200;
                devices += seen.method == "GET" && seen.target.ends_with("/account/devices");
            }
            return devices >= accounts;
        };
        (void)QTest::qWaitFor(settled, waitMilliseconds);
        return await([&](auto done) { m_service->refresh(done); });
    }

    // One round: the operations, then the finish with `failed` as the keys the app could not apply.
    std::vector<VeltraneUI::CloudSync::Apply> round(std::vector<VeltraneUI::CloudSync::Local> local,
                                                    const std::set<VeltraneUI::CloudSync::Key>& failed = {},
                                                    std::int64_t nowMs = 1'800'000'000'000)
    {
        bool answered = false;
        std::vector<VeltraneUI::CloudSync::Apply> ops;
        m_service->sync({std::move(local), {}, nowMs}, [&](std::vector<VeltraneUI::CloudSync::Apply> result) {
            ops = std::move(result);
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, waitMilliseconds)) << m_name << ": no round answered";
        finish(failed);
        return ops;
    }

    // Finishes the round and waits until its shadow is stored and the round has ended.
    void finish(const std::set<VeltraneUI::CloudSync::Key>& failed = {}, const std::set<VeltraneUI::CloudSync::Key>& refused = {})
    {
        bool stored = false;
        m_service->finishRound(failed, refused, std::nullopt, [&stored] { stored = true; });
        EXPECT_TRUE(QTest::qWaitFor([&stored] { return stored; }, waitMilliseconds)) << m_name << ": the round never ended";
    }

    VeltraneUI::MemoryAccountTokenStore tokens;

private:
    AccountTestServer& m_server;
    std::filesystem::path m_folder;
    std::string m_name;
    Platform::NetworkHttpTransport m_transport;
    std::unique_ptr<VeltraneUI::AccountService> m_service;
};

} // namespace VeltraneTest
