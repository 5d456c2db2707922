// Whole-window stories of the day finder and the search: the real window and stores, driven by clicks
// and typing as a user would.
#include "support/ScenarioWindow.h"

#include "DayFinderViews/DayFinderPage.h"
#include "DayFinderViews/SearchPage.h"
#include "DayFinderViews/SearchResultList.h"
#include "EditingViews/ScheduleViews.h"
#include "testing/TestWaits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Veltrane::RootTab;

// The app's window over its own folder, onboarding done, on a fixed day, at its first size.
struct FinderScenarioWindow : ScenarioWindow {
    explicit FinderScenarioWindow(const CalendarCore::CivilDate& today) : ScenarioWindow(ScenarioSetup{.today = today})
    {
        window->resize(1120, 780);
        QApplication::processEvents();
    }
};

void finderScenarioClick(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    QApplication::processEvents();
}

// What opening a found day must show: the calendar section at its root, in the month mode, on the
// day, selected.
void expectFoundDayShown(const FinderScenarioWindow& app, const CalendarCore::CivilDate& day)
{
    const Veltrane::RootState& state = app.window->root().state();
    EXPECT_EQ(state.tab, RootTab::calendar);
    const auto path = state.paths.find(RootTab::calendar);
    EXPECT_TRUE(path == state.paths.end() || path->second.empty()) << "a page stays pushed on the calendar";
    EXPECT_EQ(state.calendarViewMode, Veltrane::CalendarViewMode::month);
    EXPECT_EQ(state.date, day);
    EXPECT_EQ(state.selected, VeltraneUI::DateComponents::of(day));
    EXPECT_EQ(app.topOf(RootTab::calendar), &app.window->rootView().calendar()) << "the calendar's own page is on top";
    EXPECT_TRUE(app.window->monthView().isVisible());
    EXPECT_TRUE(app.marksOn(day).has_value()) << "the month grid shows the day";
}

// The calendar in the week mode with a page pushed on it, which opening a found day leaves.
void leaveCalendarInWeekModeWithAPage(const FinderScenarioWindow& app)
{
    app.window->root().change([](Veltrane::RootState& s) {
        s.tab = RootTab::calendar;
        s.calendarViewMode = Veltrane::CalendarViewMode::week;
    });
    app.window->root().push(Veltrane::Push::page(Veltrane::Push::Page::moonPhases));
    QApplication::processEvents();
    ASSERT_NE(app.topOf(RootTab::calendar), &app.window->rootView().calendar());
}

