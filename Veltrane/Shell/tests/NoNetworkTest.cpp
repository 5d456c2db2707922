#include "Shell/RootController.h"
#include "testing/TestWaits.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// The socket inodes of this process's open descriptors.
std::set<std::string> openSocketInodes()
{
    std::set<std::string> inodes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with("socket:["))
            inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

// The inodes of every TCP and UDP socket of the system (IPv4 and IPv6); local (Unix) sockets, which
// D-Bus uses, are not among them.
std::set<std::string> internetSocketInodes()
{
    std::set<std::string> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6", "/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);   // the header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string field;
            for (int column = 0; column < 10 && fields >> field; ++column) {
            }
            inodes.insert(field);
        }
    }
    return inodes;
}

std::set<std::string> ownInternetSockets()
{
    const auto internet = internetSocketInodes();
    std::set<std::string> own;
    for (const std::string& inode : openSocketInodes())
        if (internet.contains(inode))
            own.insert(inode);
    return own;
}

TEST(NoNetwork, nothingTheControllerStartsOpensAConnection)
{
    // Every request through Qt's network stack would reach this proxy first.
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.serverPort()));
    const std::string proxyURL = "http://127.0.0.1:" + std::to_string(proxy.serverPort());
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        setenv(name, proxyURL.c_str(), 1);
    QSignalSpy connections(&proxy, &QTcpServer::newConnection);
    const auto before = ownInternetSockets();

    {
        // Everything as the app makes it: real stores and services in this process's private folders.
        Veltrane::RootController root;
        QSignalSpy published(&root, &Veltrane::RootController::widgetRefreshRequested);
        root.finishOnboarding();
        root.rescheduleNotifications(root.todayCivilDate());
        root.publishWidgetSnapshot();
        root.requestSyncPass();
        EXPECT_TRUE(root.openURL("veltrane://day/2027-02-06"));
        EXPECT_TRUE(root.landJump(2027, 2, 7));
        root.settings().setThemeKey("paper");
        // The debounced publication and the jump highlight run out, and the URL is routed.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !published.isEmpty() && !root.state().jumpPulse
                       && root.state().date == VeltraneUI::CivilDate{2027, 2, 6};
            },
            VeltraneTesting::answerLimitMs));

        EXPECT_TRUE(root.findChildren<QNetworkAccessManager*>().isEmpty());
        EXPECT_EQ(root.state().date, (VeltraneUI::CivilDate{2027, 2, 6}));   // the URL was routed after the jump
        EXPECT_EQ(ownInternetSockets(), before);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(connections.count(), 0);
    EXPECT_FALSE(proxy.hasPendingConnections());
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

} // namespace
