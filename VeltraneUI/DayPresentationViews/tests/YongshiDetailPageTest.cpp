#include "DayPresentationViews/YongshiDetailPage.h"
#include "Foundation/ShippedCapabilities.h"

#include "DayPresentation/RuleChainCopy.h"
#include "PageShots.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

AlmanacRuleChain::Entry entryWithSteps(Language language)
{
    AlmanacRuleChain::Entry entry;
    entry.word = "嫁娶";
    entry.title = AlmanacRuleChain::displayWord("嫁娶", language);
    entry.plain = "辦婚禮、迎娶過門。";
    entry.regionalNames = {"入伙", "拜四角"};
    entry.verdict = AlmanacRuleChain::Verdict::neither;
    entry.verdictNote = RuleChainCopy::neitherNote(language);
    for (std::int64_t index = 1; index <= 3; ++index)
        entry.steps.push_back({index, "Posting rules", "Rule " + std::to_string(index), "effect"});
    entry.expectationNote = "expectation";
    return entry;
}

} // namespace

TEST(YongshiDetailPageTest, derivationCardOpensAndCloses)
{
    PageContext context(PageShots::policy(Language::en));
    YongshiDetailPage page(context, entryWithSteps(Language::en));
    page.resize(390, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* toggle = page.findChild<QAbstractButton*>("derivationToggle");
    auto* content = page.findChild<QWidget*>("derivationContent");
    ASSERT_TRUE(toggle && content);
    EXPECT_FALSE(page.basisExpanded());
    EXPECT_FALSE(content->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(page.basisExpanded());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(content->findChild<QWidget*>("step-3")->findChild<QLabel*>("stepHeader")->text(),
              QString("Step 3 · Posting rules"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(page.basisExpanded());
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(page.windowTitle(), QString::fromStdString(AlmanacRuleChain::displayWord("嫁娶", Language::en)));
}

TEST(YongshiDetailPageTest, missingPartsHideTheirRows)
{
    PageContext context(PageShots::policy(Language::ko));
    AlmanacRuleChain::Entry entry = entryWithSteps(Language::ko);
    entry.steps.clear();
    entry.plain.clear();
    entry.verdictNote.reset();
    YongshiDetailPage page(context, entry);
    EXPECT_FALSE(page.findChild<QWidget*>("derivationCard"));
    EXPECT_FALSE(page.findChild<QWidget*>("plainHeader"));
    EXPECT_EQ(page.findChild<QLabel*>("regionalNames")->text(), QString("入伙\u3000拜四角"));
    EXPECT_FALSE(page.findChild<QWidget*>("verdictNote"));
    EXPECT_EQ(page.findChild<QWidget*>("verdictCard")->findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(page.findChild<QAbstractButton*>("closingSources")->text(), QString("역주(曆注) 출처"));
    EXPECT_FALSE(page.findChild<QWidget*>("medicalDisclaimer"));
}

TEST(YongshiDetailPageTest, bothSourcesButtonsRunTheSameAction)
{
    PageContext context(PageShots::policy(Language::zhHK));
    YongshiDetailPage page(context, entryWithSteps(Language::zhHK));
    page.resize(390, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy spy(&page, &YongshiDetailPage::sourcesRequested);
    EXPECT_EQ(page.findChild<QAbstractButton*>("referenceSources")->text(), QString("依據說明"));
    // The buttons lead to the sources page, and show only in a build that has it.
    EXPECT_EQ(page.findChild<QAbstractButton*>("referenceSources")->isVisible(), ShippedCapabilities::sourcesPage);
    EXPECT_EQ(page.findChild<QAbstractButton*>("closingSources")->isVisible(), ShippedCapabilities::sourcesPage);
    if (!ShippedCapabilities::sourcesPage)
        return;
    QTest::mouseClick(page.findChild<QAbstractButton*>("referenceSources"), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QAbstractButton*>("closingSources"), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
}

TEST(YongshiDetailPageTest, rendersForReview)
{
    for (const Language language : {Language::zhHant, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(PageShots::policy(language, Region::hongKong));
            context.setAppearanceChoice(appearance);
            // The first day of 2024 on which rules moved 入宅, so that the card has steps to show.
            std::optional<AlmanacRuleChain::Entry> entry;
            for (int day = 1; day <= 31 && !(entry && !entry->steps.empty()); ++day)
                entry = AlmanacRuleChain::entry("入宅", 2024, 3, day, context.policy());
            ASSERT_TRUE(entry && !entry->steps.empty());
            YongshiDetailPage page(context, *entry);
            page.setBasisExpanded(true);
            auto* content = page.findChild<QScrollArea*>("scroll")->widget();
            EXPECT_TRUE(PageShots::save(page, *content,
                                        "YongshiDetailPage-" + std::string(rawValue(language)) + "-" +
                                            std::string(rawValue(appearance))));
            // Wrapped notes get their full height: the page's texts never overlap or clip.
            auto* note = page.findChild<QLabel*>("expectationNote");
            EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        }
    }
}
