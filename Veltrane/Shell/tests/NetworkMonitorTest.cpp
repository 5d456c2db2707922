#include "Shell/NetworkMonitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Reachability = QNetworkInformation::Reachability;
using Veltrane::NetworkMonitor;

TEST(NetworkMonitor, readsReachabilityAsAvailability)
{
    struct ReachabilityCase {
        const char* name;
        Reachability reachability;
        std::optional<bool> available;
    };
    const ReachabilityCase cases[] = {
        {"online", Reachability::Online, true},
        {"disconnected", Reachability::Disconnected, false},
        {"localOnly", Reachability::Local, false},
        {"siteOnly", Reachability::Site, false},
        {"unknown", Reachability::Unknown, std::nullopt},
    };
    for (const ReachabilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkMonitor::availability(c.reachability), c.available);
    }
}

TEST(NetworkMonitor, tellsObserversOfEveryReportThatSaysSomething)
{
    NetworkMonitor monitor;
    const std::optional<bool> start = monitor.available();
    QSignalSpy changed(&monitor, &NetworkMonitor::availableChanged);
    monitor.take(Reachability::Unknown);
    EXPECT_EQ(monitor.available(), start);
    EXPECT_EQ(changed.count(), 0);
    monitor.take(Reachability::Online);
    monitor.take(Reachability::Online);
    EXPECT_EQ(monitor.available(), true);
    EXPECT_EQ(changed.count(), 2);
    monitor.take(Reachability::Local);
    EXPECT_EQ(monitor.available(), false);
}

} // namespace
