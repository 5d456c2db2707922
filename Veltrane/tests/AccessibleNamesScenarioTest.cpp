// The controls of the real window that show a symbol, a field or a row of several texts are read out
// by an assistive tool with a name, in the interface language: the words that show, or those the
// screen gives them.
#include "support/ScenarioWindow.h"

#include "DayFinder/SearchCopy.h"
#include "DayFinderViews/DayFinderPage.h"
#include "Editing/EventEditCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "EditingViews/ScheduleViews.h"
#include "Foundation/SunTimesText.h"
#include "Kit/QtText.h"
#include "Kit/QtTranslations.h"
#include "SkyPages/CityPickerSheet.h"
#include "Today/ShareStrings.h"

#include <QAccessible>
#include <QDateTimeEdit>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What an assistive tool reads for `widget`.
QString namesSpoken(QWidget* widget, QAccessible::Text which = QAccessible::Name)
{
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(which) : QString();
}

// A widget of that name in any window that shows, the sheets' too.
template <typename T>
T* namesShown(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            for (T* found : window->findChildren<T*>(QLatin1String(name)))
                if (found->isVisibleTo(window))
                    return found;
    return nullptr;
}

void namesSettle()
{
    for (int turn = 0; turn < 3; ++turn) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct NamesRun {
    const char* locale;
    const char* region;
    VUI::Language language;
};

const std::vector<NamesRun> namesRuns{
    {"en-US", "US", VUI::Language::en},
    {"zh-Hant-TW", "TW", VUI::Language::zhHant},
    {"ja-JP", "JP", VUI::Language::ja},
};

// The calendar's magnifier is read as the search title; the Events page's magnifier as its Search
// text and its "…" menu as the command it offers. Each shows its name when pointed at.
TEST(AccessibleNamesScenario, toolbarSymbolsAreNamed)
{
    for (const NamesRun& run : namesRuns) {
        SCOPED_TRACE(run.locale);
        ScenarioWindow app({.language = run.locale, .region = run.region, .today = CalendarCore::CivilDate{2026, 5, 12}});
        auto* search = app.view().calendar().findChild<QToolButton*>(QStringLiteral("search"));
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(namesSpoken(search).toStdString(), std::string(VUI::SearchCopy::title(run.language)));
        EXPECT_EQ(search->toolTip().toStdString(), std::string(VUI::SearchCopy::title(run.language)));

        app.openSection(RootTab::schedule);
        QWidget* events = app.view().scheduleRoot();
        ASSERT_NE(events, nullptr);
        auto* eventsSearch = events->findChild<QToolButton*>(QStringLiteral("search"));
        ASSERT_NE(eventsSearch, nullptr);
        EXPECT_EQ(namesSpoken(eventsSearch).toStdString(), std::string(VUI::ScheduleListView::searchLabel(run.language)));
        auto* more = events->findChild<QToolButton*>(QStringLiteral("moreMenu"));
        ASSERT_NE(more, nullptr);
        ASSERT_NE(more->menu(), nullptr);
        ASSERT_EQ(more->menu()->actions().size(), 1);
        const QString offered = more->menu()->actions().front()->text();
        EXPECT_FALSE(offered.isEmpty());
        EXPECT_EQ(namesSpoken(more), offered);
        EXPECT_EQ(more->toolTip(), offered);
    }
}

// The day pane's links and buttons, its agenda rows and its Favourable and Unfavourable labels are
// read by their texts.
TEST(AccessibleNamesScenario, theDayPaneIsReadByItsTexts)
{
    for (const NamesRun& run : namesRuns) {
        SCOPED_TRACE(run.locale);
        ScenarioWindow app({.language = run.locale, .region = run.region, .today = CalendarCore::CivilDate{2026, 5, 12}});
        VUI::EventItem item = Veltrane::RootController::newEventDraft({2026, 5, 12}, 9 * 60);
        item.title = "Cello lesson";
        ASSERT_TRUE(app.root().events().save(item, app.root().now()));
        namesSettle();
        QWidget* pane = app.view().calendar().dayPane();
        ASSERT_NE(pane, nullptr);

        const VUI::ShareStrings share(run.language);
        const std::vector<std::pair<const char*, std::string>> buttons{
            {"multiCity", VUI::SunTimesCopy::multiCityTitle(run.language)},
            {"report", std::string(share.reportError())},
            {"share", std::string(share.share())},
        };
        for (const auto& [name, text] : buttons) {
            SCOPED_TRACE(name);
            auto* button = pane->findChild<QAbstractButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(namesSpoken(button).toStdString(), text);
        }

        QWidget* line = app.agendaLine(item.id, {2026, 5, 12});
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(namesSpoken(line).startsWith(QStringLiteral("Cello lesson, "))) << namesSpoken(line).toStdString();

        for (const char* column : {"goodColumn", "badColumn"}) {
            SCOPED_TRACE(column);
            auto* box = pane->findChild<QWidget*>(QLatin1String(column));
            ASSERT_NE(box, nullptr);
            auto* header = box->findChild<QAbstractButton*>(QStringLiteral("header"));
            auto* title = box->findChild<QLabel*>(QStringLiteral("title"));
            ASSERT_TRUE(header != nullptr && title != nullptr);
            EXPECT_FALSE(title->text().isEmpty());
            EXPECT_EQ(namesSpoken(header), title->text());
        }
    }
}

// The search page's and the city picker's fields are named, not only described by their prompts,
// and the magnifier and the clear button in them are named too.
TEST(AccessibleNamesScenario, searchFieldsAndTheirButtonsAreNamed)
{
    for (const NamesRun& run : namesRuns) {
        SCOPED_TRACE(run.locale);
        ScenarioWindow app({.language = run.locale, .region = run.region, .today = CalendarCore::CivilDate{2026, 5, 12}});
        app.root().push(Veltrane::Push::page(Veltrane::Push::Page::search));
        namesSettle();
        auto* field = namesShown<QLineEdit>("searchField");
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QStringLiteral("2026"));
        namesSettle();
        const std::string title(VUI::SearchCopy::title(run.language));
        EXPECT_EQ(namesSpoken(field).toStdString(), title);
        EXPECT_EQ(namesSpoken(field, QAccessible::Description).toStdString(), std::string(VUI::SearchCopy::prompt(run.language)));
        const std::string clear(VUI::QtFillInCopy::clearText(run.language));
        std::vector<std::string> buttons;
        for (QToolButton* button : field->findChildren<QToolButton*>())
            if (button->isVisibleTo(field)) {
                buttons.push_back(namesSpoken(button).toStdString());
                EXPECT_EQ(button->toolTip(), namesSpoken(button));
            }
        std::ranges::sort(buttons);
        std::vector<std::string> expected{title, clear};
        std::ranges::sort(expected);
        EXPECT_EQ(buttons, expected) << "the magnifier and the clear button";

        app.root().change([](Veltrane::RootState& state) {
            state.paths.clear();
            state.cityPicker = Veltrane::CityPickerMode::add;
        });
        namesSettle();
        auto* cities = namesShown<QLineEdit>("search");
        ASSERT_NE(cities, nullptr);
        EXPECT_EQ(namesSpoken(cities).toStdString(), std::string(VUI::CityPickerSheet::searchPlaceholder(run.language)));
    }
}

