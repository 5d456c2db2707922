#include "SkyPages/AstroAlertsPage.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = CalendarCore::AstronomicalEvent::Kind;
using VeltraneUI::AstroAlertsPage;
using VeltraneUI::Language;
using VeltraneUI::NotificationPermissionState;
using VeltraneUI::AstroAlerts::Lead;
using VeltraneUI::AstroAlerts::Settings;

VeltraneUI::PresentationPolicy alertsPagePolicy(Language language)
{
    return VeltraneUI::PresentationPolicy(
        {.language = language,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))});
}

// The stored settings and how often they were written.
struct AlertsStoreProbe {
    Settings stored;
    int writes = 0;

    VeltraneUI::AstroAlertsBinding binding()
    {
        return {.get = [this] { return stored; }, .set = [this](const Settings& settings) {
                    stored = settings;
                    ++writes;
                }};
    }
};

QAbstractButton* alertsRow(const AstroAlertsPage& page, const QString& name)
{
    return page.findChild<QAbstractButton*>(name);
}

struct AlertsTapCase {
    const char* name;
    NotificationPermissionState permission;
    Settings before;
    Kind kind;
    bool on;
    int permissionRequests;
};

TEST(AstroAlertsPage, aTapAnywhereOnAnEventRowTogglesItsKindOnce)
{
    VeltraneUI::PageContext context(alertsPagePolicy(Language::en));
    const std::vector<AlertsTapCase> cases{
        {"first kind, never asked", NotificationPermissionState::notDetermined, {}, Kind::supermoon, true, 1},
        {"second kind, never asked", NotificationPermissionState::notDetermined, {{Kind::supermoon}}, Kind::newAndFullMoon, true, 0},
        {"first kind, denied", NotificationPermissionState::denied, {}, Kind::supermoon, true, 0},
        {"switched off", NotificationPermissionState::notDetermined, {{Kind::supermoon}}, Kind::supermoon, false, 0},
    };
    for (const AlertsTapCase& row : cases) {
        SCOPED_TRACE(row.name);
        AlertsStoreProbe probe{row.before};
        int requests = 0;
        AstroAlertsPage page(context, probe.binding(), {2026, 3, 1}, row.permission,
                             {.onOpenSystemSettings = {}, .onRequestPermission = [&] { ++requests; }});
        page.resize(480, 900);
        page.show();
        const QString name = QStringLiteral("kind-") + QString::fromUtf8(CalendarCore::rawValue(row.kind).data());
        auto* toggle = alertsRow(page, name)->findChild<QCheckBox*>("switch");
        // A click on the switch lands on the row's button.
        QTest::mouseClick(alertsRow(page, name), Qt::LeftButton, {}, toggle->mapTo(alertsRow(page, name), toggle->rect().center()));
        EXPECT_EQ(probe.writes, 1);
        EXPECT_EQ(probe.stored.kinds.contains(row.kind), row.on);
        EXPECT_EQ(probe.stored.lead, row.before.lead);
        EXPECT_EQ(requests, row.permissionRequests);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alertsRow(page, name)->findChild<QCheckBox*>("switch")->isChecked(), row.on);
        EXPECT_EQ(alertsRow(page, name)->findChild<QLabel*>("stateWord")->text(), row.on ? QStringLiteral("On") : QStringLiteral("Off"));
        EXPECT_EQ(page.findChild<QWidget*>("permissionNotice") != nullptr, row.permission == NotificationPermissionState::denied);
    }
}

TEST(AstroAlertsPage, choosesOneLeadAndShowsTheRollingNoteWhenMoreAreDue)
{
    VeltraneUI::PageContext context(alertsPagePolicy(Language::en));
    AlertsStoreProbe probe;
    int requests = 0;
    AstroAlertsPage page(context, probe.binding(), {2026, 1, 5}, NotificationPermissionState::notDetermined,
                         {.onOpenSystemSettings = {}, .onRequestPermission = [&] { ++requests; }});
    page.show();
    EXPECT_EQ(alertsRow(page, "lead-1")->findChild<QWidget*>("checkmark") != nullptr, true);
    EXPECT_EQ(page.findChild<QWidget*>("rollingNote"), nullptr);
    EXPECT_NE(page.findChild<QWidget*>("localNotificationNote"), nullptr);
    QTest::mouseClick(alertsRow(page, "lead-7"), Qt::LeftButton);
    QTest::mouseClick(alertsRow(page, "lead-7"), Qt::LeftButton);
    EXPECT_EQ(probe.writes, 2);
    EXPECT_EQ(probe.stored.lead, Lead::sevenDays);
    EXPECT_EQ(requests, 0);
    probe.stored.kinds = {Kind::solsticesAndEquinoxes, Kind::supermoon, Kind::newAndFullMoon};
    page.setToday({2026, 1, 5});
    EXPECT_NE(page.findChild<QWidget*>("rollingNote"), nullptr);
    EXPECT_EQ(alertsRow(page, "lead-7")->findChild<QWidget*>("checkmark") != nullptr, true);
    // Stored notes are shown as one paragraph.
    EXPECT_FALSE(page.findChild<QLabel*>("leadNote")->text().contains(QLatin1Char('\n')));
}

struct AlertsTextCase {
    Language language;
    const char* on;
    const char* sameDay;
    const char* openSettings;
};

TEST(AstroAlertsPage, simplifiedChineseDiffersOnlyWhereItsWordsDo)
{
    const std::vector<AlertsTextCase> cases{
        {Language::zhHant, "開", "當天", "前往系統設定"},
        {Language::zhHK, "開", "當天", "前往系統設定"},
        {Language::zhHans, "开", "当天", "前往系统设置"},
    };
    for (const AlertsTextCase& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.language));
        EXPECT_EQ(AstroAlertsPage::stateWord(true, row.language), row.on);
        EXPECT_EQ(AstroAlertsPage::leadLabel(Lead::sameDay, row.language), row.sameDay);
        EXPECT_EQ(AstroAlertsPage::openSettingsText(row.language), row.openSettings);
        EXPECT_EQ(AstroAlertsPage::titleText(row.language), "天文事件提醒");
        EXPECT_EQ(AstroAlertsPage::leadLabel(Lead::threeDays, row.language), "3 天前");
    }
}

} // namespace
