#include "DayFinderViews/SearchPage.h"
#include "DayFinderViews/SearchResultList.h"

#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include "testing/TestWaits.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "FinderTestContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;


std::shared_ptr<const VeltraneUI::SearchModel::Corpus> searchPageCorpus()
{
    std::vector<VeltraneUI::EventItem> events;
    const std::vector<std::pair<const char*, CivilDate>> titles{
        {"Piano lesson", {2026, 3, 12}}, {"春节聚会", {2026, 2, 18}}, {"Dentist", {2026, 4, 2}}, {"Piano recital", {2026, 6, 20}}};
    for (const auto& [title, day] : titles) {
        VeltraneUI::EventItem event;
        event.id = QUuid::createUuid();
        event.title = title;
        event.start = day;
        event.end = day;
        events.push_back(std::move(event));
    }
    VeltraneUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.title = "Grandma's birthday";
    rule.kind = VeltraneUI::ReminderKind::birthday;
    rule.usesLunarCalendar = true;
    rule.lunarMonth = 8;
    rule.lunarDay = 3;
    return std::make_shared<const VeltraneUI::SearchModel::Corpus>(events, std::vector<VeltraneUI::ReminderRule>{rule});
}

struct SearchCalls {
    std::vector<std::string> opened;
};

std::unique_ptr<VeltraneUI::SearchPage> searchPage(VeltraneUI::PageContext& context, SearchCalls& calls,
                                                   std::shared_ptr<QString> query = {})
{
    return std::make_unique<VeltraneUI::SearchPage>(
        context,
        VeltraneUI::SearchPage::Inputs{
            .today = {2026, 3, 10},
            .corpus = searchPageCorpus(),
            .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china),
            .query = std::move(query),
            .embedded = true,
            .onOpenDate = [&calls](const CivilDate& day) { calls.opened.push_back("day " + day.description()); },
            .onOpenEvent = [&calls](const QUuid&, const CivilDate& day) { calls.opened.push_back("event " + day.description()); },
            .onOpenReminder = [&calls](const QUuid&) { calls.opened.push_back("reminder"); },
            .onDataNotes = [&calls] { calls.opened.push_back("notes"); },
            .onClose = {}});
}

void typeQuery(QLineEdit* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; }))
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

// The titles of the shown result rows, top to bottom.
std::vector<std::string> shownTitles(const VeltraneUI::SearchPage& page)
{
    const QAbstractItemModel& model = *page.resultsView().model();
    std::vector<std::string> titles;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (index.data(VeltraneUI::SearchResultsModel::objectNameRole).toString().startsWith(QStringLiteral("result-")))
            titles.push_back(index.data().toString().toStdString());
    }
    return titles;
}

// A click on the middle of the row that had the widget name `name` ("result-0").
void clickResult(VeltraneUI::SearchPage& page, const QString& name)
{
    VeltraneUI::SearchResultsView& view = page.resultsView();
    const QModelIndex index = view.rowNamed(name);
    ASSERT_TRUE(index.isValid()) << name.toStdString();
    view.scrollTo(index);
    const QRect rect = view.rowRect(name);
    ASSERT_FALSE(rect.isEmpty()) << name.toStdString();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// What the page shows besides its painted rows, in the order the widgets were made: the text of every
// visible label and of every button that shows its text, "<progress>" for a progress bar, "<movie>" for
// an animated label and "<busy>" for a busy cursor, so that a busy line or spinner after a keystroke is seen.
std::vector<std::string> shownBesideRows(const QWidget& page)
{
    std::vector<std::string> shown;
    const auto busy = [](const QCursor& cursor) {
        return cursor.shape() == Qt::BusyCursor || cursor.shape() == Qt::WaitCursor;
    };
    if (busy(page.cursor()) || (QGuiApplication::overrideCursor() != nullptr && busy(*QGuiApplication::overrideCursor())))
        shown.emplace_back("<busy>");
    for (const QWidget* child : page.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&page))
            continue;
        if (qobject_cast<const QProgressBar*>(child) != nullptr)
            shown.emplace_back("<progress>");
        if (child->testAttribute(Qt::WA_SetCursor) && busy(child->cursor()))
            shown.emplace_back("<busy>");
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            if (label->movie() != nullptr)
                shown.emplace_back("<movie>");
            if (!label->text().isEmpty())
                shown.push_back(label->text().toStdString());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(child); button && !button->text().isEmpty()) {
            const auto* tool = qobject_cast<const QToolButton*>(child);
            if (tool == nullptr || tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
                shown.push_back(button->text().toStdString());
        }
    }
    return shown;
}

