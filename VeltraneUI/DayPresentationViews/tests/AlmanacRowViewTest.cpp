#include "DayPresentationViews/AlmanacRowView.h"

#include "Kit/PageContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

DisplayItem item(DesignTokens::ContentKind kind, bool uncertain = false)
{
    DisplayItem shown;
    shown.text = "嫁娶 · Wedding";
    shown.kind = kind;
    shown.provenance = "天喜";
    shown.isUncertainTranslation = uncertain;
    shown.termKey = "嫁娶";
    return shown;
}

} // namespace

TEST(AlmanacRowViewTest, separatorNeverStartsALine)
{
    EXPECT_EQ(AlmanacRowView::shownText("嫁娶 · Wedding"), QString("嫁娶\u00A0· Wedding"));
    EXPECT_EQ(AlmanacRowView::shownText("嫁娶"), QString("嫁娶"));
}

TEST(AlmanacRowViewTest, interpretiveRowHandsTheWholeItemOn)
{
    PageContext context;
    std::vector<DisplayItem> handed;
    AlmanacRowView row(context, item(DesignTokens::ContentKind::interpretive), AlmanacRowView::Click::explains,
                       [&handed](const DisplayItem& shown) { handed.push_back(shown); });
    row.resize(300, 60);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    auto* area = row.findChild<QAbstractButton*>("rowArea");
    ASSERT_TRUE(area);
    EXPECT_GE(area->height(), 44);
    EXPECT_EQ(row.findChild<QLabel*>("trailingSymbol")->property("systemImage").toString(), QString("info.circle"));
    EXPECT_EQ(area->accessibleDescription(), QString("查看依據"));
    QTest::mouseClick(area, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed.front(), item(DesignTokens::ContentKind::interpretive));
    EXPECT_FALSE(row.findChild<QLabel*>("uncertainBadge"));
}

TEST(AlmanacRowViewTest, pushingRowShowsTheChevron)
{
    PageContext context;
    AlmanacRowView row(context, item(DesignTokens::ContentKind::interpretive, true), AlmanacRowView::Click::pushes, {});
    EXPECT_EQ(row.findChild<QLabel*>("trailingSymbol")->property("systemImage").toString(), QString("chevron.right"));
    EXPECT_EQ(row.findChild<QLabel*>("uncertainBadge")->accessibleName(), QString("譯名存疑"));
}

TEST(AlmanacRowViewTest, astronomicalRowIsNoButton)
{
    PageContext context;
    AlmanacRowView row(context, item(DesignTokens::ContentKind::astronomical, true), AlmanacRowView::Click::pushes, {});
    EXPECT_FALSE(row.findChild<QAbstractButton*>());
    EXPECT_FALSE(row.findChild<QLabel*>("trailingSymbol"));
    EXPECT_TRUE(row.findChild<QLabel*>("uncertainBadge"));
}
