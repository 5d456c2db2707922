#include "CalendarGridViews/MonthView.h"

#include "CalendarGridViews/DayCellView.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

using namespace VeltraneUI;

namespace {

PresentationPolicy monthViewPolicy(Language language, Region productRegion)
{
    return PresentationPolicy({
        .language = language,
        .productRegion = productRegion,
        .obsoleteWords = ObsoleteWordPolicy::hide,
        .themeKey = DesignTokens::themeSystem.key,
    });
}

AppPreferences sundayFirst()
{
    AppPreferences preferences;
    preferences.firstWeekday = AppPreferences::FirstWeekday::sunday;
    return preferences;
}

struct MonthViewFixture : testing::Test {
    PageContext context{monthViewPolicy(Language::zhHans, Region::mainland)};
    MonthView view{context, 2026, 2, sundayFirst()};

    MonthViewFixture()
    {
        context.setAppearanceChoice(Appearance::light);
        view.resize(560, 520);
        view.show();
    }

    // Index 13 of the Sunday-first February 2026 grid is 14 February.
    void click(std::size_t index) { QTest::mouseClick(view.cellView(index), Qt::LeftButton); }
};

} // namespace

TEST_F(MonthViewFixture, firstClickSelectsSecondClickOpens)
{
    QSignalSpy selection(&view, &MonthView::selectionChanged);
    QSignalSpy open(&view, &MonthView::openDayRequested);
    click(13);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(open.count(), 0);
    EXPECT_EQ(view.selected(), DateComponents::of({2026, 2, 14}));
    EXPECT_TRUE(view.cellView(13)->isSelected());

    click(13);
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.front(), (QVariantList{2026, 2, 14}));
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(view.selected(), DateComponents::of({2026, 2, 14}));

    click(30);   // 3 March, a trailing day: selected, the month stays
    EXPECT_EQ(view.selected(), DateComponents::of({2026, 3, 3}));
    EXPECT_EQ(view.month(), 2);
    EXPECT_EQ(open.count(), 1);
}

TEST_F(MonthViewFixture, aSelectionWithMoreThanADateIsMarkedButSelectedAnew)
{
    DateComponents withCalendar = DateComponents::of({2026, 2, 14});
    withCalendar.calendar = "gregorian";
    view.setSelected(withCalendar);
    EXPECT_TRUE(view.cellView(13)->isSelected());
    QSignalSpy open(&view, &MonthView::openDayRequested);
    click(13);
    EXPECT_EQ(open.count(), 0);
    EXPECT_EQ(view.selected(), DateComponents::of({2026, 2, 14}));
}

TEST_F(MonthViewFixture, leadingDaysBefore1901IgnoreClicks)
{
    view.setMonth(1901, 1);   // 1 January 1901 is a Tuesday: two days of December 1900 lead
    QSignalSpy selection(&view, &MonthView::selectionChanged);
    click(1);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_FALSE(view.selected());
    click(2);
    EXPECT_EQ(view.selected(), DateComponents::of({1901, 1, 1}));
}

// A page sets the month, then its counts; the second build changes the counts alone and keeps the
// rows as they were evened, so every row must still be as tall as its tallest cell, badges included.
TEST_F(MonthViewFixture, newCountsAloneLeaveEveryRowEven)
{
    MonthGrid::EventDensity busy;
    for (std::int64_t day = 1; day <= 31; ++day)
        busy[{2026, 3, day}] = day % 5;
    view.setHolidays(HolidayCalendar(HolidayData::bundled()));
    for (const MonthGrid::EventDensity& density : {busy, MonthGrid::EventDensity{}, busy}) {
        view.setMonth(2026, 4);
        view.setMonth(2026, 3);
        view.setDensity(density);
        ASSERT_EQ(view.cells().size(), 42U);
        int natural = 0;
        for (std::size_t i = 0; i < 42; ++i)
            natural = std::max(natural, static_cast<int>(std::ceil(view.cellView(i)->naturalHeight())));
        for (std::size_t i = 0; i < 42; ++i) {
            SCOPED_TRACE(view.cells()[i].id());
            EXPECT_EQ(view.cellView(i)->sizeHint().height(), natural);
            EXPECT_EQ(view.cellView(i)->cell().eventCount, view.cells()[i].eventCount);
        }
    }
}

