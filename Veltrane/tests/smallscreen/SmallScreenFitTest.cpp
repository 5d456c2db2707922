// The window and its sheets on a screen of 860 by 600: each opens inside the screen, and what the user
// needs of it (its buttons, the lowest rows of its form) can be reached there.
#include "tests/support/ScenarioWindow.h"

#include "OnlineTasks/OnlineTasks.h"

#include "Online/DeviceCredentialStore.h"
#include "OnlineViews/OnlineNoticeSheet.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string fitRect(const QRect& rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) + ","
           + std::to_string(rect.y());
}

QRect fitOnScreen(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The sheet with its frame lies inside the screen's free area; so does each named control once the
// user has scrolled to it, uncut by the form that holds it; and each form scrolled to its end shows
// its end on the screen.
void expectWithinReach(QWidget* sheet, const std::vector<const char*>& controls)
{
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // Rows tell the form of their heights one level per turn of the loop: the user scrolls a form that
    // has taken them all.
    for (int turn = 0; turn < 4; ++turn)
        QApplication::processEvents();
    const QRect free = sheet->screen()->availableGeometry();
    EXPECT_EQ(free, QRect(0, 0, 860, 600));
    EXPECT_TRUE(free.contains(sheet->frameGeometry())) << "the sheet: " << fitRect(sheet->frameGeometry());
    for (const char* name : controls) {
        auto* control = sheet->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        for (QWidget* up = control->parentWidget(); up != nullptr && up != sheet; up = up->parentWidget()) {
            auto* form = qobject_cast<QScrollArea*>(up);
            if (form == nullptr || form->widget() == nullptr)
                continue;
            // The whole control comes into view, not only a text field's caret.
            QScrollBar* bar = form->verticalScrollBar();
            const int top = control->mapTo(form->widget(), QPoint(0, 0)).y();
            const int bottom = top + control->height();
            if (bottom > bar->value() + form->viewport()->height())
                bar->setValue(bottom - form->viewport()->height());
            if (top < bar->value())
                bar->setValue(top);
        }
        QApplication::processEvents();
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_TRUE(free.contains(fitOnScreen(control))) << name << ": " << fitRect(fitOnScreen(control));
        EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect()) << name << " is cut";
    }
    for (QScrollArea* form : sheet->findChildren<QScrollArea*>()) {
        const auto inForm = [form, sheet] {
            for (QWidget* up = form->parentWidget(); up != nullptr && up != sheet; up = up->parentWidget())
                if (qobject_cast<QScrollArea*>(up) != nullptr)
                    return true;
            return false;
        };
        // A form inside a form comes into view as the outer one scrolls.
        if (!form->isVisibleTo(sheet) || form->widget() == nullptr || inForm())
            continue;
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QRect view = fitOnScreen(form->viewport());
        const QRect content = fitOnScreen(form->widget());
        EXPECT_TRUE(free.contains(view)) << form->objectName().toStdString() << ": " << fitRect(view);
        EXPECT_LE(content.bottom(), view.bottom()) << form->objectName().toStdString() << " does not scroll to its end";
    }
}

// The window opens as large as the screen holds and at least as the smallest window: here both are
// the whole screen.
TEST(SmallScreenFit, theWindowOpensInsideTheScreen)
{
    ScenarioWindow app;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.window.get()));
    const QRect free = app.window->screen()->availableGeometry();
    EXPECT_EQ(app.window->size(), Veltrane::MainWindow::smallestSize);
    EXPECT_TRUE(free.contains(app.window->frameGeometry())) << fitRect(app.window->frameGeometry());
}

// The event editor (Ctrl+N) and the reminder editor keep Cancel and Save on the screen, and their
// forms scroll down to the last row there.
TEST(SmallScreenFit, theEditorsOpenInsideTheScreen)
{
    ScenarioWindow app;
    QAction* newEvent = app.window->menuItem(Veltrane::MenuCommands::Item::newEvent);
    ASSERT_NE(newEvent, nullptr);
    EXPECT_EQ(newEvent->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    newEvent->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().eventEditorSheet() != nullptr; }, VeltraneTesting::answerLimitMs));
    {
        SCOPED_TRACE("event editor");
        expectWithinReach(app.view().eventEditorSheet(), {"cancel", "save", "notes"});
    }
    app.cancelEventEditor();
    SCOPED_TRACE("reminder editor");
    expectWithinReach(app.newReminder(), {"cancel", "save"});
}

// The question about the online service that follows a first start keeps both its answers within reach.
TEST(SmallScreenFit, theOnlineQuestionOpensInsideTheScreen)
{
    VUI::MemoryCredentialStore credentials;
    ScenarioSetup setup;
    setup.region = "CN";
    setup.online.credentials = &credentials;
    setup.online.presentsNotice = true;
    ScenarioWindow app(std::move(setup));
    VUI::OnlineNoticeSheet* notice = app.window->online().notice();
    ASSERT_NE(notice, nullptr);
    expectWithinReach(notice, {"noticeOn", "noticeOff"});
}

} // namespace
