// The onboarding names regions and the online service as the rest of the app does.
#include "OnboardingViews/OnboardingSheet.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Onboarding/OnboardingStrings.h"
#include "Online/OnlineStrings.h"
#include "Settings/SettingsCopy.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using VeltraneUI::Language;
using VeltraneUI::RegionCode;

// Drives a real onboarding sheet through its own buttons and compares the names it shows with
// those the settings and online-service copy return, language by language. The fixture builds a
// page context and a sheet on it for Taiwan, shows the sheet, and lets the tests press the primary
// button and gather visible label texts. Tests find widgets by object name, so those names are
// part of what is checked. Queued events have to be settled after a click before the next lookup,
// because the click may replace the page.
struct NamingSheet {
    // Declared ahead of the sheet because the sheet keeps a reference to it: members are built in
    // this order and destroyed in reverse, so the context outlives the sheet.
    std::unique_ptr<VeltraneUI::PageContext> context;
    std::unique_ptr<VeltraneUI::OnboardingSheet> sheet;

    // The callbacks are left empty, yet one test picks a region, so the sheet has to test a
    // callback before calling it; invoking an empty std::function throws. No region source is
    // given either, so the sheet is not told that the region was guessed.
    explicit NamingSheet(Language language)
        : context(std::make_unique<VeltraneUI::PageContext>(
              VeltraneUI::PresentationPolicy({.language = language, .productRegion = VeltraneUI::region(RegionCode::TW)}))),
          sheet(std::make_unique<VeltraneUI::OnboardingSheet>(
              *context, VeltraneUI::OnboardingSheetArguments{.regionCode = RegionCode::TW, .language = language,
                                                             .regionSource = std::nullopt, .languageIsSystemDerived = false,
                                                             .onlineService = std::nullopt, .onRegion = {}, .onLanguage = {},
                                                             .onOnlineService = {}, .onFinish = {}}))
    {
        sheet->show();
        namingSettle();
    }

    static void namingSettle()
    {
        QApplication::processEvents();
        // processEvents leaves deferred deletes queued, so they are sent explicitly. Without this,
        // a widget passed to deleteLater would still be a child of the sheet and findChild could
        // return the old page's copy. The second processEvents handles whatever the deletions
        // post.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    void next() const
    {
        // The button is asked for on each call rather than kept, since a pointer from an earlier
        // page may no longer be the current primary button.
        sheet->primaryButton()->click();
        namingSettle();
    }

    [[nodiscard]] QStringList shownTexts() const
    {
        QStringList texts;
        // Visibility is judged relative to the sheet, so a label under an explicitly hidden parent
        // is left out whether or not the sheet itself is on screen.
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisibleTo(sheet.get()))
                texts << label->text();
        return texts;
    }
};

constexpr Language namingLanguages[] = {Language::zhHant, Language::zhHans, Language::en, Language::ja, Language::ko};

// The region chooser's sentence about public holidays names each region as Settings > Region does.
TEST(OnboardingNames, regionSentenceUsesTheSettingsNames)
{
    for (const Language language : namingLanguages) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        // A new sheet per language starts at the first step again, so no step or choice carries
        // over from the previous pass.
        NamingSheet naming(language);
        naming.next();
        naming.next();
        // A failed ASSERT leaves the whole test, so the remaining languages are not run; a failed
        // EXPECT lets them continue.
        ASSERT_EQ(naming.sheet->step(), VeltraneUI::OnboardingModel::Step::regionAndLanguage());
        auto* row = naming.sheet->findChild<QPushButton*>(QStringLiteral("onboarding.region"));
        ASSERT_NE(row, nullptr);
        row->click();
        NamingSheet::namingSettle();
        // The sentence has no object name to look up, so it is found by its content: labels
        // containing Hong Kong's settings name are kept, and joined in case several match.
        const QString sentence = naming.shownTexts().filter(VeltraneUI::qText(
            VeltraneUI::SettingsCopy::regionName(VeltraneUI::Region::hongKong, language))).join(QLatin1Char('\n'));
        ASSERT_FALSE(sentence.isEmpty()) << "the chooser names the regions with public holidays";
        for (const RegionCode code : {RegionCode::CN, RegionCode::HK, RegionCode::TW, RegionCode::JP, RegionCode::KR, RegionCode::SG}) {
            const QString name = VeltraneUI::qText(VeltraneUI::SettingsCopy::regionName(VeltraneUI::region(code), language));
            EXPECT_TRUE(sentence.contains(name)) << name.toStdString() << " in " << sentence.toStdString();
        }
    }
}