// A page to another month brings the month and its counts together: the grid is built once, with them.
TEST_F(MonthViewFixture, anotherMonthWithItsCountsIsBuiltOnce)
{
    MonthGrid::EventDensity april;
    april[{2026, 4, 9}] = 3;
    const int builds = view.buildCount();
    view.setMonth(2026, 4, april);
    EXPECT_EQ(view.buildCount(), builds + 1);
    const auto ninth = std::ranges::find_if(view.cells(), [](const MonthCell& cell) {
        return cell.inMonth && cell.day == 9;
    });
    ASSERT_NE(ninth, view.cells().end());
    EXPECT_EQ(ninth->eventCount, 3);
    view.setMonth(2026, 4, april);
    EXPECT_EQ(view.buildCount(), builds + 1);
}

TEST_F(MonthViewFixture, onlyInputsThatShapeACellRebuildTheCells)
{
    const int builds = view.buildCount();
    ASSERT_GE(builds, 1);
    ASSERT_EQ(view.cells().size(), 42U);

    view.setSelected(DateComponents::of({2026, 2, 3}));
    view.setToday(DateComponents::of({2026, 2, 5}));
    view.setAttention(DateComponents::of({2026, 2, 5}));
    view.setCompact(true);
    EXPECT_EQ(view.buildCount(), builds);
    EXPECT_TRUE(view.cellView(4)->isToday());
    EXPECT_TRUE(view.cellView(2)->isSelected());
    view.setDensity({});
    EXPECT_EQ(view.buildCount(), builds);

    struct Step {
        std::string_view name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"language", [&] { context.setLanguage(Language::ja); }},
        {"showLunarDay",
         [&] {
             AppPreferences preferences = sundayFirst();
             preferences.showLunarDay = false;
             view.setPreferences(preferences);
         }},
        {"firstWeekday",
         [&] {
             AppPreferences preferences = sundayFirst();
             preferences.showLunarDay = false;
             preferences.firstWeekday = AppPreferences::FirstWeekday::monday;
             view.setPreferences(preferences);
         }},
        {"density", [&] { view.setDensity({{{2026, 2, 3}, 2}}); }},
        {"densityValue", [&] { view.setDensity({{{2026, 2, 3}, 3}}); }},
        {"holidays", [&] { view.setHolidays(HolidayCalendar::empty()); }},
        {"holidayVersion", [&] { view.setHolidays(HolidayCalendar(HolidayData::bundled())); }},
        {"month", [&] { view.setMonth(2026, 3); }},
    };
    int expected = builds;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(view.buildCount(), ++expected);
    }
    EXPECT_EQ(view.cells().front().id(), "2026-2-23");   // Monday first, March 2026
    EXPECT_EQ(view.cells()[10].secondary, "啓蟄");        // 5 March: terms stay on
    EXPECT_FALSE(view.cells()[11].secondary);             // lunar days are off
}

TEST_F(MonthViewFixture, headerFollowsTheFirstWeekdayAndLanguage)
{
    const auto text = [this](int position) {
        return view.findChild<QLabel*>(QStringLiteral("weekday%1").arg(position))->text().toStdString();
    };
    EXPECT_EQ(text(0), "日");
    EXPECT_EQ(text(6), "六");
    context.setLanguage(Language::en);
    AppPreferences monday = sundayFirst();
    monday.firstWeekday = AppPreferences::FirstWeekday::monday;
    view.setPreferences(monday);
    std::string row;
    for (int position = 0; position < 7; ++position)
        row += text(position);
    EXPECT_EQ(row, "MTWTFSS");
    EXPECT_EQ(view.cells().front().id(), "2026-1-26");   // six leading days before Sunday the 1st
}

TEST_F(MonthViewFixture, cellsCarryTheSpokenLabelAndCapTheirRing)
{
    view.setToday(DateComponents::of({2026, 2, 17}));
    EXPECT_EQ(view.cellView(16)->accessibleName().toStdString(), "2月17日 星期二，春节，今天");
    view.resize(280, 520);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(view.cellView(0)->ringDiameter(), 38);
    context.setTextSize(AppPreferences::TextSize::extraLarge);   // 49.4 unclamped
    EXPECT_DOUBLE_EQ(view.cellView(0)->ringDiameter(), 38);
    context.setTextSize(AppPreferences::TextSize::standard);
    view.setCompact(true);
    EXPECT_DOUBLE_EQ(view.cellView(0)->ringDiameter(), 38 * 0.85);
}