// Choose activities, find days, open one and come back: the choice and the days are still there.
TEST(DayFinderScenario, choosingActivitiesFindsDaysThatOpenAndTheChoiceStays)
{
    FinderScenarioWindow app({2026, 3, 1});
    leaveCalendarInWeekModeWithAPage(app);
    app.openSection(RootTab::pick);
    auto* finder = qobject_cast<VeltraneUI::DayFinderPage*>(app.topOf(RootTab::pick));
    ASSERT_NE(finder, nullptr) << "Pick a Day shows the day finder";
    finderScenarioClick(finder->findChild<QAbstractButton*>(QStringLiteral("activity-wedding")));
    finderScenarioClick(finder->findChild<QAbstractButton*>(QStringLiteral("search")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder->state().results.has_value() && !finder->isSearching(); }, VeltraneTesting::answerLimitMs));
    // March 2026's wedding days, as the model's own table test has them.
    const auto& found = *finder->state().results;
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(found.front().date, (CalendarCore::CivilDate{2026, 3, 3}));
    EXPECT_EQ(found[1].date, (CalendarCore::CivilDate{2026, 3, 13}));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* row = finder->findChild<QWidget*>(QStringLiteral("result-2026-03-13"));
    ASSERT_NE(row, nullptr);

    // Adding the day opens the editor on an all-day event of it, alerted one day ahead.
    finderScenarioClick(row->findChild<QAbstractButton*>(QStringLiteral("add")));
    const auto& draft = app.window->root().state().editingEvent;
    ASSERT_TRUE(draft.has_value()) << "the event editor opens";
    EXPECT_TRUE(draft->isAllDay);
    EXPECT_EQ(draft->start, (CalendarCore::CivilDate{2026, 3, 13}));
    EXPECT_EQ(draft->alarmOffsetMinutes, std::optional<std::int64_t>(1440));
    app.window->root().change([](Veltrane::RootState& s) { s.editingEvent.reset(); });
    QApplication::processEvents();
    row = finder->findChild<QWidget*>(QStringLiteral("result-2026-03-13"));
    ASSERT_NE(row, nullptr);
    finderScenarioClick(row->findChild<QAbstractButton*>(QStringLiteral("open")));
    expectFoundDayShown(app, {2026, 3, 13});
    EXPECT_EQ(app.topOf(RootTab::pick), finder) << "nothing is pushed on Pick a Day";

    // Back to Pick a Day: the finder with its choice and its days.
    app.openSection(RootTab::pick);
    auto* back = qobject_cast<VeltraneUI::DayFinderPage*>(app.topOf(RootTab::pick));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->state().activities, VeltraneUI::DayFinder::Activities{VeltraneUI::DayFinder::Activity::wedding});
    EXPECT_TRUE(back->findChild<QAbstractButton*>(QStringLiteral("activity-wedding"))->isChecked());
    ASSERT_TRUE(back->state().results);
    EXPECT_EQ(back->state().results->size(), found.size());

    // To another section and back: still the same choice.
    app.openSection(RootTab::calendar);
    app.openSection(RootTab::pick);
    auto* again = qobject_cast<VeltraneUI::DayFinderPage*>(app.topOf(RootTab::pick));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->findChild<QAbstractButton*>(QStringLiteral("activity-wedding"))->isChecked());
    EXPECT_TRUE(again->findChild<QAbstractButton*>(QStringLiteral("search"))->isEnabled());
}

// In the smallest window the results are below the fold: once found, the list brings their summary
// ("8 days found") to the top of its view.
TEST(DayFinderScenario, foundDaysScrollTheirSummaryToTheTop)
{
    FinderScenarioWindow app({2026, 3, 1});
    app.window->resize(860, 600);
    app.openSection(RootTab::pick);
    auto* finder = qobject_cast<VeltraneUI::DayFinderPage*>(app.topOf(RootTab::pick));
    ASSERT_NE(finder, nullptr);
    finderScenarioClick(finder->findChild<QAbstractButton*>(QStringLiteral("activity-wedding")));
    finderScenarioClick(finder->findChild<QAbstractButton*>(QStringLiteral("search")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder->state().results.has_value() && !finder->isSearching(); }, VeltraneTesting::answerLimitMs));
    auto* list = finder->findChild<QScrollArea*>(QStringLiteral("dayFinderList"));
    ASSERT_NE(list, nullptr);
    QWidget* results = finder->findChild<QWidget*>(QStringLiteral("results"));
    ASSERT_NE(results, nullptr);
    // The scroll comes on a later turn of the loop.
    const auto summaryTop = [&] { return results->mapTo(list->viewport(), QPoint(0, 0)).y(); };
    (void)QTest::qWaitFor([&] { return summaryTop() < list->viewport()->height() / 4; }, VeltraneTesting::answerLimitMs);
    EXPECT_GE(summaryTop(), 0) << "the summary is not scrolled past";
    // At the top, or as near it as the list's end lets it come.
    const QScrollBar* bar = list->verticalScrollBar();
    EXPECT_TRUE(summaryTop() <= 40 || (bar->value() == bar->maximum() && bar->maximum() > 0))
        << "the summary is at " << summaryTop() << ", the list at " << bar->value() << " of " << bar->maximum();
}

