#include "DayPresentationViews/FlowLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VeltraneUI;

namespace {

// A host widget whose flow layout holds fixed-size children.
struct Flow {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    FlowLayout* layout;
    std::vector<QWidget*> items;

    Flow(double spacing, double lineSpacing, const std::vector<QSize>& sizes)
        : layout(new FlowLayout(spacing, lineSpacing, host.get()))
    {
        for (const QSize size : sizes) {
            auto* item = new QWidget(host.get());
            item->setFixedSize(size);
            layout->addWidget(item);
            items.push_back(item);
        }
    }

    void place(int width, int height = 400) { layout->setGeometry(QRect(0, 0, width, height)); }
};

} // namespace

TEST(FlowLayoutTest, linesBreakOnlyWhenStrictlyWider)
{
    struct Case {
        const char* name;
        double width;
        QSizeF size;
        QPoint secondAt;
    };
    const Case cases[] = {
        {"exactFit", 100, {100, 20}, {50, 0}},
        {"oneShort", 99, {99, 50}, {0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow flow(10, 10, {{40, 20}, {50, 20}});
        EXPECT_EQ(flow.layout->sizeThatFits(c.width), c.size);
        flow.place(static_cast<int>(c.width));
        EXPECT_EQ(flow.items[0]->geometry(), QRect(0, 0, 40, 20));
        EXPECT_EQ(flow.items[1]->pos(), c.secondAt);
    }
}

TEST(FlowLayoutTest, heightAddsLinesAndTheGapsBetweenThem)
{
    Flow flow(10, 6, {{80, 20}, {80, 24}, {80, 20}});
    EXPECT_EQ(flow.layout->sizeThatFits(100), QSizeF(100, 76));
    EXPECT_EQ(flow.layout->heightForWidth(100), 76);
    flow.place(100);
    EXPECT_EQ(flow.items[1]->pos(), QPoint(0, 26));
    EXPECT_EQ(flow.items[2]->pos(), QPoint(0, 56));
}

TEST(FlowLayoutTest, overWideItemStandsAloneAtFullWidth)
{
    Flow flow(10, 6, {{30, 20}, {150, 20}, {30, 20}});
    EXPECT_EQ(flow.layout->sizeThatFits(100), QSizeF(100, 72));
    flow.place(100);
    EXPECT_EQ(flow.items[1]->geometry(), QRect(0, 26, 150, 20));
    EXPECT_EQ(flow.items[2]->pos(), QPoint(0, 52));
}

TEST(FlowLayoutTest, noProposedWidthMakesOneLineWithItsGaps)
{
    Flow flow(10, 6, {{40, 20}, {50, 30}, {60, 10}});
    EXPECT_EQ(flow.layout->sizeThatFits(std::nullopt), QSizeF(170, 30));
    EXPECT_EQ(flow.layout->sizeHint(), QSize(170, 30));
}

TEST(FlowLayoutTest, itemsOfALineShareTheirTopEdge)
{
    Flow flow(10, 6, {{20, 20}, {20, 30}, {90, 10}});
    flow.place(100);
    EXPECT_EQ(flow.items[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(flow.items[1]->pos(), QPoint(30, 0));
    EXPECT_EQ(flow.items[2]->pos(), QPoint(0, 36));
}

TEST(FlowLayoutTest, emptyLayoutTakesTheProposedWidthAndNoHeight)
{
    Flow flow(10, 6, {});
    EXPECT_EQ(flow.layout->sizeThatFits(80), QSizeF(80, 0));
    EXPECT_EQ(flow.layout->sizeThatFits(std::nullopt), QSizeF(0, 0));
}
