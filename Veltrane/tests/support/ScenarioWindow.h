#pragma once

// The app's real window over a folder of its own, and the clicks, typing and look-ups the scenario
// tests drive it with.
#include "MainWindow.h"
#include "RootView/CalendarSection.h"
#include "RootView/RootView.h"
#include "Shell/AppLifecycle.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGridViews/MonthView.h"
#include "Editing/ScheduleListCopy.h"
#include "EditingViews/ScheduleRowList.h"
#include "Kit/PageContext.h"
#include "Schedule/ScheduleCopy.h"
#include "testing/TestWaits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace VUI = VeltraneUI;
using Veltrane::RootTab;

// The instant of noon UTC on a day.
Veltrane::ReferenceTime::Seconds scenarioNoon(const CalendarCore::CivilDate& day)
{
    return Veltrane::ReferenceTime::fromUnixSeconds((*day.dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400
                                                    + 12 * 3'600);
}

// What a scenario's window is started with besides its own folder.
struct ScenarioSetup {
    const char* language = "en-US";
    const char* region = "US";
    std::optional<CalendarCore::CivilDate> today;   // none: the machine's clock
    std::function<Veltrane::ReferenceTime::Seconds()> clock;   // the window's clock, before `today`
    Veltrane::ShellServices* services = nullptr;
    std::unique_ptr<Veltrane::NotificationPlanning> notifications{};
    bool onboarded = true;   // false: a first launch, which puts up the onboarding
    bool eventsOnRequest = false;   // true: the events are read after the first frame, as the program does
    bool shows = true;              // false: the window is made but not shown yet
    Veltrane::LocationService::SourceFactory locationSource{};   // none: the desktop's
    // The look stored before the start, as a user who chose it earlier starts the app; none: the default.
    std::optional<VeltraneUI::AppPreferences::AppearanceMode> appearance;
    std::optional<VeltraneUI::AppPreferences::TextSize> textSize;
    Veltrane::ShellTimerFactory timers{};   // the sync pass's timers; none: the event loop's
    Veltrane::OnlineSetup online{};         // the online tasks; none: the first-run question is not asked
};

// An all-day event of the user's own on `day`, not saved yet.
inline VUI::EventItem scenarioAllDayEvent(const char* title, const CalendarCore::CivilDate& day = {2026, 12, 20})
{
    VUI::EventItem event;
    event.id = QUuid::createUuid();
    event.title = title;
    event.start = event.end = day;
    event.isAllDay = true;
    return event;
}

// A birthday on the 15th of the third lunar month, not saved yet.
inline VUI::ReminderRule scenarioBirthday(const char* title)
{
    VUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = VUI::ReminderKind::birthday;
    rule.title = title;
    rule.lunarMonth = 3;
    rule.lunarDay = 15;
    return rule;
}

// The user's answer on notifications as a desktop gives it: undecided until asked, then "Don't Allow";
// asked again it is `allowsAgain`.
class ScenarioAnswers : public Veltrane::ShellServices {
public:
    bool asked = false;
    bool authorized = false;
    bool allowsAgain = true;
    [[nodiscard]] bool notificationsAuthorized() const override { return authorized; }
    [[nodiscard]] bool notificationsUndecided() const override { return !asked; }
    void requestAuthorization(Done done) override
    {
        asked = true;
        done();
    }
    void requestAuthorizationAgain(Done done) override
    {
        asked = true;
        authorized = allowsAgain;
        done();
    }
};

// The app's window over settings and records of its own folder, onboarding done unless asked, shown.
struct ScenarioWindow {
    QTemporaryDir folder;
    std::unique_ptr<Veltrane::MainWindow> window;

    explicit ScenarioWindow(ScenarioSetup setup = {}, const QString& reuse = {})
    {
        EXPECT_TRUE(folder.isValid());
        // A later start of the app reads the folder of an earlier one.
        const std::filesystem::path path = (reuse.isEmpty() ? folder.path() : reuse).toStdString();
        Platform::Defaults standard(path / "defaults.json");
        if (setup.onboarded) {
            EXPECT_FALSE(standard.setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
        }
        Veltrane::RootEnvironment environment;
        environment.standardDefaults = standard;
        environment.groupDefaults = Platform::Defaults(path / "group.json");
        environment.device = Veltrane::SettingsStore::Device{.regionCode = setup.region, .timeZoneID = "UTC",
                                                             .preferredLanguages = {setup.language}};
        if (setup.appearance || setup.textSize) {
            Veltrane::SettingsStore earlier(standard, *environment.device);
            VeltraneUI::AppPreferences prefs = earlier.prefs();
            prefs.appearanceMode = setup.appearance.value_or(prefs.appearanceMode);
            prefs.textSize = setup.textSize.value_or(prefs.textSize);
            earlier.setPrefs(prefs);
        }
        environment.recordDirectory = path / "records";
        environment.holidayCacheFile = path / "holidays.json";
        if (setup.clock)
            environment.now = std::move(setup.clock);
        else if (setup.today)
            environment.now = [noon = scenarioNoon(*setup.today)] { return noon; };
        environment.notifications = std::move(setup.notifications);
        environment.eventsOnRequest = setup.eventsOnRequest;
        environment.timers = std::move(setup.timers);
        window = std::make_unique<Veltrane::MainWindow>(
            Veltrane::MainWindowSetup{.environment = std::move(environment),
                                      .services = setup.services,
                                      .online = std::move(setup.online),
                                      .locationSource = std::move(setup.locationSource)});
        if (!setup.shows)
            return;
        window->show();
        QApplication::processEvents();
    }

    [[nodiscard]] Veltrane::RootController& root() const { return window->root(); }
    [[nodiscard]] Veltrane::RootView& view() const { return window->rootView(); }

    // A click on a section in the sidebar.
    void openSection(RootTab tab) const
    {
        QListWidget& sidebar = view().sidebar();
        for (int row = 0; row < sidebar.count(); ++row) {
            QListWidgetItem* item = sidebar.item(row);
            if (item->data(Qt::UserRole).toInt() == static_cast<int>(tab)) {
                QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, sidebar.visualItemRect(item).center());
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no sidebar item for the section";
    }

    // The page on top of a section's stack, its root page when nothing is pushed.
    [[nodiscard]] QWidget* topOf(RootTab tab) const
    {
        Veltrane::SectionStack& stack = view().stack(tab);
        return stack.currentWidget();
    }

    // The schedule list's row `rowID` in its list, invalid when the list shows no such row.
    [[nodiscard]] QModelIndex scheduleRow(const std::string& rowID) const
    {
        QWidget* page = view().scheduleRoot();
        auto* list = page ? page->findChild<VUI::ScheduleRowsView*>(QStringLiteral("list")) : nullptr;
        return list ? static_cast<const VUI::ScheduleRowsModel*>(list->model())->indexOfRow(rowID) : QModelIndex();
    }

    // A click on a part of the schedule list's row `rowID`, scrolled into view; false when the list
    // shows no such row or the row no such part.
    [[nodiscard]] bool clickScheduleRow(const std::string& rowID, VUI::ScheduleRowsView::Part part) const
    {
        QWidget* page = view().scheduleRoot();
        auto* list = page ? page->findChild<VUI::ScheduleRowsView*>(QStringLiteral("list")) : nullptr;
        const QModelIndex index = scheduleRow(rowID);
        if (list == nullptr || !index.isValid())
            return false;
        list->scrollTo(index);
        const QRect rect = list->partRect(rowID, part);
        if (rect.isEmpty())
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QApplication::processEvents();
        return true;
    }

    // How many events the month grid marks on a day it shows; none when the grid does not show it.
    [[nodiscard]] std::optional<std::int64_t> marksOn(const CalendarCore::CivilDate& day) const
    {
        for (const VUI::MonthCell& cell : window->monthView().cells())
            if (cell.year == day.year && cell.month == day.month && cell.day == day.day)
                return cell.eventCount;
        return std::nullopt;
    }

    // The day pane's agenda line of an event's occurrence starting on `day`, none when it has none.
    [[nodiscard]] QWidget* agendaLine(const QUuid& id, const CalendarCore::CivilDate& day) const
    {
        // Lines of a rebuilt agenda go on the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* pane = view().calendar().dayPane();
        const QString name = QStringLiteral("agenda-e-") + id.toString(QUuid::WithoutBraces).toUpper()
                             + QLatin1Char('-') + QString::fromStdString(day.description());
        return pane ? pane->findChild<QWidget*>(name) : nullptr;
    }

    // Cancels the open event editor and waits until it is gone.
    // Waits, within the one limit, until the writes given to the record stores have been published,
    // then lets the window take in what they changed.
    void waitForWrites() const
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !root().events().hasWorkUnderWay() && !root().reminders().hasWorkUnderWay(); },
            VeltraneTesting::answerLimitMs));
        QApplication::processEvents();
    }

    void cancelEventEditor() const
    {
        if (QDialog* sheet = view().eventEditorSheet())
            sheet->reject();
        EXPECT_TRUE(QTest::qWaitFor([this] { return view().eventEditorSheet() == nullptr; }, VeltraneTesting::answerLimitMs));
    }

    // A new reminder from the reminders page: its editor, null when none opened.
    [[nodiscard]] QDialog* newReminder() const
    {
        root().push(Veltrane::Push::page(Veltrane::Push::Page::reminders));
        QApplication::processEvents();
        root().newReminderDraft();
        EXPECT_TRUE(QTest::qWaitFor([this] { return view().reminderEditorSheet() != nullptr; }, VeltraneTesting::answerLimitMs));
        return view().reminderEditorSheet();
    }

    void selectDay(const char* link) const
    {
        window->openMessage(QString::fromLatin1(link));
        // The link is routed on a later turn of the loop; wait until the window shows its day.
        const std::string_view text(link);
        const auto day = CalendarCore::CivilDate::fromDescription(text.substr(text.size() - 10));
        ASSERT_TRUE(day);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->root().state().date == *day; }, VeltraneTesting::answerLimitMs)) << link;
        QApplication::processEvents();
    }
};

