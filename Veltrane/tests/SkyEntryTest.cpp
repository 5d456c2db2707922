/*
 * Drives the sky section's entry point over a bare host window, with real city and settings stores
 * in a temporary folder. Each test opens a page through the entry, clicks its buttons by object
 * name, and then checks both sides: what the stores or the defaults hold and what the page shows.
 * Date and zone are fixed, so offsets do not depend on the machine. Closed sheets and removed rows
 * go through deferred deletion, which the rig's click helper carries out before a test looks
 * again.
 */
#include "RootView/SkyEntry.h"

#include "Stores/CityStore.h"
#include "Stores/SettingsStore.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::Language;

// The stores in a folder of their own, the window's page context in the Taipei zone, and the sky
// entry over a host window, on a winter day.
struct SkyEntryRig {
    // The order of the members matters: each is built from those above it, and entry comes last,
    // so it is destroyed before the stores, the context and the host it was given.
    QTemporaryDir folder;
    Platform::Defaults defaults{std::filesystem::path(folder.filePath("defaults.json").toStdString())};
    Veltrane::CityStore cities{false, std::filesystem::path(folder.path().toStdString()), defaults};
    Veltrane::SettingsStore settings{defaults, {.regionCode = "TW", .timeZoneID = "Asia/Taipei", .preferredLanguages = {"en"}}};
    VeltraneUI::PageContext context{VeltraneUI::PresentationPolicy(
        {.language = Language::en,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))})};
    QWidget host;
    // The day decides the offset: on 15 January London is at UTC+0 and Taipei at UTC+8, eight
    // hours apart. On a summer day it would be seven.
    Veltrane::SkyEntry entry{context, {cities, settings, nullptr, [] { return VeltraneUI::CivilDate{2026, 1, 15}; }}, &host};

    SkyEntryRig() { host.show(); }

    // Clicks the middle of the widget and then runs the deferred deletions, so a sheet or row
    // closed by the click is gone when the test searches again.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The keys in the store's own order, unsorted, so a comparison also checks order and duplicates.
std::vector<std::string> skyEntryKeys(const Veltrane::CityStore& store)
{
    std::vector<std::string> keys;
    for (const auto& city : store.cities())
        keys.push_back(city.key);
    return keys;
}

TEST(SkyEntry, addsLondonFromThePickerAndShowsItsLocalTime)
{
    SkyEntryRig rig;
    VeltraneUI::SunTimesPage* page = rig.entry.showSunTimes();
    SkyEntryRig::click(page->findChild<QToolButton*>("addCityToolbar"));
    VeltraneUI::CityPickerSheet* picker = rig.entry.cityPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(picker->row("taipei")->isEnabled());   // the primary city, shown above
    SkyEntryRig::click(picker->row("london"));

    EXPECT_EQ(skyEntryKeys(rig.cities), std::vector<std::string>{"london"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.entry.cityPicker(), nullptr);
    const auto* row = page->findChild<QWidget*>("city-london");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild<QLabel*>("cityName")->text(), QStringLiteral("London"));
    // The sign is the typographic minus and not a hyphen, so the text has to match to the
    // character.
    EXPECT_EQ(row->findChild<QLabel*>("offset")->text(), QStringLiteral("Local time −8 h"));
}

TEST(SkyEntry, atNineCitiesEveryPickerRowIsDisabled)
{
    SkyEntryRig rig;
    // Fills the store up to the limit and stops adding there. Taipei is skipped because it is the
    // primary city in this rig and not an added one.
    for (const auto& city : VeltraneUI::CityLibrary::all())
        if (rig.cities.cities().size() < VeltraneUI::addedCityLimit && city.key != "taipei")
            ASSERT_TRUE(rig.cities.add(city));
    VeltraneUI::SunTimesPage* page = rig.entry.showSunTimes();
    SkyEntryRig::click(page->findChild<QToolButton*>("addCityToolbar"));
    VeltraneUI::CityPickerSheet* picker = rig.entry.cityPicker();
    ASSERT_NE(picker, nullptr);
    for (const auto& city : picker->cities()) {
        SCOPED_TRACE(city.key);
        EXPECT_FALSE(picker->row(city.key)->isEnabled());
        EXPECT_TRUE(picker->note(city.key).has_value());
    }
    EXPECT_NE(picker->findChild<QLabel*>("limitMessage"), nullptr);
    // Qt delivers no mouse click to a disabled widget, so the number of cities must stay at the
    // limit.
    SkyEntryRig::click(picker->row("london"));
    EXPECT_EQ(rig.cities.cities().size(), VeltraneUI::addedCityLimit);
}

TEST(SkyEntry, removesACityFromItsRow)
{
    SkyEntryRig rig;
    ASSERT_TRUE(rig.cities.add(*VeltraneUI::CityLibrary::city("london")));
    ASSERT_TRUE(rig.cities.add(*VeltraneUI::CityLibrary::city("paris")));
    VeltraneUI::SunTimesPage* page = rig.entry.showSunTimes();
    SkyEntryRig::click(page->findChild<QToolButton*>("remove-london"));
    EXPECT_EQ(skyEntryKeys(rig.cities), std::vector<std::string>{"paris"});
    EXPECT_EQ(page->findChild<QWidget*>("city-london"), nullptr);
    EXPECT_NE(page->findChild<QWidget*>("city-paris"), nullptr);
}

// One tap and what the defaults must hold after it. The cases build on each other, so their order
// is part of the test.
struct SkyToggleCase {
    const char* name;
    const char* row;
    nlohmann::json kinds;
    std::int64_t lead;
};

TEST(SkyEntry, aSkyAlertTapWritesBothKeysAndRePlansOnce)
{
    SkyEntryRig rig;
    VeltraneUI::AstroAlertsPage* page = rig.entry.showAstroAlerts();
    QSignalSpy replans(&rig.entry, &Veltrane::SkyEntry::astroAlertsReplanRequested);
    // Both keys are expected after each tap, also the one not touched: the first tap writes lead
    // 1, and switching supermoon off keeps lead 7. The kinds are not in the order of the taps:
    // newAndFullMoon comes second and is stored first.
    const std::vector<SkyToggleCase> cases{
        {"switch on", "kind-supermoon", nlohmann::json::array({"supermoon"}), 1},
        {"second kind", "kind-newAndFullMoon", nlohmann::json::array({"newAndFullMoon", "supermoon"}), 1},
        {"lead", "lead-7", nlohmann::json::array({"newAndFullMoon", "supermoon"}), 7},
        {"switch off", "kind-supermoon", nlohmann::json::array({"newAndFullMoon"}), 7},
    };
    int expected = 0;
    for (const SkyToggleCase& row : cases) {
        SCOPED_TRACE(row.name);
        SkyEntryRig::click(page->findChild<QAbstractButton*>(row.row));
        // The count rises by exactly one for each tap, though two keys are written.
        EXPECT_EQ(replans.count(), ++expected);
        EXPECT_EQ(rig.defaults.array(Veltrane::SettingsStore::astroAlertKindsKey), row.kinds);
        EXPECT_EQ(rig.defaults.integer(Veltrane::SettingsStore::astroAlertLeadKey), row.lead);
    }
    // The lead already chosen writes again and changes nothing, so nothing is planned anew.
    SkyEntryRig::click(page->findChild<QAbstractButton*>("lead-7"));
    EXPECT_EQ(replans.count(), expected);
}

} // namespace
