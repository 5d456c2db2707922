#include "Foundation/DynamicTypeSize.h"

#include <gtest/gtest.h>

using namespace VeltraneUI;
using TextSize = AppPreferences::TextSize;

TEST(DynamicTypeSizeTest, textSizeStepsAlongTheList)
{
    struct Case {
        const char* name;
        TextSize textSize;
        DynamicTypeSize from;
        DynamicTypeSize expected;
    };
    const Case cases[] = {
        {"standardKeepsDefault", TextSize::standard, DynamicTypeSize::large, DynamicTypeSize::large},
        {"largeIsTwoPlaces", TextSize::large, DynamicTypeSize::large, DynamicTypeSize::xxLarge},
        {"extraLargeIsFourPlaces", TextSize::extraLarge, DynamicTypeSize::large, DynamicTypeSize::accessibility1},
        {"largestStaysLargest", TextSize::large, DynamicTypeSize::accessibility5, DynamicTypeSize::accessibility5},
        {"clampedAtTheEnd", TextSize::extraLarge, DynamicTypeSize::accessibility3, DynamicTypeSize::accessibility5},
        {"fromSmallest", TextSize::large, DynamicTypeSize::xSmall, DynamicTypeSize::medium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(apply(c.textSize, c.from), c.expected);
    }
    EXPECT_EQ(applyingSteps(DynamicTypeSize::xSmall, -3), DynamicTypeSize::xSmall);
    EXPECT_EQ(applyingSteps(DynamicTypeSize::large, 1'000'000'000), DynamicTypeSize::accessibility5);
    EXPECT_EQ(applyingSteps(DynamicTypeSize::large, -1'000'000'000), DynamicTypeSize::xSmall);
}

TEST(DynamicTypeSizeTest, scaleGrowsWithEverySize)
{
    for (std::size_t i = 1; i < allDynamicTypeSizes.size(); ++i) {
        EXPECT_GT(scaleFactor(allDynamicTypeSizes[i]), scaleFactor(allDynamicTypeSizes[i - 1]));
    }
    EXPECT_EQ(scaleFactor(DynamicTypeSize::large), 1.0);
}
