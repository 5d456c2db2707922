#include "TwentyFourMountains.h"

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace CalendarCore;

TEST(TwentyFourMountainsTest, lookups)
{
    EXPECT_EQ(TwentyFourMountains::indexOfStem(0), 6);
    EXPECT_EQ(TwentyFourMountains::indexOfStem(8), 0);
    EXPECT_EQ(TwentyFourMountains::indexOfStem(9), 2);
    EXPECT_EQ(TwentyFourMountains::indexOfStem(4), std::nullopt);
    EXPECT_EQ(TwentyFourMountains::mountainOfStem(5), std::nullopt);
    EXPECT_EQ(TwentyFourMountains::mountainOfStem(-2), "壬");
    EXPECT_EQ(TwentyFourMountains::indexOfBranch(0), 1);
    EXPECT_EQ(TwentyFourMountains::indexOfBranch(11), 23);
    EXPECT_EQ(TwentyFourMountains::mountainOfBranch(-1), "亥");
    for (int b = 0; b < 12; ++b)   // every branch sits on its own mountain
        EXPECT_EQ(std::string(TwentyFourMountains::mountainOfBranch(b)), GridText::branch(b));
    const std::string palaces = GridText::join(std::array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                               [](int b) { return std::string(TwentyFourMountains::trigram(b)); });
    EXPECT_EQ(palaces, "坎 艮 艮 震 巽 巽 離 坤 坤 兌 乾 乾");
}