TEST_F(MonthViewFixture, anInvalidMonthShowsTheNoteInTheLanguage)
{
    view.setMonth(2026, 13);
    EXPECT_TRUE(view.cells().empty());
    const auto* note = view.findChild<QLabel*>(QStringLiteral("loadError"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().toStdString(), "此月份超出引擎支持范围（1901–2100）。");
    view.setMonth(2026, 12);
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(view.cells().size(), 42U);
}

TEST(MonthViewPictures, holidayMonths)
{
    struct Case {
        std::string_view name;
        Language language;
        Region region;
        std::int64_t month;
        AppPreferences::FirstWeekday firstWeekday;
        QSize size{600, 640};
    };
    // March 2026 starts on a Sunday, so a Monday-first grid leads with the make-up workday of 28 February.
    constexpr Case cases[] = {
        {"MonthView-2026-02-zhHans-china", Language::zhHans, Region::mainland, 2, AppPreferences::FirstWeekday::sunday},
        {"MonthView-2026-02-en-japan", Language::en, Region::japan, 2, AppPreferences::FirstWeekday::sunday},
        {"MonthView-2026-03-zhHans-china", Language::zhHans, Region::mainland, 3, AppPreferences::FirstWeekday::monday},
        {"MonthView-2026-02-zhHant-taiwan", Language::zhHant, Region::taiwan, 2, AppPreferences::FirstWeekday::sunday},
        // Rows as short as the smallest window leaves them, in the narrowest period column.
        {"MonthView-2026-02-zhHans-china-short", Language::zhHans, Region::mainland, 2, AppPreferences::FirstWeekday::sunday, {420, 470}},
        {"MonthView-2026-02-en-china-narrow", Language::en, Region::mainland, 2, AppPreferences::FirstWeekday::sunday, {352, 470}},
    };
    const HolidayCalendar holidays(HolidayData::bundled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(monthViewPolicy(c.language, c.region));
        context.setAppearanceChoice(Appearance::light);
        PageView page(context);
        AppPreferences preferences = sundayFirst();
        preferences.firstWeekday = c.firstWeekday;
        auto* view = new MonthView(context, 2026, c.month, preferences, &page);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(view);
        view->setToday(DateComponents::of({2026, c.month, 10}));
        view->setSelected(DateComponents::of({2026, c.month, 17}));
        view->setDensity({{{2026, c.month, 5}, 1}, {{2026, c.month, 14}, 2}, {{2026, c.month, 24}, 5}});
        view->setHolidays(holidays);
        page.resize(c.size);
        page.show();
        QApplication::processEvents();
        const QImage image = page.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + QString::fromUtf8(c.name.data(), c.name.size()) +
                               QStringLiteral(".png")));
    }
}

TEST(MonthViewHolidays, cellsReadTheHolidayRegionOfThePresentation)
{
    const HolidayCalendar holidays(HolidayData::bundled());
    PageContext context(monthViewPolicy(Language::zhHans, Region::mainland));
    AppPreferences preferences = sundayFirst();
    preferences.firstWeekday = AppPreferences::FirstWeekday::monday;
    MonthView view(context, 2026, 3, preferences);
    view.setHolidays(holidays);
    // Index 5 is Saturday 28 February, the last make-up workday of the Spring Festival.
    EXPECT_EQ(view.cells()[5].badge, "班");
    EXPECT_EQ(view.cells()[5].badgeNote, "补班（周六上班）· 春节调休");
    EXPECT_EQ(view.cells()[40].badgeNote, "清明节假期第 1 天（共 3 天）");   // 4 April

    const int builds = view.buildCount();
    context.setPolicy(monthViewPolicy(Language::zhHans, Region::taiwan));
    EXPECT_EQ(view.buildCount(), builds + 1);
    EXPECT_EQ(view.cells()[5].badgeNote, "法定假日：和平纪念日");
    EXPECT_EQ(view.cells()[40].badgeNote, "法定假日：儿童节");

    context.setPolicy(monthViewPolicy(Language::en, Region::overseas));
    for (const MonthCell& cell : view.cells())
        EXPECT_FALSE(cell.badge) << cell.id();
}
