#include "support/ScenarioWindow.h"

#include "RootView/OnboardingFlow.h"
#include "Stores/SettingsStore.h"

#include "Onboarding/IntroPosters.h"
#include "OnboardingViews/IntroTourSheet.h"
#include "OnboardingViews/IntroPosterView.h"
#include "OnboardingViews/OnboardingSheet.h"
#include "Kit/QtText.h"
#include "Settings/SettingsCopy.h"
#include "testing/TestWaits.h"

#include <QDir>
#include <QScrollArea>

#include <set>

namespace {

using VeltraneUI::OnboardingModel::Step;

VUI::OnboardingSheet* onboardingOf(const ScenarioWindow& app)
{
    return app.view().onboarding().sheet();
}

// Runs what a step left for the loop; the pages a step replaced go then.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The sheet takes the keyboard, as the window manager gives it to a new sheet.
void activate(VUI::OnboardingSheet* sheet)
{
    if (!sheet->isActiveWindow()) {
        sheet->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
    }
    settle();
}

// Enter on the sheet's focused button, as a keyboard user moves on.
void pressEnter(VUI::OnboardingSheet* sheet)
{
    activate(sheet);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(sheet->isAncestorOf(focused)) << "the focus stays on the sheet";
    QTest::keyClick(focused, Qt::Key_Return);
    settle();
}

// Tab until the named row has the focus, then Space on it.
void tabToAndPress(VUI::OnboardingSheet* sheet, const QString& name)
{
    activate(sheet);
    for (int presses = 0; presses < 40; ++presses) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->objectName() == name) {
            QTest::keyClick(focused, Qt::Key_Space);
            settle();
            return;
        }
        QTest::keyClick(focused ? focused : static_cast<QWidget*>(sheet), Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab never reached " << name.toStdString();
}

void savePicture(QWidget* widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/onboarding"));
    EXPECT_TRUE(widget->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/onboarding/") + name + ".png"));
}

const std::set<std::string> rokuyoJa{"先勝", "友引", "先負", "仏滅", "大安", "赤口"};

// A first launch in a fresh profile: the onboarding comes up over the window, is walked with the
// keyboard to Japan and Japanese and finished; the grid then shows the rokuyo in Japanese, and the
// next launch of the same profile shows no onboarding.
TEST(OnboardingScenario, aFirstLaunchWalksEveryStepByKeyboardAndTheNextLaunchSkipsIt)
{
    // The profile outlives both launches.
    QTemporaryDir folder;
    const QString profile = folder.path();
    {
        ScenarioSetup setup{.language = "en-US", .region = "US", .today = CalendarCore::CivilDate{2026, 5, 12}};
        setup.onboarded = false;
        ScenarioWindow app(std::move(setup), profile);
        VUI::OnboardingSheet* sheet = onboardingOf(app);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        EXPECT_FALSE(app.window->goMenu().menuAction()->isEnabled()) << "nothing else while the onboarding is up";

        EXPECT_EQ(sheet->step(), Step::value(1));
        EXPECT_NE(sheet->findChild<QLabel*>("introPoster.headline"), nullptr) << "the first page carries the tagline";
        pressEnter(sheet);
        EXPECT_EQ(sheet->step(), Step::value(2));
        EXPECT_EQ(sheet->findChild<QLabel*>("introPoster.headline"), nullptr);
        EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("Start setup"));
        pressEnter(sheet);
        ASSERT_EQ(sheet->step(), Step::regionAndLanguage());
        EXPECT_EQ(sheet->findChild<QLabel*>("onboarding.region.note")->text(), QStringLiteral("Preselected from your device"));

        tabToAndPress(sheet, "onboarding.region");
        ASSERT_EQ(sheet->picker(), VUI::OnboardingSheet::Picker::region);
        tabToAndPress(sheet, "onboarding.region.JP");
        EXPECT_FALSE(sheet->picker().has_value()) << "a choice returns to the step";
        EXPECT_EQ(app.root().settings().regionCode(), VUI::RegionCode::JP) << "stored as soon as it is picked";
        EXPECT_EQ(sheet->findChild<QLabel*>("onboarding.region.note"), nullptr) << "the user's own choice has no note";

        tabToAndPress(sheet, "onboarding.language");
        ASSERT_EQ(sheet->picker(), VUI::OnboardingSheet::Picker::language);
        tabToAndPress(sheet, "onboarding.language.ja");
        EXPECT_EQ(app.root().settings().language(), VUI::Language::ja);
        EXPECT_EQ(sheet->findChild<QLabel*>("onboarding.region.value")->text(), QStringLiteral("日本"));
        EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("確定"));

        pressEnter(sheet);
        ASSERT_EQ(sheet->step(), Step::permissions());
        EXPECT_NE(sheet->findChild<QWidget*>("onboarding.permission.bell"), nullptr);
        EXPECT_NE(sheet->findChild<QWidget*>("onboarding.permission.calendar"), nullptr);
        tabToAndPress(sheet, "onboarding.online.off");
        EXPECT_EQ(app.root().settings().onlineService(), VUI::OnlineServiceChoice::off);
        EXPECT_FALSE(app.root().settings().didFinishOnboarding()) << "only Get started ends it";

        // Back returns to region and language; Confirm comes forward again.
        tabToAndPress(sheet, "onboarding.back");
        ASSERT_EQ(sheet->step(), Step::regionAndLanguage());
        pressEnter(sheet);
        ASSERT_EQ(sheet->step(), Step::permissions());
        EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("使い始める"));
        pressEnter(sheet);