// Each keystroke's results are on screen when the keystroke is handled: no wait, no busy line.
TEST(SearchPage, everyKeystrokeShowsItsResultsAtOnceAndOpensThem)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto page = searchPage(*context, calls);
    page->resize(600, 600);
    page->show();
    // An empty field: no sections and no note.
    EXPECT_EQ(page->resultsView().model()->rowCount(), 0);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("noMatches")), nullptr);
    typeQuery(page->field(), QStringLiteral("piano r"));
    EXPECT_EQ(shownTitles(*page), (std::vector<std::string>{"Piano recital"}));
    EXPECT_EQ(shownBesideRows(*page), (std::vector<std::string>{"Search"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownBesideRows(*page), (std::vector<std::string>{"Search"})) << "nothing comes once the key is handled";
    clickResult(*page, QStringLiteral("result-0"));
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"event 2026-06-20"}));

    typeQuery(page->field(), QStringLiteral("birthday"));
    EXPECT_EQ(shownTitles(*page), (std::vector<std::string>{"Grandma's birthday"}));
    clickResult(*page, QStringLiteral("result-0"));
    EXPECT_EQ(calls.opened.back(), "reminder");

    typeQuery(page->field(), QStringLiteral("zzz"));
    EXPECT_NE(page->findChild<QLabel*>(QStringLiteral("noMatches")), nullptr);
    QCoreApplication::processEvents();   // a widget put in a shown layout shows once the key is handled
    EXPECT_EQ(shownBesideRows(*page), (std::vector<std::string>{"Search", "No matches"}));
    // Spaces find nothing, and say so: something was typed.
    typeQuery(page->field(), QStringLiteral("   "));
    EXPECT_EQ(page->resultsView().model()->rowCount(), 0);
    EXPECT_NE(page->findChild<QLabel*>(QStringLiteral("noMatches")), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownBesideRows(*page), (std::vector<std::string>{"Search", "No matches"}));
}

TEST(SearchPage, anImpossibleTypedDayDoesNotOpenAndAFarYearLeadsToTheNotes)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto page = searchPage(*context, calls);
    page->show();
    typeQuery(page->field(), QStringLiteral("2026-02-31"));
    const QModelIndex row = page->resultsView().rowNamed(QStringLiteral("result-0"));
    ASSERT_TRUE(row.isValid());
    EXPECT_FALSE(row.flags().testFlag(Qt::ItemIsEnabled));
    clickResult(*page, QStringLiteral("result-0"));
    page->open(page->output().results.front());
    EXPECT_TRUE(calls.opened.empty()) << "no 2026-02-31 is passed on";

    typeQuery(page->field(), QStringLiteral("2026-02-28"));
    clickResult(*page, QStringLiteral("result-0"));
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"day 2026-02-28"}));

    typeQuery(page->field(), QStringLiteral("2150"));
    auto* note = page->findChild<QAbstractButton*>(QStringLiteral("outOfRange"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("2150 \u00B7 Supported range is 1901\u20132100."));
    QTest::mouseClick(note, Qt::LeftButton);
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"day 2026-02-28", "notes"}));
}

TEST(SearchPage, theHostKeepsTheQueryBetweenVisits)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto query = std::make_shared<QString>();
    {
        auto page = searchPage(*context, calls, query);
        page->show();
        typeQuery(page->field(), QStringLiteral("dentist"));
    }
    EXPECT_EQ(*query, QStringLiteral("dentist"));
    auto again = searchPage(*context, calls, query);
    again->show();
    EXPECT_EQ(again->field()->text(), QStringLiteral("dentist"));
    EXPECT_EQ(shownTitles(*again), (std::vector<std::string>{"Dentist"}));
}

