/*
 * Drives a day finder page the way a person or an assistive tool does, by clicks, accessible
 * actions and direct calls, and checks the page's state, its widgets and the callbacks it makes.
 * The tests build their pages on a fixed day, mostly through one factory that also records the
 * callbacks. A search ends later, through the event loop, so a test that needs results waits until
 * the page stops searching before it reads them. The chosen activities and results sit in a shared
 * state object, which a test can hold on to after its page is gone and hand to another page. One
 * test also saves pictures of the page in several looks.
 */
#include "DayFinderViews/DayFinderPage.h"

#include "DayFinder/DayFinderStrings.h"
#include "Foundation/PresentationPolicy.h"
#include "Holidays/HolidayData.h"
#include "Kit/PageContext.h"

#include "testing/TestWaits.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "FinderTestContext.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
namespace DF = VeltraneUI::DayFinder;

// Handed to the pages as today in place of the clock's day, so the searched days are the same on
// each run.
constexpr CivilDate finderToday{2026, 3, 1};


// What the page's callbacks received, in order of arrival. The callbacks hold a reference to it,
// so it has to outlive the page; the tests declare it before the page for that reason.
struct FinderCalls {
    std::vector<CivilDate> opened;
    std::vector<std::string> added;
};

// Passing a state lets the test read it without the page, or share it between two pages. With none
// given, the test reads the page's own through state().
std::unique_ptr<VeltraneUI::DayFinderPage> finderPage(VeltraneUI::PageContext& context, FinderCalls& calls,
                                                      std::shared_ptr<VeltraneUI::DayFinderState> state = {})
{
    return std::make_unique<VeltraneUI::DayFinderPage>(
        context,
        VeltraneUI::DayFinderPage::Inputs{
            .today = finderToday,
            .holidays = VeltraneUI::HolidayCalendar(VeltraneUI::HolidayData::bundled()),
            .state = std::move(state),
            .onOpenDay = [&calls](const CivilDate& day) { calls.opened.push_back(day); },
            .onAddToSchedule = [&calls](const CivilDate& day, const std::string& title, const std::string& note) {
                // Day, title and note are joined into one string, so a test looks for a part of it
                // with find() and does not depend on how the day is written.
                calls.added.push_back(day.description() + " " + title + " " + note);
            }});
}