// Pick a Day's found days are read as their lines show them, starting with the date.
TEST(AccessibleNamesScenario, foundDaysAreReadByTheirLines)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 12}});
    app.openSection(RootTab::pick);
    auto* finder = qobject_cast<VUI::DayFinderPage*>(app.topOf(RootTab::pick));
    ASSERT_NE(finder, nullptr);
    auto* wedding = finder->findChild<QAbstractButton*>(QStringLiteral("activity-wedding"));
    ASSERT_NE(wedding, nullptr);
    if (!wedding->isChecked())
        QTest::mouseClick(wedding, Qt::LeftButton);
    auto* search = finder->findChild<QAbstractButton*>(QStringLiteral("search"));
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([finder] { return finder->state().results.has_value() && !finder->isSearching(); },
                                VeltraneTesting::answerLimitMs));
    namesSettle();
    ASSERT_FALSE(finder->state().results->empty());
    int rows = 0;
    for (QAbstractButton* open : finder->findChildren<QAbstractButton*>(QStringLiteral("open"))) {
        auto* date = open->findChild<QLabel*>(QStringLiteral("date"));
        auto* grade = open->findChild<QWidget*>(QStringLiteral("grade"));
        ASSERT_TRUE(date != nullptr && grade != nullptr);
        const QString name = namesSpoken(open);
        EXPECT_TRUE(name.startsWith(date->text() + QStringLiteral(", "))) << name.toStdString();
        EXPECT_FALSE(namesSpoken(grade).isEmpty());
        EXPECT_TRUE(name.contains(namesSpoken(grade))) << name.toStdString();
        ++rows;
    }
    EXPECT_EQ(rows, static_cast<int>(finder->state().results->size()));
}

// The event editor's date and time fields are read as Starts and Ends, the reminder editor's date
// field as its section's heading.
TEST(AccessibleNamesScenario, editorDateAndTimeFieldsAreNamed)
{
    for (const NamesRun& run : namesRuns) {
        SCOPED_TRACE(run.locale);
        ScenarioWindow app({.language = run.locale, .region = run.region, .today = CalendarCore::CivilDate{2026, 5, 12}});
        app.root().newEventForSelectedDay();
        namesSettle();
        const auto say = [&](VUI::EventEditCopy::Wording which) { return std::string(VUI::EventEditCopy::text(which, run.language)); };
        const std::vector<std::pair<const char*, std::string>> fields{
            {"startDate", say(VUI::EventEditCopy::Wording::starts)},
            {"startTime", say(VUI::EventEditCopy::Wording::starts)},
            {"endDate", say(VUI::EventEditCopy::Wording::ends)},
            {"endTime", say(VUI::EventEditCopy::Wording::ends)},
        };
        for (const auto& [name, text] : fields) {
            SCOPED_TRACE(name);
            auto* field = namesShown<QDateTimeEdit>(name);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(namesSpoken(field).toStdString(), text);
        }
        app.root().change([](Veltrane::RootState& state) { state.editingEvent.reset(); });
        namesSettle();

        app.root().newReminderDraft();
        namesSettle();
        QDateTimeEdit* date = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !date)
                date = window->findChild<QDateTimeEdit*>(QStringLiteral("date"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(namesSpoken(date).toStdString(), std::string(VUI::ReminderScreenCopy::dateHeader(run.language)));
    }
}

} // namespace
