#include "TodayViews/DayHeaderView.h"

#include "Kit/PageContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::DayHeaderContent;
using VeltraneUI::DayHeaderView;
using VeltraneUI::Language;
using VeltraneUI::PageContext;

struct ShownHeader {
    PageContext context;
    DayHeaderView header;

    ShownHeader(bool isToday, DayHeaderContent::Actions actions, std::optional<std::string> distance = std::nullopt)
        : context(VeltraneUI::PresentationPolicy({.language = Language::ko})),
          header(context, DayHeaderContent::make("3월 5일", "목요일", isToday, std::move(distance), actions, Language::ko))
    {
        header.resize(390, 200);
        header.show();
    }
    QAbstractButton* button(const char* name) { return header.findChild<QAbstractButton*>(name); }
};

} // namespace

TEST(DayHeaderViewTest, buttonsCallTheirActions)
{
    ShownHeader shown(false, {true, true, true}, "3일 후");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.header));
    EXPECT_EQ(shown.header.findChild<QLabel*>("title")->text(), QStringLiteral("3월 5일"));
    EXPECT_TRUE(shown.header.findChild<QLabel*>("distance")->isVisible());
    QSignalSpy previous(&shown.header, &DayHeaderView::previousRequested);
    QSignalSpy today(&shown.header, &DayHeaderView::todayRequested);
    QSignalSpy next(&shown.header, &DayHeaderView::nextRequested);
    QTest::mouseClick(shown.button("previous"), Qt::LeftButton);
    QTest::mouseClick(shown.button("today"), Qt::LeftButton);
    QTest::mouseClick(shown.button("next"), Qt::LeftButton);
    EXPECT_EQ(previous.count(), 1);
    EXPECT_EQ(today.count(), 1);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(shown.button("next")->findChild<QLabel*>("label")->text(), QStringLiteral("다음 날 ›"));
    EXPECT_GE(shown.button("today")->height(), 44);
    // Equal shares of a row wide enough for each text on one line.
    EXPECT_EQ(shown.button("previous")->width(), shown.button("next")->width());
}

// In a row too narrow for equal shares at the largest text, the shares follow the texts, so that each
// stays on one line; a row too narrow even for that wraps the longest, inside its capsule.
TEST(DayHeaderViewTest, aNarrowRowKeepsEachTextOnOneLine)
{
    for (const Language language : {Language::zhHans, Language::zhHant}) {
        PageContext context(VeltraneUI::PresentationPolicy({.language = language}));
        context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
        DayHeaderView header(context, DayHeaderContent::make("3月5日", "meta", true, std::nullopt, {true, true, true}, language));
        header.resize(217, 300);
        header.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
        QCoreApplication::processEvents();
        for (const char* name : {"previous", "today", "next"}) {
            const auto* label = header.findChild<QWidget*>(QString::fromLatin1(name))->findChild<QLabel*>("label");
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->heightForWidth(label->width()), label->sizeHint().height())
                << name << ": " << label->text().toStdString() << " wraps in " << label->width() << " px";
        }
        header.resize(120, 300);
        QCoreApplication::processEvents();
        const auto* next = header.findChild<QWidget*>("next")->findChild<QLabel*>("label");
        EXPECT_LE(next->width(), header.width()) << "the row is not widened";
    }
}

TEST(DayHeaderViewTest, firstDayAndTodayStates)
{
    ShownHeader shown(true, {false, true, true});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.header));
    EXPECT_FALSE(shown.header.findChild<QLabel*>("distance")->isVisible());
    QSignalSpy previous(&shown.header, &DayHeaderView::previousRequested);
    QSignalSpy today(&shown.header, &DayHeaderView::todayRequested);
    EXPECT_FALSE(shown.button("previous")->isEnabled());
    QTest::mouseClick(shown.button("previous"), Qt::LeftButton);
    QTest::mouseClick(shown.button("today"), Qt::LeftButton);
    EXPECT_EQ(previous.count(), 0);
    EXPECT_EQ(today.count(), 0);
    EXPECT_TRUE(shown.button("today")->isChecked());
    EXPECT_TRUE(shown.button("next")->isEnabled());
}

TEST(DayHeaderViewTest, noActionsNoRow)
{
    ShownHeader shown(false, {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.header));
    EXPECT_FALSE(shown.header.findChild<QWidget*>("buttonRow")->isVisible());
    EXPECT_EQ(shown.button("today"), nullptr);
}
