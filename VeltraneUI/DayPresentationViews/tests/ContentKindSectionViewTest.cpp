#include "DayPresentationViews/ContentKindSectionView.h"

#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

QImage rendered(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ContentKindSectionViewTest, interpretiveSitsInAnInsetSurfaceCardWithAnAccentRule)
{
    PageContext context(PresentationPolicy({.language = Language::zhHant, .themeKey = "inkwash"}));
    context.setAppearanceChoice(Appearance::light);
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(context.palette());
    auto* section = new ContentKindSectionView(context, DesignTokens::ContentKind::interpretive, "宜", &page);
    section->addContent(new QLabel("嫁娶"));
    section->setGeometry(0, 0, 200, 80);
    page.resize(200, 80);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(section->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(section->findChild<QLabel*>("sectionTitle")->text(), QString("宜"));
    const QImage image = rendered(page);
    const QColor surface = context.color(context.theme().surface());
    EXPECT_EQ(image.pixelColor(100, 40), surface.toRgb());
    EXPECT_NE(image.pixelColor(1, 40), surface.toRgb());   // the leading rule
    EXPECT_NE(image.pixelColor(0, 0), surface.toRgb());    // the rounded corner is clipped
}

TEST(ContentKindSectionViewTest, astronomicalSitsFlatWithoutPadding)
{
    PageContext context;
    ContentKindSectionView section(context, DesignTokens::ContentKind::astronomical, "Sun");
    EXPECT_EQ(section.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_FALSE(section.fill().has_value());
}
