// Every control the window offers does something: each button of each section's first screen, and each
// menu command, is pressed in a window of its own, and something must follow — the shared state, the
// stores, a sheet, notice or menu, the clipboard, or the screen itself.
#include "support/ScenarioWindow.h"

#include "Stores/CityStore.h"
#include "Stores/SettingsStore.h"

#include <QAction>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <set>

namespace {

using Veltrane::RootTab;

// What a press can change, read before and after it.
struct ControlsSnapshot {
    Veltrane::RootState state;
    std::size_t events = 0;
    std::size_t reminders = 0;
    std::string primaryCity;
    bool usesCurrentLocation = false;
    bool expandsAdvanced = false;
    std::set<const QWidget*> windows;   // visible top-level widgets: sheets, notices, menus
    QString clipboard;
    int shownWidgets = 0;               // visible widgets inside the window: a drawer or list opened
    bool windowVisible = true;

    static ControlsSnapshot of(const ScenarioWindow& app)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlsSnapshot shot{.state = app.root().state(),
                              .events = app.root().events().events().size(),
                              .reminders = app.root().reminders().rules().size(),
                              .primaryCity = app.root().cities().primaryCityKey(),
                              .usesCurrentLocation = app.root().cities().usesCurrentLocation(),
                              .expandsAdvanced = app.root().settings().prefs().expandAdvancedDrawer,
                              .clipboard = QApplication::clipboard()->text(),
                              .windowVisible = app.window->isVisible()};
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                shot.windows.insert(top);
        for (const QWidget* child : app.window->findChildren<QWidget*>())
            shot.shownWidgets += child->isVisible() ? 1 : 0;
        return shot;
    }

    [[nodiscard]] bool differsFrom(const ControlsSnapshot& other) const
    {
        return !(state == other.state) || events != other.events || reminders != other.reminders
               || primaryCity != other.primaryCity || usesCurrentLocation != other.usesCurrentLocation
               || expandsAdvanced != other.expandsAdvanced || windows != other.windows || clipboard != other.clipboard
               || shownWidgets != other.shownWidgets || windowVisible != other.windowVisible;
    }
};

// The window at a section's first screen, with a weekly event and a reminder to act on.
std::unique_ptr<ScenarioWindow> controlsWindow(RootTab tab)
{
    auto app = std::make_unique<ScenarioWindow>();
    const VeltraneUI::CivilDate today = app->root().todayCivilDate();
    VeltraneUI::EventItem event = Veltrane::RootController::newEventDraft(today, 10 * 60);
    event.id = QUuid::fromString(QStringLiteral("{6f1d3c1e-6a53-4c1f-9d0e-1b2c3d4e5f60}"));
    event.title = "Choir";
    event.recurrence = VeltraneUI::EventItem::Recurrence::weekly;
    EXPECT_TRUE(app->root().events().save(event, app->root().now()));
    app->openSection(tab);
    // A week on, where the weekly event falls again: Today then has a day to come back from.
    app->root().shiftSelectedDay(7);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return app;
}

// The buttons a user can press now, in a fixed order, each named by its chain of object names.
std::vector<std::pair<QString, QAbstractButton*>> pressableButtons(const ScenarioWindow& app)
{
    std::vector<std::pair<QString, QAbstractButton*>> found;
    std::map<QString, int> seen;
    for (QAbstractButton* button : app.window->findChildren<QAbstractButton*>()) {
        // Shapes that only draw (they let clicks through) are no controls.
        if (!button->isVisible() || !button->isEnabled() || button->window() != app.window.get()
            || button->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        QString path;
        for (const QObject* at = button; at && at != app.window.get(); at = at->parent())
            path.prepend(QLatin1Char('/') + (at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                                        : at->objectName()));
        const int index = seen[path]++;
        found.emplace_back(path + QStringLiteral("#%1").arg(index), button);
    }
    return found;
}

// Where a user presses: a check box stretched across its row answers only on its box and label.
QPoint pressPoint(QAbstractButton& button)
{
    if (auto* box = qobject_cast<QCheckBox*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
    }
    return button.rect().center();
}

} // namespace

TEST(WindowControls, everyButtonOfEverySectionDoesSomething)
{
    for (const RootTab tab : {RootTab::calendar, RootTab::schedule, RootTab::pick, RootTab::more}) {
        std::vector<QString> names;
        {
            const auto first = controlsWindow(tab);
            for (const auto& [name, button] : pressableButtons(*first))
                names.push_back(name);
        }
        // Sections not built yet show only their notice.
        if (tab == RootTab::calendar || tab == RootTab::schedule)
            EXPECT_FALSE(names.empty());
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            const auto app = controlsWindow(tab);
            QAbstractButton* button = nullptr;
            for (const auto& [other, candidate] : pressableButtons(*app))
                if (other == name)
                    button = candidate;
            ASSERT_NE(button, nullptr) << "the same window has the same button";
            const ControlsSnapshot before = ControlsSnapshot::of(*app);
            const bool checked = button->isChecked();
            // A menu that the press opens may run its own loop: it is seen, then closed.
            bool menuShown = false;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&menuShown] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    menuShown = true;
                    popup->close();
                }
            });
            watcher.start(20);
            QTest::mouseClick(button, Qt::LeftButton, {}, pressPoint(*button));
            QApplication::processEvents();
            menuShown = menuShown || QApplication::activePopupWidget() != nullptr;
            watcher.stop();
            // Pressing the chosen one of a set of choices keeps it chosen.
            const bool toggled = button->isCheckable() && (button->isChecked() != checked || checked);
            EXPECT_TRUE(menuShown || toggled || ControlsSnapshot::of(*app).differsFrom(before)) << "the press did nothing";
            // Whatever it opened goes with the window.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != app->window.get() && !before.windows.contains(top))
                    top->close();
        }
    }
}

TEST(WindowControls, everyMenuCommandDoesSomething)
{
    std::vector<QString> names;
    {
        const auto first = controlsWindow(RootTab::calendar);
        for (QAction* menu : first->window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (!action->isSeparator() && action->isEnabled())
                    names.push_back(menu->menu()->objectName() + QLatin1Char('/') + action->text());
    }
    EXPECT_GE(names.size(), 6U);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto app = controlsWindow(RootTab::calendar);
        QAction* found = nullptr;
        for (QAction* menu : app->window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (menu->menu()->objectName() + QLatin1Char('/') + action->text() == name)
                    found = action;
        ASSERT_NE(found, nullptr);
        const ControlsSnapshot before = ControlsSnapshot::of(*app);
        found->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(ControlsSnapshot::of(*app).differsFrom(before)) << "the command did nothing";
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != app->window.get() && !before.windows.contains(top))
                top->close();
    }
}