// Half a year's or a year's days in the smallest window, in the languages whose summary wraps: once
// found, the summary stands whole at the top of the view, with the first day under it.
TEST(DayFinderScenario, aLongListKeepsItsSummaryInView)
{
    struct LongListCase {
        const char* name;
        const char* language;
        const char* region;
        const char* span;
    };
    const std::vector<LongListCase> cases{
        {"zh-Hans, half a year", "zh-Hans-CN", "CN", "span-6"},
        {"zh-Hans, a year", "zh-Hans-CN", "CN", "span-12"},
        {"ja, half a year", "ja-JP", "JP", "span-6"},
        {"ja, a year", "ja-JP", "JP", "span-12"},
    };
    for (const LongListCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioWindow app({.language = c.language, .region = c.region, .today = CalendarCore::CivilDate{2026, 3, 1}});
        app.window->resize(860, 600);
        QApplication::processEvents();
        app.openSection(RootTab::pick);
        auto* finder = qobject_cast<VeltraneUI::DayFinderPage*>(app.topOf(RootTab::pick));
        ASSERT_NE(finder, nullptr);
        finderScenarioClick(finder->findChild<QAbstractButton*>(QString::fromLatin1(c.span)));
        finderScenarioClick(finder->findChild<QAbstractButton*>(QStringLiteral("activity-wedding")));
        finderScenarioClick(finder->findChild<QAbstractButton*>(QStringLiteral("search")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return finder->state().results.has_value() && !finder->isSearching(); }, VeltraneTesting::answerLimitMs));
        ASSERT_GT(finder->state().results->size(), 10u);
        auto* list = finder->findChild<QScrollArea*>(QStringLiteral("dayFinderList"));
        ASSERT_NE(list, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* summary = finder->findChild<QWidget*>(QStringLiteral("summary"));
        ASSERT_NE(summary, nullptr);
        const auto& first = finder->state().results->front();
        QWidget* firstRow = finder->findChild<QWidget*>(QStringLiteral("result-") + QString::fromStdString(first.date.description()));
        ASSERT_NE(firstRow, nullptr);
        const auto topIn = [&](const QWidget* widget) { return widget->mapTo(list->viewport(), QPoint(0, 0)).y(); };
        // The scroll comes on a later turn of the loop; let the layout settle after it too.
        (void)QTest::qWaitFor([&] { return topIn(summary) < list->viewport()->height() / 4; }, VeltraneTesting::answerLimitMs);
        QTest::qWait(200);
        EXPECT_GE(topIn(summary), 0) << "the summary is scrolled past by " << -topIn(summary) << " px";
        EXPECT_LE(topIn(summary) + summary->height(), list->viewport()->height());
        EXPECT_LT(topIn(firstRow), list->viewport()->height()) << "the first day is below the view";
        const QImage shot = app.window->grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DayFinderScenario-longList-%1-%2.png")
                                  .arg(QString::fromLatin1(c.language), QString::fromLatin1(c.span))));
    }
}

// A click on the search's first result row.
void clickFirstSearchResult(VeltraneUI::SearchPage& search)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VeltraneUI::SearchResultsView& results = search.resultsView();
    const QRect result = results.rowRect(QStringLiteral("result-0"));
    ASSERT_FALSE(result.isEmpty());
    QTest::mouseClick(results.viewport(), Qt::LeftButton, Qt::NoModifier, result.center());
    QApplication::processEvents();
}

// Go > Search, type part of an event's title, and open the event from the results.
TEST(DayFinderScenario, searchFindsAnEventAndOpensIt)
{
    FinderScenarioWindow app({2026, 3, 1});
    VeltraneUI::EventItem lesson = Veltrane::RootController::newEventDraft({2026, 3, 12}, 17 * 60);
    lesson.title = "Piano lesson";
    ASSERT_TRUE(app.window->root().events().save(lesson, app.window->root().now()));
    QApplication::processEvents();

    app.window->menuItem(Veltrane::MenuCommands::Item::search)->trigger();
    QApplication::processEvents();
    auto* search = app.topOf(RootTab::calendar)->findChild<VeltraneUI::SearchPage*>();
    ASSERT_NE(search, nullptr) << "Search opens on the section's stack";
    QTest::keyClicks(search->field(), QStringLiteral("PIANO"));
    clickFirstSearchResult(*search);
    QWidget* top = app.topOf(RootTab::calendar);
    ASSERT_NE(top, nullptr);
    auto* detail = top->findChild<VeltraneUI::EventDetailView*>();
    EXPECT_NE(detail, nullptr) << "the event's page is on top";
    // Back to the search: the query is still there.
    finderScenarioClick(top->findChild<QToolButton*>(QStringLiteral("back")));
    auto* kept = app.topOf(RootTab::calendar)->findChild<VeltraneUI::SearchPage*>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->field()->text(), QStringLiteral("PIANO"));
}

