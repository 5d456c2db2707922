// The smallest window at the largest text, walked as a new user would: what the month grid and the
// day pane hold stays on screen whole, and the event editor's date pop-up reads like the grid.
#include "support/ScenarioWindow.h"

#include "CalendarGridViews/DayCellView.h"
#include "TodayViews/DayHeaderView.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace VUI = VeltraneUI;

void smallScreenSettle()
{
    for (int turn = 0; turn < 3; ++turn) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Hong Kong's days off around the new year keep their lunar day beside "Off" in the smallest window,
// as they do in a large one.
TEST(SmallScreenScenario, daysOffKeepTheirLunarDayAtTheLargestText)
{
    for (const QSize size : {QSize(860, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ScenarioWindow app({.language = "en-US", .region = "HK", .today = CalendarCore::CivilDate{2026, 12, 25},
                            .textSize = VUI::AppPreferences::TextSize::extraLarge});
        app.window->resize(size);
        smallScreenSettle();
        ASSERT_EQ(app.window->size(), size);
        auto* month = app.window->findChild<VUI::MonthView*>(QStringLiteral("monthView"));
        ASSERT_NE(month, nullptr);
        int daysOff = 0;
        for (std::size_t i = 0; i < month->cells().size(); ++i) {
            const VUI::MonthCell& cell = month->cells()[i];
            if (!cell.badge || !cell.secondary)
                continue;
            ++daysOff;
            SCOPED_TRACE(cell.id());
            const VUI::DayCellView* view = month->cellView(i);
            const VUI::DayCellView::DrawnParts parts = view->drawnParts();
            const QRectF inside(view->rect());
            EXPECT_EQ(parts.subLine.shown.toStdString(), *cell.secondary);
            EXPECT_EQ(parts.badge.shown.toStdString(), *cell.badge);
            EXPECT_TRUE(inside.contains(parts.subLine.box));
            EXPECT_TRUE(inside.contains(parts.badge.box));
            EXPECT_FALSE(parts.subLine.box.intersects(parts.badge.box));
        }
        EXPECT_EQ(daysOff, 3) << "25 and 26 December and 1 January";
    }
}

// The day pane's step buttons keep their words on one line in both Chinese scripts.
TEST(SmallScreenScenario, theDayStepsStayOnOneLineAtTheLargestText)
{
    for (const char* language : {"zh-Hans-CN", "zh-Hant-TW"}) {
        SCOPED_TRACE(language);
        ScenarioWindow app({.language = language, .region = "CN", .today = CalendarCore::CivilDate{2026, 12, 25},
                            .textSize = VUI::AppPreferences::TextSize::extraLarge});
        app.window->resize(860, 600);
        smallScreenSettle();
        auto* header = app.window->findChild<VUI::DayHeaderView*>();
        ASSERT_NE(header, nullptr);
        int buttons = 0;
        for (const char* name : {"previous", "today", "next"}) {
            const auto* button = header->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            const auto* label = button->findChild<QLabel*>(QStringLiteral("label"));
            ASSERT_NE(label, nullptr) << name;
            ++buttons;
            EXPECT_EQ(label->heightForWidth(label->width()), label->sizeHint().height())
                << name << " wraps: " << label->text().toStdString() << " in " << label->width() << " px";
            EXPECT_LE(label->sizeHint().height(), 2 * label->fontMetrics().lineSpacing() - 1) << name;
        }
        EXPECT_EQ(buttons, 3);
    }
}

// The new event's and the new reminder's date pop-ups start their weeks where the month grid does and
// draw their weekend days in the grid's colour, in both looks.
TEST(SmallScreenScenario, theEditorsDatePopUpsReadLikeTheMonthGrid)
{
    using Mode = VUI::AppPreferences::AppearanceMode;
    for (const Mode mode : {Mode::light, Mode::dark}) {
        SCOPED_TRACE(std::string(VUI::rawValue(mode)));
        ScenarioWindow app({.language = "en-US", .region = "HK", .today = CalendarCore::CivilDate{2026, 12, 25},
                            .appearance = mode});
        auto* month = app.window->findChild<VUI::MonthView*>(QStringLiteral("monthView"));
        ASSERT_NE(month, nullptr);
        const VUI::MonthCell& first = month->cells().front();
        const QDate gridStart(static_cast<int>(first.year), static_cast<int>(first.month), static_cast<int>(first.day));
        const QColor gridNumbers = month->cellView(0)->palette().color(QPalette::WindowText);

        app.openSection(RootTab::schedule);
        auto* plus = scenarioChild<QAbstractButton>(app.view().scheduleRoot(), "newEvent");
        ASSERT_NE(plus, nullptr);
        QTest::mouseClick(plus, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().eventEditorSheet() != nullptr; }, VeltraneTesting::answerLimitMs));
        const auto expectGridLook = [&](QDialog* sheet, const char* name) {
            SCOPED_TRACE(name);
            auto* picker = scenarioChild<QDateEdit>(sheet, name);
            ASSERT_NE(picker, nullptr);
            QCalendarWidget* calendar = picker->calendarWidget();
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(calendar->firstDayOfWeek(), static_cast<Qt::DayOfWeek>(gridStart.dayOfWeek()));
            for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
                EXPECT_EQ(calendar->weekdayTextFormat(day).foreground().color(), gridNumbers) << day;
        };
        expectGridLook(app.view().eventEditorSheet(), "startDate");
        app.cancelEventEditor();
        QDialog* reminder = app.newReminder();
        ASSERT_NE(reminder, nullptr);
        expectGridLook(reminder, "date");
    }
}

} // namespace
