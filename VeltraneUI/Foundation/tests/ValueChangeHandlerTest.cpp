#include "Foundation/ValueChangeHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using VeltraneUI::ValueChangeHandler;

TEST(ValueChangeHandlerTest, reportsOldAndNewOnChangeOnly)
{
    std::vector<std::pair<bool, bool>> calls;
    ValueChangeHandler<bool> handler(false, [&](bool oldValue, bool newValue) { calls.emplace_back(oldValue, newValue); });
    handler.update(false);
    EXPECT_TRUE(calls.empty());
    handler.update(true);
    handler.update(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(false, true));
    EXPECT_TRUE(handler.value());
}

TEST(ValueChangeHandlerTest, startingValueIsNeverReported)
{
    int calls = 0;
    ValueChangeHandler<bool> handler(true, [&](bool, bool) { ++calls; });
    handler.update(true);
    EXPECT_EQ(calls, 0);
}
