#include "SkyPages/MoonPhasePage.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::Language;
using VeltraneUI::MoonPhasePage;
using VeltraneUI::MoonPhaseModel::DayPhase;
using VeltraneUI::MoonPhaseModel::Shape;

struct MoonLineCase {
    const char* name;
    Language language;
    double age;
    double illumination;
    const char* line;
};

TEST(MoonPhasePage, writesAgeAndLitFractionRoundingHalvesAway)
{
    const std::vector<MoonLineCase> cases{
        {"en half", Language::en, 7.4, 0.5, "Age 7.4d · 50% lit"},
        {"en new", Language::en, 0.0, 0.0, "Age 0.0d · 0% lit"},
        {"an eighth", Language::en, 3.1, 0.125, "Age 3.1d · 13% lit"},
        {"three eighths", Language::en, 6.0, 0.375, "Age 6.0d · 38% lit"},
        {"almost dark", Language::en, 29.5, 0.004, "Age 29.5d · 0% lit"},
        {"full", Language::zhHK, 14.8, 1.0, "月齡 14.8 · 照明 100%"},
        {"zh-Hans", Language::zhHans, 7.4, 0.5, "月龄 7.4 · 照明 50%"},
        {"ja", Language::ja, 7.4, 0.5, "月齢 7.4 · 輝面比 50%"},
        {"ko", Language::ko, 7.4, 0.5, "월령 7.4 · 밝기 50%"},
    };
    for (const MoonLineCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MoonPhasePage::ageAndLitText(DayPhase{.date = {}, .age = row.age, .illumination = row.illumination}, row.language), row.line);
    }
}

struct MoonDayCase {
    Language language;
    const char* text;
};

TEST(MoonPhasePage, writesMonthAndDayInEachLanguage)
{
    const std::vector<MoonDayCase> cases{
        {Language::en, "03-03"}, {Language::zhHant, "3 月 3 日"}, {Language::zhHans, "3 月 3 日"},
        {Language::ja, "3月3日"}, {Language::ko, "3월 3일"},
    };
    for (const MoonDayCase& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(MoonPhasePage::monthDayText(3, 3, row.language), row.text);
    }
    EXPECT_EQ(VeltraneUI::MoonPhaseModel::shapeName(Shape::fullMoon, Language::zhHK), "望（滿月）");
    EXPECT_EQ(VeltraneUI::MoonPhaseModel::shapeName(Shape::fullMoon, Language::ko), "망(보름달)");
}

TEST(MoonPhasePage, listsTheComingDaysAndNextPhasesAndLeadsToTheAlerts)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy(
        {.language = Language::en,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))}));
    int alerts = 0;
    MoonPhasePage page(context, {.today = {2026, 3, 1}, .forecastDays = 14}, [&] { ++alerts; });
    page.show();
    EXPECT_NE(page.findChild<QWidget*>("day-2026-03-02"), nullptr);
    EXPECT_NE(page.findChild<QWidget*>("day-2026-03-15"), nullptr);
    EXPECT_EQ(page.findChild<QWidget*>("day-2026-03-16"), nullptr);
    EXPECT_EQ(page.findChildren<QWidget*>(QRegularExpression("^phase-")).size(), 4);
    auto* row = page.findChild<QAbstractButton*>("astronomyAlerts");
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    EXPECT_EQ(alerts, 1);

    page.setInputs({.today = {2100, 12, 31}, .forecastDays = 14});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.findChildren<QWidget*>(QRegularExpression("^day-")).isEmpty());
}

// The first section names its day "Today" only when it is today; another day by its date.
TEST(MoonPhasePage, namesAnotherDayByItsDate)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy(
        {.language = Language::en,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))}));
    MoonPhasePage page(context, {.today = {2026, 3, 7}, .forecastDays = 14}, {});
    const auto firstHeading = [&page] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QLabel*> headings = page.findChildren<QLabel*>("sectionTitle");
        return headings.isEmpty() ? QString() : headings.front()->text();
    };
    EXPECT_EQ(firstHeading(), QStringLiteral("Today"));
    page.setInputs({.today = {2026, 3, 7}, .forecastDays = 14, .isToday = false});
    EXPECT_EQ(firstHeading(), QStringLiteral("03-07"));
}

} // namespace