template <typename T>
T* scenarioChild(const QWidget* parent, const char* name)
{
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Picks the entry of a menu that reads `text`, as a user's choice does.
void scenarioChoose(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void scenarioType(QLineEdit* line, const QString& text)
{
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    // Key events exist for Latin letters only; other scripts come in as an input method's commit.
    if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(line, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(line, &commit);
    }
}

void scenarioClick(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// The open message box of the window named `name`, none when none is up.
inline QMessageBox* scenarioDialog(const QWidget& window, const char* name)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>(QString::fromLatin1(name)))
        if (box->isVisible())
            return box;
    return nullptr;
}

// New Event from the menu on the selected day, filled in the editor sheet and saved; the stored event.
inline std::optional<VUI::EventItem> scenarioNewEvent(ScenarioWindow& app, const QString& title,
                                               std::optional<VUI::EventItem::Recurrence> repeat,
                                               std::optional<std::int64_t> alertMinutes)
{
    const std::size_t before = app.root().events().events().size();
    app.window->menuItem(Veltrane::MenuCommands::Item::newEvent)->trigger();
    QApplication::processEvents();
    QDialog* sheet = app.view().eventEditorSheet();
    EXPECT_NE(sheet, nullptr);
    if (!sheet)
        return std::nullopt;
    EXPECT_EQ(sheet->objectName(), QStringLiteral("eventEditorSheet"));
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), title);
    const VUI::Language language = app.window->context().language();
    if (repeat)
        scenarioChoose(scenarioChild<QComboBox>(sheet, "repeat"),
                       QString::fromStdString(std::string(VUI::ScheduleCopy::repeatName(*repeat, language))));
    if (alertMinutes)
        scenarioChoose(scenarioChild<QComboBox>(sheet, "alert"),
                       QString::fromStdString(VUI::ScheduleCopy::alertText(*alertMinutes, language)));
    scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
    app.waitForWrites();
    EXPECT_EQ(app.view().eventEditorSheet(), nullptr) << "a stored event closes the sheet";
    const auto& events = app.root().events().events();
    if (events.size() != before + 1)
        return std::nullopt;
    return events.back();
}

inline std::string scenarioRowID(const QUuid& id, const CalendarCore::CivilDate& day)
{
    return "event:" + id.toString(QUuid::WithoutBraces).toUpper().toStdString() + "@" + day.description();
}

// From an event's page: Edit, a new title, Save, and the answer `scope` ("all", "thisOnly", ...) to which
// occurrences of a repeating event the change holds for.
inline void scenarioRetitleFromEventPage(ScenarioWindow& app, QWidget* page, const QString& title, const char* scope)
{
    scenarioClick(scenarioChild<QAbstractButton>(page, "editEvent"));
    QDialog* sheet = app.view().eventEditorSheet();
    ASSERT_NE(sheet, nullptr);
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), title);
    scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
    ASSERT_NE(app.view().editScopeQuestion(), nullptr);
    scenarioClick(scenarioChild<QPushButton>(app.view().editScopeQuestion(), scope));
    app.waitForWrites();
}

} // namespace
