#include "Foundation/ChineseNumeral.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

TEST(ChineseNumeral, tensAndUnits)
{
    struct Case { std::int64_t value; std::string_view expected; };
    constexpr Case cases[] = {
        {1, "一"}, {9, "九"}, {10, "十"}, {11, "十一"}, {19, "十九"}, {20, "二十"}, {21, "二十一"},
        {30, "三十"}, {99, "九十九"}, {0, "0"}, {100, "100"}, {-3, "-3"}, {-5, "-5"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VeltraneUI::chineseNumeral(c.value), c.expected);
    }
}

} // namespace