        EXPECT_TRUE(app.root().settings().didFinishOnboarding());
        ASSERT_TRUE(QTest::qWaitFor([&] { return onboardingOf(app) == nullptr; }, VeltraneTesting::answerLimitMs));
        EXPECT_TRUE(app.window->goMenu().menuAction()->isEnabled());
        EXPECT_EQ(Platform::Defaults(std::filesystem::path(profile.toStdString()) / "defaults.json")
                      .string(Veltrane::SettingsStore::regionCodeKey),
                  "JP");

        std::set<std::string> shown;
        for (const VUI::MonthCell& cell : app.window->monthView().cells())
            if (cell.secondary && rokuyoJa.contains(*cell.secondary))
                shown.insert(*cell.secondary);
        EXPECT_EQ(shown, rokuyoJa) << "the grid shows all six rokuyo, in Japanese; a cell reads "
                                    << app.window->monthView().cells().at(10).secondary.value_or("-");
        savePicture(app.window.get(), "after-onboarding-ja");
    }
    {
        ScenarioSetup setup;
        setup.onboarded = false;   // the flag is the one the first launch stored
        ScenarioWindow again(std::move(setup), profile);
        QApplication::processEvents();
        EXPECT_EQ(onboardingOf(again), nullptr) << "a second launch shows no onboarding";
        EXPECT_FALSE(again.root().isAnySheetOpen());
        EXPECT_EQ(again.root().settings().language(), VUI::Language::ja);
    }
}

// A first launch in a folder of its own: the onboarding comes up.
ScenarioSetup firstLaunch()
{
    ScenarioSetup setup;
    setup.onboarded = false;
    return setup;
}

// Return and Enter move on even when no button has the focus, as after a click on an empty spot.
TEST(OnboardingScenario, returnMovesOnWhenNoButtonHasTheFocus)
{
    ScenarioWindow app(firstLaunch());
    VUI::OnboardingSheet* sheet = onboardingOf(app);
    ASSERT_NE(sheet, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const Step before = sheet->step();
        activate(sheet);
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QTest::keyClick(sheet, key);
        settle();
        EXPECT_NE(sheet->step(), before) << "the key moved nothing";
    }
    EXPECT_EQ(sheet->step(), Step::regionAndLanguage());
}

// The value pages' body and subtitle are set in the secondary grey, lighter than the title's ink.
TEST(OnboardingScenario, valuePageNotesAreSecondaryGrey)
{
    ScenarioWindow app(firstLaunch());
    VUI::OnboardingSheet* sheet = onboardingOf(app);
    ASSERT_NE(sheet, nullptr);
    settle();
    // The darkest stroke of a label's text, as drawn.
    const auto darkest = [](QLabel* label) {
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int least = 255;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                least = std::min(least, qGray(drawn.pixel(x, y)));
        return least;
    };
    auto* title = sheet->findChild<QLabel*>("introPoster.title");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(darkest(title), 40) << "the title is in the ink";
    for (const char* name : {"introPoster.body", "introPoster.subtitle"}) {
        auto* label = sheet->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GT(darkest(label), 70) << name << " is drawn in the ink, not the secondary grey";
    }
}

