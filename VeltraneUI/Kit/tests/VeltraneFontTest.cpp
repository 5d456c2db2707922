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

// English text is drawn in a Latin face: its apostrophes and quotes are narrow, not the CJK face's
// full-width forms ("Couldn’ t"), while the almanac's characters still come from the CJK face.
TEST(VeltraneFontTest, englishPunctuationIsNarrow)
{
    const QChar ideograph(0x5B9C);
    for (const FontDesign design : {FontDesign::standard, FontDesign::serif}) {
        for (const DynamicTypeSize size : {DynamicTypeSize::large, applyingSteps(DynamicTypeSize::large, 4)}) {
            const QFont english = veltraneFont(TypeRole::body, design, size, Language::en);
            const QFontMetrics metrics(english);
            SCOPED_TRACE(QFontInfo(english).family().toStdString());
            for (const char16_t mark : {u'\u2019', u'\u2018', u'\u201C', u'\u201D'})
                EXPECT_LT(metrics.horizontalAdvance(QChar(mark)) * 2, metrics.horizontalAdvance(ideograph))
                    << "U+" << std::hex << static_cast<int>(mark) << " is drawn full-width";
            // The ideograph itself comes from the CJK face, a full em wide.
            EXPECT_GE(metrics.horizontalAdvance(ideograph), english.pixelSize() - 1);
        }
    }
    // The interface's own face for English, as pages set it.
    QFont page;
    page.setFamilies(fontFamilies(FontDesign::standard, Language::en, Digits::proportional));
    page.setPixelSize(13);
    const QFontMetrics pageMetrics(page);
    EXPECT_LT(pageMetrics.horizontalAdvance(QStringLiteral("Couldn\u2019t")),
              pageMetrics.horizontalAdvance(QStringLiteral("Couldnt")) + pageMetrics.horizontalAdvance(QLatin1Char('i')) * 2);
    // A CJK interface keeps its own face first.
    const QFont chinese = veltraneFont(TypeRole::body, FontDesign::standard, DynamicTypeSize::large, Language::zhHant);
    EXPECT_EQ(QFontInfo(chinese).family(), QStringLiteral("Noto Sans CJK TC"));
}

TEST(VeltraneFontTest, markedRolesHaveDigitsOfOneWidth)
{
    for (const TypeRole role : {TypeRole::dayNumberLarge, TypeRole::cellPrimary}) {
        const QFontMetrics metrics(veltraneFont(role, FontDesign::standard, DynamicTypeSize::large, Language::zhHant));
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("1111")), metrics.horizontalAdvance(QStringLiteral("8888")));
    }
}
