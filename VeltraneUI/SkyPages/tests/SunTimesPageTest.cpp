#include "SkyPages/SunTimesPage.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::City;
using VeltraneUI::Language;
using VeltraneUI::SunTimesPage;
using VeltraneUI::SunTimesPageInputs;
using VeltraneUI::LocationAccess::PrimarySource;
using VeltraneUI::LocationAccess::State;

VeltraneUI::PresentationPolicy sunPagePolicy(Language language, const char* zone)
{
    return VeltraneUI::PresentationPolicy(
        {.language = language, .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named(zone))});
}

City sunPageCity(const char* key)
{
    return *VeltraneUI::CityLibrary::city(key);
}

QString offsetOf(const SunTimesPage& page, const char* key)
{
    const auto* row = page.findChild<QWidget*>(QStringLiteral("city-") + QString::fromLatin1(key));
    if (row == nullptr)
        return QStringLiteral("<no row>");
    const auto* offset = row->findChild<QLabel*>("offset");
    return offset == nullptr ? QString() : offset->text();
}

struct SunOffsetCase {
    const char* name;
    const char* zone;
    VeltraneUI::CivilDate date;
    std::optional<std::int64_t> viewerOverride;
    QString london;   // empty: no difference text
};

TEST(SunTimesPage, tellsEachCitysLocalTimeFromTheViewersZone)
{
    const std::vector<SunOffsetCase> cases{
        {"Taipei viewer in winter", "Asia/Taipei", {2026, 1, 15}, std::nullopt, QStringLiteral("Local time −8 h")},
        {"Taipei viewer in summer", "Asia/Taipei", {2026, 7, 15}, std::nullopt, QStringLiteral("Local time −7 h")},
        {"London viewer", "Europe/London", {2026, 1, 15}, std::nullopt, QString()},
        {"override wins over the zone", "Asia/Taipei", {2026, 1, 15}, 330, QStringLiteral("Local time −5 h 30 min")},
    };
    for (const SunOffsetCase& row : cases) {
        SCOPED_TRACE(row.name);
        VeltraneUI::PageContext context(sunPagePolicy(Language::en, row.zone));
        SunTimesPage page(context,
                          {.date = row.date, .primaryCity = sunPageCity("taipei"), .savedCities = {sunPageCity("london")},
                           .viewerOffsetMinutes = row.viewerOverride},
                          {});
        EXPECT_EQ(offsetOf(page, "london"), row.london);
    }
}

TEST(SunTimesPage, removesTheRowsItShows)
{
    VeltraneUI::PageContext context(sunPagePolicy(Language::en, "Asia/Taipei"));
    std::vector<std::string> removed;
    SunTimesPageInputs inputs{.date = {2026, 1, 15}, .primaryCity = sunPageCity("taipei")};
    for (const auto& city : VeltraneUI::CityLibrary::all())
        if (inputs.savedCities.size() < 11 && city.key != "taipei")
            inputs.savedCities.push_back(city);
    SunTimesPage page(context, inputs, {.onRemoveCity = [&](const std::string& key) { removed.push_back(key); }});
    page.show();
    EXPECT_EQ(page.addedTimes().size(), 9U);
    QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("remove-") + QString::fromStdString(inputs.savedCities[1].key)),
                      Qt::LeftButton);
    ASSERT_EQ(removed, std::vector<std::string>{inputs.savedCities[1].key});
    removed.clear();
    page.removeCities({2, 0, 40});
    EXPECT_EQ(removed, (std::vector<std::string>{inputs.savedCities[0].key, inputs.savedCities[2].key}));
    // The page changes only when handed new inputs.
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("city-") + QString::fromStdString(inputs.savedCities[1].key)), nullptr);
    const QString gone = QStringLiteral("city-") + QString::fromStdString(inputs.savedCities[1].key);
    inputs.savedCities.erase(inputs.savedCities.begin() + 1);
    page.setInputs(inputs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChild<QWidget*>(gone), nullptr);
    EXPECT_EQ(page.addedTimes().size(), 9U);
}

