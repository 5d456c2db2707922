#include "Kit/SegmentedChoiceView.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::SegmentedChoiceView;

std::vector<QString> segmentLabels()
{
    return {QStringLiteral("Lunar"), QStringLiteral("Gregorian"), QStringLiteral("Countdown")};
}

} // namespace

// The choice set from outside is the one shown, "none" included, and setting it reports no click.
TEST(SegmentedChoiceViewTest, showsTheChoiceItIsGivenWithoutReportingIt)
{
    SegmentedChoiceView view(segmentLabels());
    QSignalSpy chosen(&view, &SegmentedChoiceView::chosen);
    ASSERT_EQ(view.count(), 3U);
    EXPECT_EQ(view.current(), std::nullopt);
    for (const std::optional<std::size_t> index : {std::optional<std::size_t>(2), std::optional<std::size_t>(0),
                                                   std::optional<std::size_t>(), std::optional<std::size_t>(1)}) {
        view.setCurrent(index);
        EXPECT_EQ(view.current(), index);
    }
    view.setCurrent(7);
    EXPECT_EQ(view.current(), std::nullopt);
    EXPECT_EQ(chosen.count(), 0);
}

// A click reports its segment and leaves only that one checked, in either way of sharing the width.
TEST(SegmentedChoiceViewTest, aClickChoosesOneSegment)
{
    for (const auto widths : {SegmentedChoiceView::Widths::equal, SegmentedChoiceView::Widths::byLabel}) {
        SegmentedChoiceView view(segmentLabels(), widths);
        view.resize(360, 40);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setCurrent(0);
        QSignalSpy chosen(&view, &SegmentedChoiceView::chosen);
        QTest::mouseClick(view.segment(2), Qt::LeftButton);
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.front().front().toInt(), 2);
        EXPECT_EQ(view.current(), 2U);
        EXPECT_FALSE(view.segment(0)->isChecked());
        // The chosen segment stays chosen when clicked again.
        QTest::mouseClick(view.segment(2), Qt::LeftButton);
        EXPECT_EQ(view.current(), 2U);
    }
}
