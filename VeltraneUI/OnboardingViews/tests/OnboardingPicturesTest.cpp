#include "OnboardingViews/IntroTourSheet.h"
#include "OnboardingViews/OnboardingSheet.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using VeltraneUI::Appearance;
using VeltraneUI::Language;
using VeltraneUI::OnboardingModel::Step;

struct PictureCase {
    Language language;
    const char* tag;
};

constexpr PictureCase pictureCases[] = {{Language::zhHant, "zh-Hant"}, {Language::ja, "ja"}, {Language::en, "en"}};

std::unique_ptr<VeltraneUI::PageContext> contextFor(Language language, VeltraneUI::RegionCode code, Appearance appearance)
{
    auto context = std::make_unique<VeltraneUI::PageContext>(
        VeltraneUI::PresentationPolicy({.language = language, .productRegion = VeltraneUI::region(code)}));
    context->setAppearanceChoice(appearance);
    return context;
}

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

QString pictureFolder()
{
    const QString folder = QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/onboarding");
    QDir().mkpath(folder);
    return folder;
}

void save(QWidget* widget, const QString& name)
{
    settle();
    EXPECT_TRUE(widget->grab().save(pictureFolder() + "/" + name + ".png")) << name.toStdString();
}

void click(QWidget* sheet, const char* name)
{
    auto* button = sheet->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
    settle();
}

// Every step of the onboarding and the tour, in three languages, light and dark, at the sheet's
// smallest size and at its ideal one.
TEST(OnboardingPictures, everyStepAndTheTour)
{
    for (const PictureCase& c : pictureCases)
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const QString suffix = QStringLiteral("-%1-%2").arg(c.tag, appearance == Appearance::dark ? "dark" : "light");
            SCOPED_TRACE(suffix.toStdString());
            const VeltraneUI::RegionCode code = c.language == Language::ja ? VeltraneUI::RegionCode::JP
                                                : c.language == Language::en ? VeltraneUI::RegionCode::GB
                                                                             : VeltraneUI::RegionCode::TW;
            auto context = contextFor(c.language, code, appearance);
            int finished = 0;
            VeltraneUI::OnboardingSheet sheet(*context,
                                              {.regionCode = code,
                                               .language = c.language,
                                               .regionSource = c.language == Language::en
                                                                   ? VeltraneUI::OnboardingModel::RegionSource::timeZone
                                                                   : VeltraneUI::OnboardingModel::RegionSource::deviceRegion,
                                               .languageIsSystemDerived = true,
                                               .onlineService = std::nullopt,
                                               .onRegion = {}, .onLanguage = {}, .onOnlineService = {},
                                               .onFinish = [&finished] { ++finished; }});
            sheet.show();
            save(&sheet, "value1" + suffix);
            sheet.resize(sheet.minimumSize());
            save(&sheet, "value1-small" + suffix);
            sheet.resize(720, 760);
            sheet.primaryButton()->click();
            settle();
            EXPECT_EQ(sheet.step(), Step::value(2));
            save(&sheet, "value2" + suffix);
            sheet.primaryButton()->click();
            settle();
            ASSERT_EQ(sheet.step(), Step::regionAndLanguage());
            save(&sheet, "region-language" + suffix);
            click(&sheet, "onboarding.region");
            ASSERT_EQ(sheet.picker(), VeltraneUI::OnboardingSheet::Picker::region);
            save(&sheet, "region-picker" + suffix);
            click(&sheet, "onboarding.back");
            click(&sheet, "onboarding.language");
            ASSERT_EQ(sheet.picker(), VeltraneUI::OnboardingSheet::Picker::language);
            save(&sheet, "language-picker" + suffix);
            click(&sheet, "onboarding.back");
            sheet.primaryButton()->click();
            settle();
            ASSERT_EQ(sheet.step(), Step::permissions());
            save(&sheet, "permissions" + suffix);
            sheet.resize(sheet.minimumSize());
            save(&sheet, "permissions-small" + suffix);
            sheet.primaryButton()->click();
            EXPECT_EQ(finished, 1);
            sheet.hide();

            QTemporaryDir folder;
            VeltraneUI::IntroTourSheet tour(*context, Platform::Defaults(std::filesystem::path(folder.path().toStdString()) / "d.json"),
                                            {}, [] {});
            tour.show();
            save(&tour, "tour" + suffix);
            EXPECT_NE(tour.findChild<QWidget*>("introTour.dots.2"), nullptr);
        }
}