struct SunControlsCase {
    const char* name;
    State state;
    PrimarySource source;
    bool fixFailed;
    bool hasCoordinate;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

TEST(SunTimesPage, showsTheLocationControlsOfTheState)
{
    VeltraneUI::PageContext context(sunPagePolicy(Language::en, "Asia/Taipei"));
    const std::vector<SunControlsCase> cases{
        {"not determined", State::notDetermined, PrimarySource::pickedCity, false, false, {"useCurrentLocation", "pickCity", "noCitiesNote", "addCity"}, {"deniedNote", "fixFailedNote"}},
        {"authorized, located", State::authorized, PrimarySource::currentLocation, true, true, {"pickCity"}, {"useCurrentLocation", "fixFailedNote", "rowTitle"}},
        {"authorized, no fix", State::authorized, PrimarySource::currentLocation, false, false, {"rowTitle"}, {"useCurrentLocation"}},
        {"denied", State::denied, PrimarySource::pickedCity, true, false, {"deniedNote", "openSystemSettings", "fixFailedNote"}, {"useCurrentLocation"}},
        {"restricted", State::restricted, PrimarySource::currentLocation, false, false, {"restrictedNote", "openSystemSettings"}, {"deniedNote"}},
    };
    for (const SunControlsCase& row : cases) {
        SCOPED_TRACE(row.name);
        SunTimesPageInputs inputs{.date = {2026, 1, 15}, .primaryCity = sunPageCity("taipei"), .primarySource = row.source,
                                  .locationState = row.state, .locationFixFailed = row.fixFailed};
        if (row.hasCoordinate)
            inputs.liveCoordinate = VeltraneUI::LiveCoordinate{24.15, 120.67, "Asia/Taipei"};
        SunTimesPage page(context, inputs, {});
        for (const char* name : row.shown)
            EXPECT_NE(page.findChild<QWidget*>(name), nullptr) << name;
        for (const char* name : row.hidden)
            EXPECT_EQ(page.findChild<QWidget*>(name), nullptr) << name;
        if (row.hasCoordinate) {
            EXPECT_EQ(page.findChild<QLabel*>("cityName")->text(), QStringLiteral("Current location"));
        }
    }
}

TEST(SunTimesPage, explainsPolarDaysAndJoinsTheDaylightLineWithAnIdeographicSpace)
{
    VeltraneUI::PageContext context(sunPagePolicy(Language::en, "Asia/Taipei"));
    int alerts = 0;
    const City tromso{"tromso", 69.65, 18.96, "Europe/Oslo"};
    SunTimesPage page(context, {.date = {2026, 6, 21}, .primaryCity = sunPageCity("taipei"), .savedCities = {tromso},
                                .clockStyle = VeltraneUI::AppPreferences::ClockStyle::twentyFour},
                      {.onAstronomyAlerts = [&] { ++alerts; }});
    page.show();
    EXPECT_NE(page.findChild<QWidget*>("polarNote"), nullptr);
    EXPECT_EQ(page.findChild<QWidget*>("city-tromso")->findChild<QLabel*>("polarState")->text(), QStringLiteral("Sun never sets"));
    const QString daylight = page.findChild<QWidget*>("city-taipei")->findChild<QLabel*>("daylight")->text();
    EXPECT_TRUE(daylight.startsWith(QStringLiteral("Daylight "))) << daylight.toStdString();
    EXPECT_TRUE(daylight.contains(QStringLiteral("\u3000Solar noon "))) << daylight.toStdString();
    auto* row = page.findChild<QAbstractButton*>("astronomyAlerts");
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    EXPECT_EQ(alerts, 1);
}

} // namespace

namespace {

TEST(SunTimesPage, showsANameFromOutsideAsPlainText)
{
    VeltraneUI::PageContext context(sunPagePolicy(Language::en, "Asia/Taipei"));
    const City strange{"<b>Nowhere</b>", 10, 10, "Etc/UTC"};
    SunTimesPage page(context, {.date = {2026, 1, 15}, .primaryCity = sunPageCity("taipei"), .savedCities = {strange}}, {});
    const auto* row = page.findChild<QWidget*>(QStringLiteral("city-<b>Nowhere</b>"));
    ASSERT_NE(row, nullptr);
    const auto* name = row->findChild<QLabel*>("cityName");
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->text(), QStringLiteral("<b>Nowhere</b>"));
}

} // namespace

namespace {

// The text size of one of the page's controls at a text size.
int sunControlPixels(VeltraneUI::AppPreferences::TextSize size, const char* name)
{
    VeltraneUI::PageContext context(sunPagePolicy(Language::en, "Asia/Taipei"));
    context.setTextSize(size);
    SunTimesPage page(context,
                      {.date = {2026, 1, 15}, .primaryCity = sunPageCity("taipei"), .primarySource = PrimarySource::pickedCity,
                       .locationState = State::denied},
                      {});
    const auto* control = page.findChild<QAbstractButton*>(name);
    return control == nullptr ? 0 : QFontInfo(control->font()).pixelSize();
}

} // namespace

// "Open Settings", "Pick a city" and "Add city" are text like the rest of the page: larger at the
// largest text size.
TEST(SunTimesPage, actionsFollowTheTextSize)
{
    using TextSize = VeltraneUI::AppPreferences::TextSize;
    for (const char* name : {"openSystemSettings", "pickCity", "addCity"}) {
        SCOPED_TRACE(name);
        const int standard = sunControlPixels(TextSize::standard, name);
        EXPECT_GT(standard, 0);
        EXPECT_GT(sunControlPixels(TextSize::extraLarge, name), standard);
    }
}
