#include "Kit/KeptPlaceList.h"

#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedListView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

// A screen with a bar above and below the list's slot, as the screens that use it have.
struct KeptPlaceScreen {
    PageContext context;
    QWidget screen;
    QVBoxLayout* layout = new QVBoxLayout(&screen);
    QWidget* top = new QWidget;
    QWidget* bottom = new QWidget;
    KeptPlaceList list{context, screen, *layout, 1};

    KeptPlaceScreen()
    {
        layout->addWidget(top);
        layout->addWidget(bottom);
        screen.resize(320, 240);
    }

    void fillRows(int count)
    {
        list.rebuild([this, count](ThemedListView& view) {
            EXPECT_EQ(list.list(), &view);
            for (int row = 0; row < count; ++row)
                view.addRow(new RoleLabelView(context, DesignTokens::TypeRole::body, QString::number(row)));
        });
    }
};

} // namespace

TEST(KeptPlaceListTest, aRebuiltListTakesTheSameSlotAndKeepsTheScrolledPlace)
{
    KeptPlaceScreen page;
    EXPECT_EQ(page.list.list(), nullptr);
    page.fillRows(60);
    page.screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.screen));
    ThemedListView* first = page.list.list();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("list"));
    EXPECT_EQ(page.layout->indexOf(first), 1);
    EXPECT_EQ(first->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    first->verticalScrollBar()->setValue(120);
    ASSERT_EQ(first->verticalScrollBar()->value(), 120);

    const QPointer<ThemedListView> old(first);
    page.fillRows(60);
    ThemedListView* second = page.list.list();
    ASSERT_NE(second, first);
    EXPECT_EQ(page.layout->indexOf(second), 1);
    EXPECT_EQ(page.layout->count(), 3);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->verticalScrollBar()->value(), 120);
    // The old list has left the screen at once and goes when the event loop turns.
    ASSERT_FALSE(old.isNull());
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(page.screen.findChildren<ThemedListView*>().size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

TEST(KeptPlaceListTest, aShorterListStopsAtItsEnd)
{
    KeptPlaceScreen page;
    page.fillRows(60);
    page.screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.screen));
    page.list.list()->verticalScrollBar()->setValue(page.list.list()->verticalScrollBar()->maximum());
    EXPECT_GT(page.list.list()->verticalScrollBar()->value(), 0);
    page.fillRows(2);
    EXPECT_EQ(page.list.list()->verticalScrollBar()->value(), page.list.list()->verticalScrollBar()->maximum());
    EXPECT_EQ(page.list.list()->rowCount(), 2);
}