// Search from the Events section, a typed year, and its day opens in the calendar's month.
TEST(DayFinderScenario, searchOpensAFoundDateInTheCalendarMonth)
{
    FinderScenarioWindow app({2026, 3, 1});
    leaveCalendarInWeekModeWithAPage(app);
    app.openSection(RootTab::schedule);
    app.window->menuItem(Veltrane::MenuCommands::Item::search)->trigger();
    QApplication::processEvents();
    auto* search = app.topOf(RootTab::schedule)->findChild<VeltraneUI::SearchPage*>();
    ASSERT_NE(search, nullptr) << "Search opens on the section's stack";
    QTest::keyClicks(search->field(), QStringLiteral("2027"));
    const auto jumps = search->output().inGroup(VeltraneUI::SearchModel::Group::dateJump);
    ASSERT_EQ(jumps.size(), 1u);
    clickFirstSearchResult(*search);
    expectFoundDayShown(app, {2027, 1, 1});
}

// In English on the mainland the festival is found by its own name and opens its day; the public
// holiday's name finds nothing.
TEST(DayFinderScenario, searchFindsAFestivalByItsNameAndOpensItsDay)
{
    FinderScenarioWindow app({2026, 1, 5});
    app.window->root().settings().setRegionCode(VeltraneUI::RegionCode::CN);
    app.window->root().settings().setLanguage(VeltraneUI::Language::en);
    QApplication::processEvents();
    app.window->menuItem(Veltrane::MenuCommands::Item::search)->trigger();
    QApplication::processEvents();
    auto* search = app.topOf(RootTab::calendar)->findChild<VeltraneUI::SearchPage*>();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->field(), QStringLiteral("Spring Festival"));
    EXPECT_TRUE(search->output().isEmpty());
    EXPECT_NE(search->findChild<QWidget*>(QStringLiteral("noMatches")), nullptr);

    search->field()->clear();
    QTest::keyClicks(search->field(), QStringLiteral("lunar new year"));
    const auto found = search->output().inGroup(VeltraneUI::SearchModel::Group::festival);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front().title, "Lunar New Year");
    EXPECT_EQ(found.front().date, (CalendarCore::CivilDate{2026, 2, 17}));
    clickFirstSearchResult(*search);
    expectFoundDayShown(app, {2026, 2, 17});
}

} // namespace

namespace {

// A year outside the range leads to the notes on the data and its range, as the year view's note
// does, not to the inventory of what is stored.
TEST(DayFinderScenario, aFarYearsNoteOpensTheDataNotes)
{
    FinderScenarioWindow app({2026, 3, 1});
    app.window->menuItem(Veltrane::MenuCommands::Item::search)->trigger();
    QApplication::processEvents();
    auto* search = app.topOf(RootTab::calendar)->findChild<VeltraneUI::SearchPage*>();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->field(), QStringLiteral("1850"));
    finderScenarioClick(search->findChild<QAbstractButton*>(QStringLiteral("outOfRange")));
    QWidget* top = app.topOf(RootTab::calendar);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->objectName() == QStringLiteral("dataNotesPage") || top->findChild<QWidget*>(QStringLiteral("dataNotesPage")))
        << "opened " << top->objectName().toStdString();
}

} // namespace