// Searches the whole tree below `parent`. A missing child is reported with EXPECT_NE, because the
// ASSERT macros need a function that returns void; the test then runs on with a null pointer.
template <typename T>
T* finderChild(const QWidget& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

void finderClick(QAbstractButton* button)
{
    // This ends the helper, not the test that called it: after a null button the test goes on with
    // no click made.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    QCoreApplication::processEvents();
}

// Rows of the results list, by day, as shown now.
std::vector<std::string> shownResultDays(const QWidget& page)
{
    // A widget given to deleteLater() stays a child of the page until its DeferredDelete event is
    // delivered, and processEvents() does not deliver those. Without this line, rows of an earlier
    // list could still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> days;
    for (const QWidget* row : page.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^result-"))))
        days.push_back(row->objectName().mid(7).toStdString());
    // Sorting drops the page's own order, so the answer tells which days are shown but not how
    // they rank.
    std::ranges::sort(days);
    return days;
}

// The steps build on one another: the search fills the records, the second activity and the check
// box narrow them, and the row used at the end is picked from what is left.
TEST(DayFinderPage, choosingActivitiesFindsRankedDaysAndRefiltersAtOnce)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    FinderCalls calls;
    auto page = finderPage(*context, calls);
    page->resize(700, 900);
    page->show();
    auto* search = finderChild<QPushButton>(*page, QStringLiteral("search"));
    EXPECT_FALSE(search->isEnabled()) << "nothing chosen yet";
    EXPECT_TRUE(finderChild<QLabel>(*page, QStringLiteral("chooseFirst"))->isVisible());
    finderClick(finderChild<QAbstractButton>(*page, QStringLiteral("activity-wedding")));
    EXPECT_TRUE(search->isEnabled());
    finderClick(search);
    // The click has started the search, but its answer comes through the event loop, which the
    // wait below keeps running.
    EXPECT_TRUE(page->isSearching());
    EXPECT_FALSE(search->isEnabled()) << "busy while the days are checked";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isSearching(); }, VeltraneTesting::answerLimitMs));
    ASSERT_TRUE(page->state().results);
    // A copy, because the clicks below change the results in the state while the size and first
    // day of this search are still needed.
    const std::vector<DF::DayRecord> weddings = *page->state().results;
    ASSERT_FALSE(weddings.empty());
    EXPECT_EQ(shownResultDays(*page).size(), weddings.size());
    for (const DF::DayRecord& record : weddings)
        EXPECT_TRUE(record.auspicious.contains("嫁娶"));

    // Another activity filters the kept records without a new computation.
    const auto started = page->job().generation();
    finderClick(finderChild<QAbstractButton>(*page, QStringLiteral("activity-travel")));
    EXPECT_FALSE(page->isSearching());
    EXPECT_EQ(page->job().generation(), started);
    // A day now has to suit both activities, so the list can shrink or stay as it is, but not
    // grow.
    EXPECT_LE(page->state().results->size(), weddings.size());
    for (const DF::DayRecord& record : *page->state().results)
        EXPECT_TRUE(record.auspicious.contains("出行"));
    // This filter may leave no day at all, a case the choice of row below allows for.
    finderChild<QCheckBox>(*page, QStringLiteral("betterOnly"))->setChecked(true);
    for (const DF::DayRecord& record : *page->state().results)
        EXPECT_NE(record.tier, VeltraneUI::AlmanacDayPresenter::Tier::plain);

    // A row opens its day and adds it with the chosen names.
    const QString first = QStringLiteral("result-") + QString::fromStdString(page->state().results->empty()
                                                                                 ? weddings.front().date.description()
                                                                                 : page->state().results->front().date.description());
    // The button toggles, so a second click takes travel out again and loosens the filter. In this
    // case `first` already names the first day of the wedding search.
    if (page->state().results->empty())
        finderClick(finderChild<QAbstractButton>(*page, QStringLiteral("activity-travel")));
    QWidget* row = finderChild<QWidget>(*page, first);
    ASSERT_NE(row, nullptr);
    // Looked up inside the row and not the page, since the names "open", "add" and "share" do not
    // say which day they belong to.
    finderClick(finderChild<QAbstractButton>(*row, QStringLiteral("open")));
    ASSERT_EQ(calls.opened.size(), 1u);
    finderClick(finderChild<QAbstractButton>(*row, QStringLiteral("add")));
    ASSERT_EQ(calls.added.size(), 1u);
    EXPECT_NE(calls.added.front().find("Wedding"), std::string::npos);
    EXPECT_NE(calls.added.front().find("Picked from the traditional almanac"), std::string::npos);

    // Share offers the card as a picture to save or copy.
    finderClick(finderChild<QAbstractButton>(*row, QStringLiteral("share")));
    // The click has returned while the menu is still there to be searched, which needs a menu
    // opened without a blocking exec().
    auto* menu = page->findChild<QMenu*>(QStringLiteral("shareMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("copyImage"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("saveImage")), nullptr);
    copy->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_FALSE(copied.isNull());
    // Rules out a flat strip: a picture 600 wide has to be more than 300 high.
    EXPECT_GT(copied.height(), copied.width() / 2);
    menu->close();
}

// The test keeps its own pointer to the state, so it can see whether a cancelled job still writes
// to it.
TEST(DayFinderPage, aNewSpanCancelsTheRunningSearchAndItWritesNothing)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    FinderCalls calls;
    auto state = std::make_shared<VeltraneUI::DayFinderState>();
    // Set before the page is built, so that search() has an activity to look for.
    state->activities = {DF::Activity::wedding};
    auto page = finderPage(*context, calls, state);
    page->show();
    // The long span gives the search enough work to be still running when the span changes.
    page->setSpan(DF::Span::oneYear);
    page->search();
    ASSERT_TRUE(page->isSearching());
    page->setSpan(DF::Span::oneMonth);
    EXPECT_FALSE(page->isSearching()) << "the progress line goes with the job";
    EXPECT_FALSE(page->job().isBusy());
    // Keeps the event loop running, so that a late answer from the cancelled job would arrive now.
    // Checked at once, the empty results would prove nothing.
    QTest::qWait(300);
    EXPECT_FALSE(state->results) << "a cancelled year writes no results";
    EXPECT_FALSE(state->cache);

    // Leaving the page stops a search and clears its progress; the choices stay.
    page->search();
    ASSERT_TRUE(page->isSearching());
    page->hide();
    EXPECT_FALSE(page->isSearching());
    EXPECT_FALSE(page->job().isBusy());
    page->show();
    // The button is enabled only with an activity chosen and no search running, so this shows both
    // that the choice was kept and that the job is gone.
    EXPECT_TRUE(finderChild<QPushButton>(*page, QStringLiteral("search"))->isEnabled());
    EXPECT_EQ(state->activities, DF::Activities{DF::Activity::wedding});
}

