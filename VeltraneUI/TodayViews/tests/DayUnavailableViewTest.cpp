#include "TodayViews/DayUnavailableView.h"

#include "Foundation/Appearance.h"
#include "Kit/PageContext.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using VeltraneUI::DayUnavailable;
using VeltraneUI::DayUnavailableView;
using VeltraneUI::Language;
using VeltraneUI::PageContext;
} // namespace

TEST(DayUnavailableViewTest, buttonsFitTheReason)
{
    struct ViewCase {
        std::string_view name;
        DayUnavailable::Reason reason;
        Language language;
        QStringList buttons;
    };
    const ViewCase cases[] = {
        {"DayUnavailable-outOfRange-zhHK", DayUnavailable::Reason::outOfRange, Language::zhHK, {"today"}},
        {"DayUnavailable-failed-en", DayUnavailable::Reason::failed, Language::en, {"retry", "report"}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(VeltraneUI::PresentationPolicy({.language = c.language}));
        context.setAppearanceChoice(VeltraneUI::Appearance::light);
        DayUnavailableView view(context, c.reason);
        view.resize(420, 420);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const DayUnavailable content = DayUnavailable::make(c.reason, c.language);
        EXPECT_EQ(view.findChild<QLabel*>("title")->text(), QString::fromStdString(content.title));
        EXPECT_EQ(view.findChild<QLabel*>("description")->text(), QString::fromStdString(content.description));
        QStringList names;
        for (const QPushButton* button : view.findChild<QWidget*>("actions")->findChildren<QPushButton*>())
            names << button->objectName();
        EXPECT_EQ(names, c.buttons);
        EXPECT_TRUE(view.findChild<QPushButton*>(c.buttons.front())->property("prominent").toBool());

        QSignalSpy today(&view, &DayUnavailableView::todayRequested);
        QSignalSpy retry(&view, &DayUnavailableView::retryRequested);
        QSignalSpy report(&view, &DayUnavailableView::reportRequested);
        for (const QString& name : c.buttons)
            QTest::mouseClick(view.findChild<QPushButton*>(name), Qt::LeftButton);
        EXPECT_EQ(today.count(), c.buttons.contains("today") ? 1 : 0);
        EXPECT_EQ(retry.count(), c.buttons.contains("retry") ? 1 : 0);
        EXPECT_EQ(report.count(), c.buttons.contains("report") ? 1 : 0);
        if (c.buttons.contains("report")) {
            EXPECT_FALSE(view.findChild<QPushButton*>("report")->property("prominent").toBool());
        }
        EXPECT_TRUE(view.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") +
                                               QString::fromUtf8(c.name.data(), c.name.size()) + QStringLiteral(".png")));
    }
}
