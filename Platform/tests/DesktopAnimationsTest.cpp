#include "Platform/DesktopAnimations.h"

#include <gtest/gtest.h>

TEST(DesktopAnimations, unreachableBusIsSettledAndUnknown)
{
    int calls = 0;
    Platform::DesktopAnimations animations([&](bool) { ++calls; }, "unix:path=/nonexistent/veltrane-test-bus");
    EXPECT_TRUE(animations.settled());
    EXPECT_EQ(animations.enabled(), std::nullopt);
    EXPECT_EQ(calls, 0);
}
