// The about page and the data notes through the real window: More > settings index rows open them,
// and their entry rows reach the licences and the source page.
#include "Kit/PageContext.h"
#include "support/ScenarioWindow.h"

#include "Information/InfoCopy.h"
#include "Shell/VersionTexts.h"

namespace {

QWidget* aboutScenarioPage(const ScenarioWindow& app, const char* name)
{
    QWidget* top = app.topOf(RootTab::more);
    return top ? top->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// More > the settings index's `row`, as a user opens it; the page named `page` it shows.
QWidget* openFromSettingsIndex(ScenarioWindow& app, const char* row, const char* page)
{
    app.openSection(RootTab::more);
    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::more), row));
    QWidget* shown = aboutScenarioPage(app, page);
    EXPECT_TRUE(shown != nullptr && shown->isVisible()) << page;
    return shown;
}

TEST(AboutScenario, theSettingsIndexOpensTheAboutPage)
{
    ScenarioWindow app;
    QWidget* about = openFromSettingsIndex(app, "row-about", "aboutPage");
    ASSERT_NE(about, nullptr);
    const std::string version = "Version " + Veltrane::VersionTexts::currentAppVersion();
    EXPECT_EQ(scenarioChild<QLabel>(about, "section0:line0")->text().toStdString(), version);
    EXPECT_EQ(scenarioChild<QLabel>(about, "section1:line3")->text().toStdString(),
              VeltraneUI::InfoCopy::Company::email);
    // A fresh profile has not chosen the online service: no code is issued.
    EXPECT_EQ(scenarioChild<QLabel>(about, "section2:line0")->text(), "Online services are off");
    EXPECT_NE(scenarioChild<QAbstractButton>(about, "about.introTour"), nullptr);
    EXPECT_TRUE(app.window->grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/AboutScenario-about.png")));

    scenarioClick(scenarioChild<QAbstractButton>(about, "about.licences"));
    QWidget* licences = aboutScenarioPage(app, "openSourceLicencesPage");
    ASSERT_NE(licences, nullptr);
    EXPECT_TRUE(licences->isVisible());
}

TEST(AboutScenario, theSettingsIndexOpensTheDataNotes)
{
    ScenarioWindow app;
    QWidget* notes = openFromSettingsIndex(app, "row-dataNotes", "dataNotesPage");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(scenarioChild<QLabel>(notes, "section0:line0")->text(), "1901-01-01 to 2100-12-31");
    // The solar terms shown on the Observatory's date, from the calendar engine's list.
    EXPECT_EQ(scenarioChild<QLabel>(notes, "section2:line2")->text(), "1917 Major Snow");
    EXPECT_TRUE(
        scenarioChild<QLabel>(notes, "section2:note")->text().contains("Of these, 1917 Major Snow, 1927 White Dew"));
    EXPECT_TRUE(
        app.window->grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/AboutScenario-dataNotes.png")));

    scenarioClick(scenarioChild<QAbstractButton>(notes, "dataNotes.sources"));
    QWidget* source = aboutScenarioPage(app, "sourcePage");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isVisible());
}

} // namespace
