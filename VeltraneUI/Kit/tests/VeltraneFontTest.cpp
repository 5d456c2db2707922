#include "Kit/VeltraneFont.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace VeltraneUI;
using DesignTokens::TypeRole;

TEST(VeltraneFontTest, rolesTakeTheirStyleSizeAndWeight)
{
    struct Case {
        const char* name;
        TypeRole role;
        int pixelSize;
        QFont::Weight weight;
    };
    const Case cases[] = {
        {"dayNumberLarge", TypeRole::dayNumberLarge, 26, QFont::Bold},
        {"heroTitle", TypeRole::heroTitle, 22, QFont::DemiBold},
        {"sectionTitleKeepsHeadlineWeight", TypeRole::sectionTitle, 13, QFont::DemiBold},
        {"body", TypeRole::body, 13, QFont::Normal},
        {"cellPrimary", TypeRole::cellPrimary, 15, QFont::Medium},
        {"disclaimerPlainCaption", TypeRole::disclaimer, 10, QFont::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont font = veltraneFont(c.role, FontDesign::standard, DynamicTypeSize::large, Language::en);
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.weight(), c.weight);
    }
}

TEST(VeltraneFontTest, textSizeStepsScaleEverySize)
{
    const auto bodyAt = [](DynamicTypeSize size) {
        return veltraneFont(TypeRole::body, FontDesign::standard, size, Language::en).pixelSize();
    };
    EXPECT_EQ(bodyAt(applyingSteps(DynamicTypeSize::large, 0)), 13);
    EXPECT_EQ(bodyAt(applyingSteps(DynamicTypeSize::large, 2)), 16);   // xxLarge: 13 * 21 / 17
    EXPECT_EQ(bodyAt(applyingSteps(DynamicTypeSize::large, 4)), 21);   // accessibility1: 13 * 28 / 17
}

TEST(VeltraneFontTest, cjkFamilyFollowsTheLanguage)
{
    struct Case {
        Language language;
        const char* family;
    };
    const Case cases[] = {
        {Language::zhHant, "Noto Sans CJK TC"}, {Language::zhHK, "Noto Sans CJK HK"}, {Language::zhHans, "Noto Sans CJK SC"},
        {Language::ja, "Noto Sans CJK JP"},     {Language::ko, "Noto Sans CJK KR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const QFont font = veltraneFont(TypeRole::body, FontDesign::standard, DynamicTypeSize::large, c.language);
        EXPECT_TRUE(font.families().contains(QString::fromLatin1(c.family)));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family));   // installed and chosen
    }
    EXPECT_TRUE(fontFamilies(FontDesign::serif, Language::ja, Digits::proportional).contains(QStringLiteral("Noto Serif CJK JP")));
}

TEST(VeltraneFontTest, markedRolesHaveDigitsOfOneWidth)
{
    for (const TypeRole role : {TypeRole::dayNumberLarge, TypeRole::cellPrimary}) {
        const QFontMetrics metrics(veltraneFont(role, FontDesign::standard, DynamicTypeSize::large, Language::zhHant));
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("1111")), metrics.horizontalAdvance(QStringLiteral("8888")));
    }
}