// The state a page leaves after a search for moving days has run to its end.
std::shared_ptr<VeltraneUI::DayFinderState> searchedForMoving(VeltraneUI::PageContext& context, FinderCalls& calls)
{
    auto state = std::make_shared<VeltraneUI::DayFinderState>();
    // The page is destroyed when this function returns; the state lives on through the shared
    // pointer that the caller receives.
    auto page = finderPage(context, calls, state);
    page->toggleActivity(DF::Activity::moving);
    page->search();
    // An EXPECT, since a function that returns a value cannot use ASSERT. The callers therefore
    // check for results themselves before they read them.
    EXPECT_TRUE(QTest::qWaitFor([&page] { return !page->isSearching(); }, VeltraneTesting::answerLimitMs));
    return state;
}

TEST(DayFinderPage, aRebuiltPageKeepsTheChoiceAndResults)
{
    auto context = finderTestContext(Language::zhHans, VeltraneUI::Appearance::light);
    FinderCalls calls;
    const auto state = searchedForMoving(*context, calls);
    ASSERT_TRUE(state->results);
    // Neither show() nor search() is called on this page: building it from the state has to be
    // enough to tick the activity and make the rows.
    auto again = finderPage(*context, calls, state);
    EXPECT_TRUE(finderChild<QAbstractButton>(*again, QStringLiteral("activity-moving"))->isChecked());
    EXPECT_EQ(shownResultDays(*again).size(), state->results->size());
}

// Results found in one language, shown after a change to another: their lunar labels and the chosen
// activity's spoken mark are in the new language without a new search.
TEST(DayFinderPage, resultsAndMarksSpeakTheLanguageOfNow)
{
    auto english = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    FinderCalls calls;
    const auto state = searchedForMoving(*english, calls);
    // An empty list would leave no lunar labels to check.
    ASSERT_TRUE(state->results && !state->results->empty());
    auto japanese = finderTestContext(Language::ja, VeltraneUI::Appearance::light);
    auto again = finderPage(*japanese, calls, state);
    const auto* moving = finderChild<QAbstractButton>(*again, QStringLiteral("activity-moving"));
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->accessibleDescription(), QStringLiteral("選択中"));
    // Clears out widgets waiting for deletion, so that the labels found below are the current
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QLabel*> lunar = again->findChildren<QLabel*>(QStringLiteral("lunar"));
    ASSERT_FALSE(lunar.isEmpty());
    for (const QLabel* label : lunar) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("Lunar"))) << label->text().toStdString();
        EXPECT_TRUE(label->text().contains(QStringLiteral("月"))) << label->text().toStdString();
    }
}