// Five thousand matches: every one is a row of the list, laid out one under the other, with no widget
// made per row; the keyboard moves to a row and Return opens it; each row speaks its title and day.
TEST(SearchPage, thousandsOfMatchesAreRowsThatNeverOverlapAndOpenFromTheKeyboard)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    std::vector<VeltraneUI::EventItem> events;
    for (int i = 0; i < 5'000; ++i) {
        VeltraneUI::EventItem event;
        event.id = QUuid::createUuid();
        event.title = "Event " + std::to_string(i);
        event.start = CivilDate{2026, 3, 1 + i % 28};
        event.end = event.start;
        events.push_back(std::move(event));
    }
    SearchCalls calls;
    VeltraneUI::SearchPage page(*context, VeltraneUI::SearchPage::Inputs{
        .today = {2026, 3, 10},
        .corpus = std::make_shared<const VeltraneUI::SearchModel::Corpus>(std::move(events), std::vector<VeltraneUI::ReminderRule>{}),
        .onOpenEvent = [&calls](const QUuid&, const CivilDate& day) { calls.opened.push_back("event " + day.description()); }});
    page.resize(600, 600);
    page.show();
    const int widgetsBefore = static_cast<int>(page.findChildren<QWidget*>().size());
    typeQuery(page.field(), QStringLiteral("e"));
    const std::vector<std::string> titles = shownTitles(page);
    EXPECT_EQ(std::ranges::count_if(titles, [](const std::string& title) { return title.starts_with("Event "); }), 5'000);
    EXPECT_LE(static_cast<int>(page.findChildren<QWidget*>().size()), widgetsBefore + 2) << "no widget per row";

    VeltraneUI::SearchResultsView& view = page.resultsView();
    const QAbstractItemModel& model = *view.model();
    QRect previous;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect rect = view.visualRect(model.index(row, 0));
        ASSERT_FALSE(rect.isEmpty()) << row;
        if (row > 0) {
            ASSERT_GE(rect.top(), previous.bottom() + 1) << "row " << row << " overlaps the one above";
        }
        previous = rect;
    }

    // The third event's row, below the other groups' rows.
    const QModelIndexList eventRows = model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("Event "), 3, Qt::MatchStartsWith);
    ASSERT_EQ(eventRows.size(), 3);
    const QModelIndex third = eventRows[2];
    const QString day = third.data(VeltraneUI::SearchResultsModel::dateRole).toString();
    EXPECT_EQ(third.data(Qt::AccessibleTextRole).toString(), third.data().toString() + QStringLiteral(", ") + day);
    view.setFocus();
    view.setCurrentIndex(third);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"event " + day.toStdString()}));

    typeQuery(page.field(), QStringLiteral("event 4999"));
    EXPECT_EQ(shownTitles(page), (std::vector<std::string>{"Event 4999"}));
}

// An assistive tool's action on a result row opens it, as a click does: once on a row it has not
// reached yet, and again on the row it stands on.
TEST(SearchPage, aResultRowsAccessibleActionOpensIt)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto page = searchPage(*context, calls);
    page->resize(600, 600);
    page->show();
    typeQuery(page->field(), QStringLiteral("piano"));
    ASSERT_EQ(shownTitles(*page), (std::vector<std::string>{"Piano lesson", "Piano recital"}));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&page->resultsView());
    ASSERT_NE(list, nullptr);
    const auto rowNamed = [list](const QString& name) -> QAccessibleInterface* {
        for (int i = 0; i < list->childCount(); ++i)
            if (QAccessibleInterface* row = list->child(i); row && row->text(QAccessible::Name) == name)
                return row;
        return nullptr;
    };
    const auto act = [&rowNamed](const QString& name) {
        QAccessibleInterface* row = rowNamed(name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        ASSERT_NE(row->actionInterface(), nullptr);
        const QStringList actions = row->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        row->actionInterface()->doAction(actions.front());
    };
    act(QStringLiteral("Piano recital, 2026-06-20"));
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls.opened.size() >= 1; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(calls.opened.size(), std::size_t{1});
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"event 2026-06-20"}));
    act(QStringLiteral("Piano recital, 2026-06-20"));
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls.opened.size() >= 2; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(calls.opened.size(), std::size_t{2});
    act(QStringLiteral("Piano lesson, 2026-03-12"));
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls.opened.size() >= 3; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(calls.opened.size(), std::size_t{3});
    EXPECT_EQ(calls.opened.back(), "event 2026-03-12");
    // A click still opens a row once, and a click beside the rows opens nothing.
    clickResult(*page, QStringLiteral("result-1"));
    VeltraneUI::SearchResultsView& view = page->resultsView();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(view.viewport()->width() / 2, view.viewport()->height() - 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.opened.size(), std::size_t{4});
}