// Escape and the close button leave the sheet up; Escape leaves a chooser for the step.
TEST(OnboardingSheet, ignoresEscapeAndCloseAndSwipesBackFromPermissions)
{
    auto context = contextFor(Language::en, VeltraneUI::RegionCode::US, Appearance::light);
    VeltraneUI::OnboardingSheet sheet(*context, {.regionCode = VeltraneUI::RegionCode::US, .language = Language::en,
                                                 .regionSource = std::nullopt, .languageIsSystemDerived = false,
                                                 .onlineService = std::nullopt, .onRegion = {}, .onLanguage = {},
                                                 .onOnlineService = {}, .onFinish = {}});
    sheet.show();
    settle();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.close());
    EXPECT_TRUE(sheet.isVisible());
    click(&sheet, "onboarding.skip");
    ASSERT_EQ(sheet.step(), Step::regionAndLanguage());
    EXPECT_EQ(sheet.findChild<QLabel*>("onboarding.region.note"), nullptr) << "a stored region carries no note";
    EXPECT_EQ(sheet.findChild<QLabel*>("onboarding.counter")->text(), QStringLiteral("1 / 2 · Region & language"));
    EXPECT_EQ(sheet.findChild<QPushButton*>("onboarding.back"), nullptr) << "no way back to the value pages";
    click(&sheet, "onboarding.language");
    QTest::keyClick(&sheet, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(sheet.picker().has_value());
    EXPECT_TRUE(sheet.isVisible());

    sheet.primaryButton()->click();
    settle();
    ASSERT_EQ(sheet.step(), Step::permissions());
    struct Drag {
        int distance;
        Step after;
    };
    for (const Drag drag : {Drag{60, Step::permissions()}, Drag{-120, Step::permissions()}, Drag{61, Step::regionAndLanguage()}}) {
        SCOPED_TRACE(drag.distance);
        const QPoint start(200, 300);
        QTest::mousePress(&sheet, Qt::LeftButton, {}, start);
        QTest::mouseRelease(&sheet, Qt::LeftButton, {}, start + QPoint(drag.distance, 0));
        settle();
        EXPECT_EQ(sheet.step(), drag.after);
    }
}

} // namespace

namespace {

// At the largest text in a sheet as low as the smallest window, every wrapping text of the setup step
// and both choosers has the height its width needs.
TEST(OnboardingSheet, choosersShowEveryTextWholeAtTheLargestText)
{
    auto context = contextFor(Language::en, VeltraneUI::RegionCode::US, Appearance::light);
    context->setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    VeltraneUI::OnboardingSheet sheet(*context, {.regionCode = VeltraneUI::RegionCode::US, .language = Language::en,
                                                 .regionSource = VeltraneUI::OnboardingModel::RegionSource::timeZone,
                                                 .languageIsSystemDerived = true, .onlineService = std::nullopt,
                                                 .onRegion = {}, .onLanguage = {}, .onOnlineService = {}, .onFinish = {}});
    sheet.show();
    sheet.resize(720, 600);
    click(&sheet, "onboarding.skip");
    ASSERT_EQ(sheet.step(), Step::regionAndLanguage());
    for (const char* chooser : {"", "onboarding.region", "onboarding.language"}) {
        SCOPED_TRACE(chooser);
        if (*chooser)
            click(&sheet, chooser);
        int wrapping = 0;
        for (const QLabel* label : sheet.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&sheet) || !label->wordWrap())
                continue;
            ++wrapping;
            EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1) << label->text().toStdString();
        }
        EXPECT_GE(wrapping, 5);
        if (*chooser)
            click(&sheet, "onboarding.back");
    }
}

} // namespace
