#include "SkyPages/AstroAlertsPage.h"
#include "SkyPages/CityPickerSheet.h"
#include "SkyPages/MoonPhasePage.h"
#include "SkyPages/SunTimesPage.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::Language;

constexpr QSize picturePageSize{480, 1000};

struct PictureLook {
    Language language;
    VeltraneUI::Appearance appearance;
    const char* suffix;
};

const std::vector<PictureLook>& pictureLooks()
{
    static const std::vector<PictureLook> looks{
        {Language::zhHant, VeltraneUI::Appearance::light, "zhHant-light"},
        {Language::zhHant, VeltraneUI::Appearance::dark, "zhHant-dark"},
        {Language::en, VeltraneUI::Appearance::light, "en-light"},
        {Language::en, VeltraneUI::Appearance::dark, "en-dark"},
    };
    return looks;
}

std::unique_ptr<VeltraneUI::PageContext> pictureContext(const PictureLook& look)
{
    auto context = std::make_unique<VeltraneUI::PageContext>(VeltraneUI::PresentationPolicy(
        {.language = look.language,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))}));
    context->setAppearanceChoice(look.appearance);
    return context;
}

// Every label fits its text: nothing is cut at the trailing edge.
void expectNoClippedLabels(const QWidget& page)
{
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString() << ": "
                                                             << label->text().toStdString();
    }
}

void savePicture(QWidget& page, const std::string& name)
{
    page.resize(picturePageSize);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The whole list, not only what the window's height shows.
    for (auto* scroll : page.findChildren<QScrollArea*>())
        if (scroll->widget() != nullptr && scroll->widget()->sizeHint().height() > scroll->viewport()->height())
            page.resize(picturePageSize.width(), page.height() + scroll->widget()->sizeHint().height() - scroll->viewport()->height());
    QCoreApplication::processEvents();
    expectNoClippedLabels(page);
    EXPECT_TRUE(page.grab().save(QString::fromStdString(VELTRANE_TEST_OUTPUT_DIR "/" + name + ".png")));
}

TEST(SkyPagePictures, sunTimesPage)
{
    for (const PictureLook& look : pictureLooks()) {
        SCOPED_TRACE(look.suffix);
        auto context = pictureContext(look);
        VeltraneUI::SunTimesPage page(*context,
                                      {.date = {2026, 1, 15},
                                       .primaryCity = *VeltraneUI::CityLibrary::city("taipei"),
                                       .savedCities = {*VeltraneUI::CityLibrary::city("london"),
                                                       *VeltraneUI::CityLibrary::city("newyork"),
                                                       VeltraneUI::City{"longyearbyen", 78.22, 15.65, "Arctic/Longyearbyen"}},
                                       .locationState = VeltraneUI::LocationAccess::State::denied},
                                      {});
        savePicture(page, std::string("SunTimesPage-") + look.suffix);
        VeltraneUI::SunTimesPage empty(*context, {.date = {2026, 6, 21}, .primaryCity = *VeltraneUI::CityLibrary::city("tokyo"),
                                                  .locationFixFailed = true},
                                       {});
        savePicture(empty, std::string("SunTimesPage-empty-") + look.suffix);
    }
}

TEST(SkyPagePictures, cityPicker)
{
    for (const PictureLook& look : pictureLooks()) {
        SCOPED_TRACE(look.suffix);
        auto context = pictureContext(look);
        QWidget window;
        window.resize(700, 900);
        window.show();
        VeltraneUI::CityPickerSheet sheet(*context, {.mode = VeltraneUI::CityPickerMode::add, .takenKeys = {"london", "tokyo"},
                                                     .primaryCityKey = "taipei"},
                                          {}, &window);
        savePicture(sheet, std::string("CityPicker-") + look.suffix);
        std::set<std::string> nine;
        for (const auto& city : VeltraneUI::CityLibrary::all())
            if (nine.size() < VeltraneUI::addedCityLimit && city.key != "taipei")
                nine.insert(city.key);
        VeltraneUI::CityPickerSheet full(*context, {.mode = VeltraneUI::CityPickerMode::add, .takenKeys = nine,
                                                    .primaryCityKey = "taipei"},
                                         {}, &window);
        savePicture(full, std::string("CityPicker-limit-") + look.suffix);
    }
}

TEST(SkyPagePictures, astroAlertsPage)
{
    for (const PictureLook& look : pictureLooks()) {
        SCOPED_TRACE(look.suffix);
        auto context = pictureContext(look);
        VeltraneUI::AstroAlerts::Settings stored{
            .kinds = {CalendarCore::AstronomicalEvent::Kind::supermoon, CalendarCore::AstronomicalEvent::Kind::newAndFullMoon},
            .lead = VeltraneUI::AstroAlerts::Lead::threeDays};
        VeltraneUI::AstroAlertsPage page(*context, {.get = [&] { return stored; }, .set = [&](const auto& s) { stored = s; }},
                                         {2026, 1, 15}, VeltraneUI::NotificationPermissionState::denied, {});
        savePicture(page, std::string("AstroAlertsPage-") + look.suffix);
    }
}

VeltraneUI::CivilDate moonPictureDay(const VeltraneUI::CivilDate& from, std::int64_t days)
{
    return *VeltraneUI::CivilDate::shifted(from.year, from.month, from.day, days);
}

TEST(SkyPagePictures, moonPhasePageAtItsShapes)
{
    const auto zone = CalendarCore::SystemTimeZone::named("Asia/Taipei");
    using Phase = VeltraneUI::MoonPhaseModel::Phase;
    std::map<Phase, VeltraneUI::CivilDate> dates;
    for (const auto& next : VeltraneUI::MoonPhaseModel::nextPhases({2026, 1, 1}, *zone))
        dates.emplace(next.phase, next.date);
    ASSERT_EQ(dates.size(), 4U);
    struct MoonPicture {
        const char* name;
        VeltraneUI::CivilDate date;
    };
    const std::vector<MoonPicture> pictures{
        {"new", dates.at(Phase::newMoon)},
        {"firstQuarter", dates.at(Phase::firstQuarter)},
        {"full", dates.at(Phase::fullMoon)},
        {"crescent", moonPictureDay(dates.at(Phase::newMoon), 3)},
        {"waningCrescent", moonPictureDay(dates.at(Phase::lastQuarter), 4)},
    };
    for (const PictureLook& look : pictureLooks()) {
        auto context = pictureContext(look);
        for (const MoonPicture& picture : pictures) {
            SCOPED_TRACE(std::string(look.suffix) + " " + picture.name);
            VeltraneUI::MoonPhasePage page(*context, {.today = picture.date, .forecastDays = 14}, {});
            savePicture(page, std::string("MoonPhasePage-") + picture.name + "-" + look.suffix);
        }
    }
}

} // namespace