// The headings of the shown groups, top to bottom ("group-event").
std::vector<std::string> shownGroups(const VeltraneUI::SearchPage& page)
{
    const QAbstractItemModel& model = *page.resultsView().model();
    std::vector<std::string> groups;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.index(row, 0).data(VeltraneUI::SearchResultsModel::objectNameRole).toString();
        if (name.startsWith(QStringLiteral("group-")))
            groups.push_back(name.toStdString());
    }
    return groups;
}

// One more letter, and a group that no longer has results loses its section at once.
TEST(SearchPage, oneMoreLetterDropsAGroupAtOnce)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto page = searchPage(*context, calls);
    page->resize(600, 600);
    page->show();
    QTest::keyClicks(page->field(), QStringLiteral("d"));
    EXPECT_EQ(shownGroups(*page), (std::vector<std::string>{"group-festival", "group-event", "group-reminder"}));
    QTest::keyClicks(page->field(), QStringLiteral("e"));
    EXPECT_EQ(shownGroups(*page), (std::vector<std::string>{"group-event"}));
    EXPECT_EQ(shownTitles(*page), (std::vector<std::string>{"Dentist"}));
    EXPECT_EQ(page->resultsView().model()->index(0, 0).data().toString(), QStringLiteral("Events"));
}

// On its own the page has a close button, in the page's language, that only calls the host.
TEST(SearchPage, onItsOwnThePageHasACloseButton)
{
    for (const auto& [language, label] : std::vector<std::pair<Language, QString>>{{Language::en, QStringLiteral("OK")},
                                                                                 {Language::ko, QStringLiteral("확인")}}) {
        auto context = finderTestContext(language, VeltraneUI::Appearance::light);
        std::vector<std::string> calls;
        VeltraneUI::SearchPage page(*context, VeltraneUI::SearchPage::Inputs{
            .embedded = false,
            .onOpenDate = [&calls](const CivilDate&) { calls.push_back("day"); },
            .onDataNotes = [&calls] { calls.push_back("notes"); },
            .onClose = [&calls] { calls.push_back("close"); }});
        page.show();
        auto* close = page.findChild<QAbstractButton*>(QStringLiteral("close"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), label);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
        EXPECT_TRUE(page.isVisible()) << "the host closes the page";
    }
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    EXPECT_EQ(searchPage(*context, calls)->findChild<QAbstractButton*>(QStringLiteral("close")), nullptr);
}

TEST(SearchPage, pictures)
{
    struct SearchLook {
        Language language;
        VeltraneUI::Appearance appearance;
        const char* query;
        const char* name;
    };
    for (const SearchLook& look : std::vector<SearchLook>{{Language::zhHans, VeltraneUI::Appearance::light, "春", "zhHans-light"},
                                                          {Language::zhHans, VeltraneUI::Appearance::dark, "春", "zhHans-dark"},
                                                          {Language::en, VeltraneUI::Appearance::light, "piano", "en-light"},
                                                          {Language::en, VeltraneUI::Appearance::dark, "piano", "en-dark"}}) {
        auto context = finderTestContext(look.language, look.appearance);
        SearchCalls calls;
        auto page = searchPage(*context, calls);
        page->resize(690, 560);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        const QString query = QString::fromUtf8(look.query);
        typeQuery(page->field(), query);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/Search-") + QString::fromLatin1(look.name) + ".png"));
    }
}

} // namespace
