#include "CalendarGridViews/WeekView.h"

#include "support/GridTestSupport.h"

#include "Kit/PageContext.h"
#include "Kit/PageView.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;
using GridTesting::event;
using GridTesting::policy;

namespace {

AppPreferences firstDay(AppPreferences::FirstWeekday first)
{
    AppPreferences preferences;
    preferences.firstWeekday = first;
    return preferences;
}

// 2026-03-04T06:35:00Z: 14:35 on Wednesday 4 March in Shanghai.
constexpr std::int64_t wednesdayAfternoon = 1772606100;

std::vector<EventItem> busyWeek()
{
    EventItem imported = event("5D2B8C1E-7A3F-4E9B-8C6D-1F2A3B4C5D6E", "Team sync (shared)", {2026, 3, 5}, 600, {2026, 3, 5}, 660);
    imported.source = EventItem::Source::system;
    return {
        event("E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "Design review", {2026, 3, 4}, 600, {2026, 3, 4}, 660),
        event("0B7C2A9E-4D1F-4C8A-9E2B-5A6F7D8E9C01", "Budget call", {2026, 3, 4}, 630, {2026, 3, 4}, 720),
        event("7F3E9A21-2B4C-4D5E-8F60-718293A4B5C6", "Night train", {2026, 3, 2}, 1320, {2026, 3, 3}, 60),
        event("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF", "Lantern fair", {2026, 3, 3}, 0, {2026, 3, 3}, 0, true),
        event("11111111-2222-4333-8444-555555555555", "Early swim", {2026, 3, 6}, 405, {2026, 3, 6}, 450),
        event("66666666-7777-4888-9999-AAAAAAAAAAAA", "Dinner with the Lius", {2026, 3, 6}, 1110, {2026, 3, 6}, 1230),
        imported,
    };
}

struct WeekViewFixture : testing::Test {
    PageContext context{policy(Language::en, Region::mainland)};
    WeekView view{context, {2026, 3, 4}, firstDay(AppPreferences::FirstWeekday::sunday)};

    WeekViewFixture()
    {
        context.setAppearanceChoice(Appearance::light);
        view.setNow(wednesdayAfternoon, std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600));
        view.resize(768 + view.hourScroll()->verticalScrollBar()->sizeHint().width(), 600);
        view.show();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(WeekViewFixture, headerSelectsThenOpens)
{
    QSignalSpy selected(&view, &WeekView::daySelected);
    QSignalSpy open(&view, &WeekView::openDayRequested);
    QTest::mouseClick(view.headerCell(3), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.front(), (QVariantList{2026, 3, 4}));
    EXPECT_EQ(view.selected(), (CivilDate{2026, 3, 4}));
    EXPECT_TRUE(view.headerCell(3)->accessibleName().endsWith(QStringLiteral("selected")));
    EXPECT_EQ(open.count(), 0);

    QTest::mouseClick(view.headerCell(3), Qt::LeftButton);
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.front(), (QVariantList{2026, 3, 4}));
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(WeekViewFixture, aTapOnFridayAtThreeCreatesTheEventOnFriday)
{
    QSignalSpy created(&view, &WeekView::newEventRequested);
    QWidget* grid = view.hourGrid();
    ASSERT_EQ(grid->width(), 768);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(68 + 5 * 100 + 50, 15 * 44 + 20));
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(30, 15 * 44 + 20));   // in the time gutter
    ASSERT_EQ(created.count(), 2);
    EXPECT_EQ(created[0], (QVariantList{2026, 3, 6, 900}));
    EXPECT_EQ(created[1], (QVariantList{2026, 3, 4, 900}));
}

TEST_F(WeekViewFixture, aTapOnABlockOpensTheTopmostEvent)
{
    view.setEvents(busyWeek());
    QSignalSpy opened(&view, &WeekView::openEventRequested);
    QSignalSpy created(&view, &WeekView::newEventRequested);
    // 10:45 on Wednesday: both blocks cover it; the later one in the list lies on top.
    QTest::mouseClick(view.hourGrid(), Qt::LeftButton, {}, QPoint(68 + 3 * 100 + 40, 10 * 44 + 33));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.front(), (QVariantList{QStringLiteral("0B7C2A9E-4D1F-4C8A-9E2B-5A6F7D8E9C01"), 2026, 3, 4}));
    EXPECT_EQ(created.count(), 0);
}

TEST_F(WeekViewFixture, headerSubLinesComeFromTheDaysCells)
{
    context.setPolicy(policy(Language::zhHans, Region::mainland));
    AppPreferences preferences = firstDay(AppPreferences::FirstWeekday::sunday);
    view.setPreferences(preferences);
    EXPECT_EQ(view.subLines()[2], "元宵");   // 3 March 2026: the fifteenth of the first month
    EXPECT_EQ(view.subLines()[3], "十六");
    EXPECT_EQ(view.subLines()[4], "惊蛰");     // 5 March: the solar term
    EXPECT_EQ(view.subLines()[0], "十三");

    context.setPolicy(policy(Language::en, Region::overseas));
    view.setPreferences(preferences);
    EXPECT_EQ(view.subLines()[3], std::nullopt);   // intl region: an ordinary day has no sub-line
    view.setAnchor({2026, 3, 1});
    EXPECT_EQ(view.headerCell(0)->accessibleName().toStdString(), "Sunday, March 1");
}

TEST_F(WeekViewFixture, theAllDayRowOnlyWithAllDaySlotsAndScrollToTheAnchorsFirstHour)
{
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("allDayRow"))->isVisible());
    view.setEvents(busyWeek());
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("allDayRow"))->isVisible());

    struct Case {
        std::string_view name;
        CivilDate anchor;
        int expectedTop;
    };
    constexpr Case cases[] = {
        {"fridaySwimAtSixFortyFive", {2026, 3, 6}, 6 * 44},
        {"wednesdayAtTenStaysAtEight", {2026, 3, 4}, 8 * 44},
        {"sundayWithoutEvents", {2026, 3, 1}, 8 * 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setAnchor(c.anchor);
        view.scrollToFirstHour();
        EXPECT_EQ(view.hourScroll()->verticalScrollBar()->value(), c.expectedTop);
    }
}

TEST_F(WeekViewFixture, headersOutsideTheSupportedYearsIgnoreTaps)
{
    view.setAnchor({2100, 12, 31});   // a Friday: Saturday is 1 January 2101
    QSignalSpy selected(&view, &WeekView::daySelected);
    QTest::mouseClick(view.headerCell(6), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_FALSE(view.selected());
    EXPECT_EQ(view.nowIndicator(), std::nullopt);
}

TEST(WeekViewPictures, busyWeekWithTheNowLine)
{
    struct Case {
        std::string_view name;
        Language language;
        Region region;
    };
    constexpr Case cases[] = {
        {"WeekView-2026-03-04-zhHans-mainland", Language::zhHans, Region::mainland},
        {"WeekView-2026-03-04-en-overseas", Language::en, Region::overseas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(policy(c.language, c.region));
        context.setAppearanceChoice(Appearance::light);
        PageView page(context);
        auto* view = new WeekView(context, {2026, 3, 4}, firstDay(AppPreferences::FirstWeekday::monday), &page);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(view);
        view->setEvents(busyWeek());
        view->setNow(wednesdayAfternoon, std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600));
        page.resize(820, 760);
        page.show();
        QApplication::processEvents();
        view->hourScroll()->verticalScrollBar()->setValue(6 * 44);
        QApplication::processEvents();
        const QImage image = page.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + QString::fromUtf8(c.name.data(), c.name.size()) +
                               QStringLiteral(".png")));
    }
}