// Each activity is read out by its name, as an assistive tool finds it, in the page's language, and
// the tool's action chooses it.
TEST(DayFinderPage, eachActivitySpeaksItsNameAndItsActionChoosesIt)
{
    for (const Language language : {Language::en, Language::ja, Language::ko}) {
        auto context = finderTestContext(language, VeltraneUI::Appearance::light);
        FinderCalls calls;
        auto page = finderPage(*context, calls);
        page->show();
        const VeltraneUI::DayFinderStrings strings(language);
        for (const VeltraneUI::DayFinder::Activity activity : VeltraneUI::DayFinder::allActivities) {
            // The widget's name uses the raw value, which is the same in each language
            // ("activity-moving"), while the spoken name comes from the strings of the page's
            // language.
            const QString name = QString::fromStdString(std::string(VeltraneUI::DayFinder::rawValue(activity)));
            auto* button = finderChild<QAbstractButton>(*page, QStringLiteral("activity-") + name);
            ASSERT_NE(button, nullptr);
            // Qt's accessibility cache owns the interface, so the test must not delete it.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), strings.activityName(activity)) << name.toStdString();
        }
        auto* moving = finderChild<QAbstractButton>(*page, QStringLiteral("activity-moving"));
        ASSERT_NE(moving, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(moving);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        // Goes through the interface an assistive tool uses, not through a mouse event, so it
        // covers a path that finderClick() does not.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->state().activities.contains(VeltraneUI::DayFinder::Activity::moving));
        EXPECT_TRUE(moving->isChecked());
        // A click takes it back, once.
        finderClick(moving);
        // The action chose the activity and one click must undo that. A click handled twice would
        // take it out and put it back, and fail here.
        EXPECT_FALSE(page->state().activities.contains(VeltraneUI::DayFinder::Activity::moving));
        EXPECT_FALSE(moving->isChecked());
    }
}

// The pages are built directly, because finderPage() has no way to ask for an automatic search.
TEST(DayFinderPage, anAutomaticSearchRunsOnlyWithActivities)
{
    auto context = finderTestContext(Language::ja, VeltraneUI::Appearance::light);
    struct AutoCase {
        const char* name;
        DF::Activities activities;
        bool searches;
    };
    for (const AutoCase& row : std::vector<AutoCase>{{"with an activity", {DF::Activity::bed}, true}, {"without", {}, false}}) {
        auto state = std::make_shared<VeltraneUI::DayFinderState>();
        state->activities = row.activities;
        auto page = std::make_unique<VeltraneUI::DayFinderPage>(
            *context, VeltraneUI::DayFinderPage::Inputs{.today = finderToday, .state = state, .autoSearch = true});
        page->show();
        // No events are processed after show(), so an automatic search has to be under way by the
        // time show() returns.
        EXPECT_EQ(page->isSearching(), row.searches) << row.name;
        // Without activities no results would ever come, and the wait would run to its limit.
        if (row.searches)
            ASSERT_TRUE(QTest::qWaitFor([&] { return state->results.has_value(); }, VeltraneTesting::answerLimitMs));
    }
}

// The page in both languages and appearances, at the smallest window's content size and a tall one.
TEST(DayFinderPage, pictures)
{
    struct FinderLook {
        Language language;
        VeltraneUI::Appearance appearance;
        const char* name;
    };
    // The name becomes the end of each picture's file name, so it has to differ from look to look
    // or one picture would overwrite another.
    for (const FinderLook& look : std::vector<FinderLook>{{Language::zhHans, VeltraneUI::Appearance::light, "zhHans-light"},
                                                          {Language::zhHans, VeltraneUI::Appearance::dark, "zhHans-dark"},
                                                          {Language::en, VeltraneUI::Appearance::light, "en-light"},
                                                          {Language::en, VeltraneUI::Appearance::dark, "en-dark"}}) {
        auto context = finderTestContext(look.language, look.appearance);
        FinderCalls calls;
        auto page = finderPage(*context, calls);
        page->resize(690, 560);
        page->show();
        // Waits until the window is really on screen, so the layout has settled before the first
        // picture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        EXPECT_TRUE(page->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DayFinder-empty-") + QString::fromLatin1(look.name) + ".png"));
        page->toggleActivity(DF::Activity::wedding);
        page->toggleActivity(DF::Activity::travel);
        page->setSpan(DF::Span::threeMonths);
        page->search();
        // The busy state, before the first report comes back.
        ASSERT_TRUE(page->isSearching());
        // grab() paints the page as it is scrolled now, so the busy line has to be brought into
        // view first.
        page->findChild<QScrollArea*>()->ensureWidgetVisible(page->findChild<QWidget*>(QStringLiteral("busy")));
        EXPECT_TRUE(page->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DayFinder-busy-") + QString::fromLatin1(look.name) + ".png"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isSearching(); }, VeltraneTesting::answerLimitMs));
        // The whole list, results included.
        auto* scroll = page->findChild<QScrollArea*>();
        // Widgets replaced since the search began must be gone before the content's height is
        // measured for the tall picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The height follows the content, with a cap: a hint of 1500 gives 1520, while a hint of
        // 5000 would give 5020 and is cut to 4000.
        page->resize(690, std::min(4000, scroll->widget()->sizeHint().height() + 20));
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DayFinder-results-") + QString::fromLatin1(look.name) + ".png"));
        // With the largest text in the smallest window a row still shows its date and distance whole.
        ASSERT_TRUE(page->state().results && !page->state().results->empty());
        QWidget* line = page->findChild<QWidget*>(QStringLiteral("dateLine"));
        ASSERT_NE(line, nullptr);
        // At the normal text size the date and the distance fit side by side; the larger text
        // below may stack them.
        EXPECT_FALSE(line->property("stacked").toBool());
        context->setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
        page->resize(690, 700);
        QCoreApplication::processEvents();
        page->findChild<QScrollArea*>()->ensureWidgetVisible(line);
        const auto lineParts = line->findChildren<QLabel*>();
        ASSERT_EQ(lineParts.size(), 2);
        const int needed = lineParts[0]->sizeHint().width() + lineParts[1]->sizeHint().width();
        EXPECT_EQ(line->property("stacked").toBool(), line->width() < needed + 8) << line->width() << " " << needed;
        // Side by side, the first label has to end before the second begins: a right edge of 199
        // passes against a left edge of 200. Stacked labels may share the same columns, so 1000 is
        // added to let that case through.
        EXPECT_LT(lineParts[0]->geometry().right(), lineParts[1]->geometry().left() + (line->property("stacked").toBool() ? 1000 : 0))
            << "side by side, nothing overlaps";
        EXPECT_TRUE(page->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DayFinder-largeText-") + QString::fromLatin1(look.name) + ".png"));
        // The share card of the first result.
        EXPECT_FALSE(page->shareImage(page->state().results->front()).isNull());
    }
}

} // namespace

namespace {

// The period buttons keep the page's text size when an activity is ticked and the page redraws.
TEST(DayFinderPage, periodButtonsKeepTheirTextSizeAfterATick)
{
    auto context = finderTestContext(Language::zhHans, VeltraneUI::Appearance::light);
    // Set before the page is built, so the buttons are made at the large size and not changed to
    // it later.
    context->setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    FinderCalls calls;
    auto page = finderPage(*context, calls);
    page->resize(690, 560);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // Looks the buttons up afresh on each call, since a redraw may replace them and old pointers
    // would then dangle. A missing button counts as 0.0, which cannot match the body size.
    const auto sizes = [&page] {
        std::vector<double> shown;
        for (const DF::Span span : DF::allSpans) {
            auto* segment = finderChild<QAbstractButton>(*page, QStringLiteral("span-%1").arg(DF::rawValue(span)));
            // QFontInfo gives the size of the font really in use, and in points even when the font
            // was set in pixels, where QFont's own point size would be -1.
            shown.push_back(segment != nullptr ? QFontInfo(segment->font()).pointSizeF() : 0.0);
        }
        return shown;
    };
    const std::vector<double> before = sizes();
    const double body = QFontInfo(context->font(VeltraneUI::DesignTokens::TypeRole::body)).pointSizeF();
    for (const double size : before)
        EXPECT_DOUBLE_EQ(size, body) << "the period buttons start at the page's text size";
    finderClick(finderChild<QAbstractButton>(*page, QStringLiteral("activity-wedding")));
    // Makes sure the tick went through; otherwise unchanged sizes would say nothing about the
    // redraw.
    ASSERT_TRUE(page->state().activities.contains(DF::Activity::wedding));
    // Compares the whole list, so one button that falls back to another size is enough to fail.
    EXPECT_EQ(sizes(), before);
}

} // namespace