// The chooser's overseas rows, and the region row once a country is chosen, name each country as
// Settings' country page does (the United States is アメリカ合衆国 in both).
TEST(OnboardingNames, overseasCountriesTakeTheSettingsNames)
{
    for (const Language language : namingLanguages) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        NamingSheet naming(language);
        naming.next();
        naming.next();
        ASSERT_EQ(naming.sheet->step(), VeltraneUI::OnboardingModel::Step::regionAndLanguage());
        auto* regionRow = naming.sheet->findChild<QPushButton*>(QStringLiteral("onboarding.region"));
        ASSERT_NE(regionRow, nullptr);
        regionRow->click();
        NamingSheet::namingSettle();
        for (const RegionCode code : VeltraneUI::overseasCountries) {
            const QString name = VeltraneUI::qText(VeltraneUI::SettingsCopy::countryName(code, language));
            // Row names are the prefix plus the code's raw value, the same form as the literal
            // used for the United States below.
            auto* row = naming.sheet->findChild<QPushButton*>(QStringLiteral("onboarding.region.%1")
                                                                  .arg(VeltraneUI::qText(VeltraneUI::rawValue(code))));
            ASSERT_NE(row, nullptr) << VeltraneUI::rawValue(code);
            EXPECT_EQ(row->accessibleName().toStdString(), name.toStdString());
            // findChild returns the first label it meets, so this expects the country name to come
            // before any other label in the row.
            const QLabel* title = row->findChild<QLabel*>();
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text().toStdString(), name.toStdString());
        }
        // Chosen only after the loop, which needs the chooser open to look up its rows.
        naming.sheet->findChild<QPushButton*>(QStringLiteral("onboarding.region.US"))->click();
        NamingSheet::namingSettle();
        const QLabel* value = naming.sheet->findChild<QLabel*>(QStringLiteral("onboarding.region.value"));
        ASSERT_NE(value, nullptr);
        // Only the ending is compared, so the value may carry text ahead of the country: in
        // Japanese it has to end in アメリカ合衆国.
        EXPECT_TRUE(value->text().endsWith(VeltraneUI::qText(VeltraneUI::SettingsCopy::countryName(RegionCode::US, language))))
            << value->text().toStdString();
    }
}

// The permissions page names the online service as its own page and the settings index do.
TEST(OnboardingNames, onlineServiceTakesItsPagesName)
{
    for (const Language language : namingLanguages) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        NamingSheet naming(language);
        // Two presses reach the region and language step; the third accepts the preset values and
        // moves on to permissions.
        for (int step = 0; step < 3; ++step)
            naming.next();
        ASSERT_EQ(naming.sheet->step(), VeltraneUI::OnboardingModel::Step::permissions());
        auto* card = naming.sheet->findChild<QWidget*>(QStringLiteral("onboardingOnlineCard"));
        ASSERT_NE(card, nullptr);
        const QLabel* title = card->findChild<QLabel*>();
        ASSERT_NE(title, nullptr);
        const QString page = VeltraneUI::qText(VeltraneUI::OnlineStrings::title(language));
        EXPECT_EQ(title->text().toStdString(), page.toStdString());
        // Tying the settings title to the same page title makes all three places agree, not just
        // the card and the page.
        EXPECT_EQ(std::string(VeltraneUI::SettingsCopy::onlineServiceTitle(language)), page.toStdString());
    }
}

// Each row of the region and language step is one element read as its texts show (label, value,
// note), with "Tap to change" as its description.
TEST(OnboardingNames, choiceRowsAreReadAsTheyShow)
{
    for (const Language language : namingLanguages) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        const VeltraneUI::OnboardingStrings strings(language);
        // Built by hand instead of through NamingSheet because this case needs a time-zone region
        // source, which adds the note to the region row. The context again comes first so that it
        // outlives the sheet.
        VeltraneUI::PageContext context(
            VeltraneUI::PresentationPolicy({.language = language, .productRegion = VeltraneUI::region(RegionCode::TW)}));
        VeltraneUI::OnboardingSheet sheet(
            context, VeltraneUI::OnboardingSheetArguments{.regionCode = RegionCode::TW, .language = language,
                                                          .regionSource = VeltraneUI::OnboardingModel::RegionSource::timeZone,
                                                          .languageIsSystemDerived = false, .onlineService = std::nullopt,
                                                          .onRegion = {}, .onLanguage = {}, .onOnlineService = {},
                                                          .onFinish = {}});
        sheet.show();
        NamingSheet::namingSettle();
        for (int step = 0; step < 2; ++step) {
            sheet.primaryButton()->click();
            NamingSheet::namingSettle();
        }
        ASSERT_EQ(sheet.step(), VeltraneUI::OnboardingModel::Step::regionAndLanguage());
        // Reads the label named after the row, such as onboarding.region.value. A missing label
        // gives an empty string, which the isEmpty check below reports.
        const auto value = [&](const char* row) {
            const auto* label = sheet.findChild<QLabel*>(QLatin1String(row) + QStringLiteral(".value"));
            return label ? label->text() : QString();
        };
        // Built once the step is open, since value() reads the live page. The region expects three
        // parts joined by ", " (label, value, note); the language expects two, as it is not marked
        // system-derived.
        const struct {
            const char* row;
            QString name;
        } rows[] = {
            {"onboarding.region", VeltraneUI::qText(strings.regionLabel()) + QStringLiteral(", ") + value("onboarding.region")
                                      + QStringLiteral(", ") + VeltraneUI::qText(strings.guessedFromTimeZone())},
            {"onboarding.language", VeltraneUI::qText(strings.languageLabel()) + QStringLiteral(", ")
                                        + VeltraneUI::qText(VeltraneUI::OnboardingStrings::endonym(language))},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.row);
            auto* button = sheet.findChild<QPushButton*>(QLatin1String(row.row));
            ASSERT_NE(button, nullptr);
            // Asks for the interface assistive technology uses, so the name is checked as it would
            // be read out. Qt owns the returned object, so it is not deleted here.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(value(row.row).isEmpty());
            EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.name.toStdString());
            EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), std::string(strings.tapToChange()));
        }
    }
}

} // namespace