// Quitting before the end leaves the flag unset: the next launch starts again, keeping the choices.
TEST(OnboardingScenario, quittingHalfwayStartsAgainNextTime)
{
    // The profile outlives both launches.
    QTemporaryDir folder;
    const QString profile = folder.path();
    {
        ScenarioSetup setup;
        setup.onboarded = false;
        ScenarioWindow app(std::move(setup), profile);
        VUI::OnboardingSheet* sheet = onboardingOf(app);
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->findChild<QPushButton*>("onboarding.skip"), Qt::LeftButton);
        tabToAndPress(sheet, "onboarding.region");
        tabToAndPress(sheet, "onboarding.region.TW");
    }
    {
        ScenarioSetup setup;
        setup.onboarded = false;
        ScenarioWindow again(std::move(setup), profile);
        VUI::OnboardingSheet* sheet = onboardingOf(again);
        ASSERT_NE(sheet, nullptr) << "not finished: it comes up again";
        EXPECT_EQ(sheet->step(), Step::value(1));
        EXPECT_EQ(again.root().settings().regionCode(), VUI::RegionCode::TW) << "the region picked before quitting stays";
    }
}

// The feature tour opens from the More section and shows the carried posters, or a newer usable set
// the fetch seam hands it, which it keeps in the cache.
TEST(OnboardingScenario, theTourOpensFromMoreAndTakesANewerSet)
{
    ScenarioWindow app;
    app.openSection(RootTab::more);
    QPushButton* entry = app.view().onboarding().tourEntry();
    ASSERT_NE(entry, nullptr);
    VUI::IntroPosterSet newer{.version = 5, .posters = {}};
    for (const char* visual : {"value2", "value1", "other"})
        newer.posters.push_back({visual, {{"en", std::string("Poster ") + visual}}, {{"en", "Body"}}});
    int asked = 0;
    app.view().onboarding().setPosterFetch([&](VUI::Language language, auto done) {
        ++asked;
        EXPECT_EQ(language, VUI::Language::en);
        done(newer);
    });
    QTest::mouseClick(entry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().onboarding().tour() != nullptr; }, VeltraneTesting::answerLimitMs));
    VUI::IntroTourSheet* tour = app.view().onboarding().tour();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tour->posters() == newer; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(VUI::IntroPosterCache(app.root().settings().defaults()).load(), newer);
    EXPECT_NE(tour->findChild<QWidget*>("introTour.dots.3"), nullptr);
    QTest::mouseClick(tour->findChild<QPushButton*>("introTour.close"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().onboarding().tour() == nullptr; }, VeltraneTesting::answerLimitMs));
    EXPECT_FALSE(app.root().state().showingIntroTour);
}

} // namespace

namespace {

// The second value page goes back to the first by the left arrow, by the first page's dot and by a
// drag to the right, as the setup steps do; the region chooser names the regions as Settings does.
TEST(OnboardingScenario, theValuePagesGoBackAndTheRegionsKeepTheirSettingsNames)
{
    ScenarioSetup setup{.language = "ja-JP", .region = "JP"};
    setup.onboarded = false;
    ScenarioWindow app(std::move(setup));
    VUI::OnboardingSheet* sheet = onboardingOf(app);
    ASSERT_NE(sheet, nullptr);
    const auto toSecond = [&] {
        pressEnter(sheet);
        ASSERT_EQ(sheet->step(), Step::value(2));
    };
    toSecond();
    activate(sheet);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : static_cast<QWidget*>(sheet), Qt::Key_Left);
    settle();
    EXPECT_EQ(sheet->step(), Step::value(1)) << "the left arrow";

    toSecond();
    auto* dots = sheet->findChild<VUI::PageDotsView*>("onboarding.dots");
    ASSERT_NE(dots, nullptr);
    QPoint first(0, dots->height() / 2);
    while (first.x() < dots->width() && dots->pageAt(first.x()) != 1)
        first.rx()++;
    ASSERT_EQ(dots->pageAt(first.x()), 1);
    QTest::mouseClick(dots, Qt::LeftButton, {}, first + QPoint(3, 0));
    settle();
    EXPECT_EQ(sheet->step(), Step::value(1)) << "the first page's dot";

    toSecond();
    const QPoint start(sheet->width() / 4, sheet->height() / 3);
    QTest::mousePress(sheet, Qt::LeftButton, {}, start);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, start + QPoint(120, 0));
    settle();
    EXPECT_EQ(sheet->step(), Step::value(1)) << "a drag to the right";

    toSecond();
    pressEnter(sheet);
    ASSERT_EQ(sheet->step(), Step::regionAndLanguage());
    tabToAndPress(sheet, "onboarding.region");
    for (const auto& [code, region] : {std::pair{"CN", VUI::Region::mainland}, std::pair{"MO", VUI::Region::macau},
                                       std::pair{"KR", VUI::Region::korea}}) {
        auto* row = sheet->findChild<QPushButton*>(QStringLiteral("onboarding.region.") + QLatin1String(code));
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(row->accessibleName(), VUI::qText(VUI::SettingsCopy::regionName(region, VUI::Language::ja))) << code;
    }
}

} // namespace
