#include "DayPresentationViews/FullSpiritsPage.h"
#include "DayPresentation/DetailPagesCopy.h"
#include "Foundation/ShippedCapabilities.h"
#include "Kit/QtText.h"

#include "PageShots.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;
using FullSpirits::Row;

namespace {

struct ShownPage {
    PageContext context;
    FullSpiritsPage page;

    ShownPage(Language language, std::int64_t year, std::int64_t month, std::int64_t day)
        : context(PageShots::policy(language)), page(context, year, month, day)
    {
        page.resize(390, 900);
        page.show();
    }
    QAbstractButton* row(const char* name) { return page.findChild<QAbstractButton*>(QStringLiteral("row-") + name); }
    bool sourceShown(const char* name) { return row(name)->findChild<QLabel*>("source")->isVisible(); }
};

} // namespace

// The page names itself above its list, in the page's language.
TEST(FullSpiritsPageTest, pageShowsItsTitle)
{
    for (const Language language : {Language::zhHant, Language::en, Language::ja}) {
        ShownPage shown(language, 2024, 2, 10);
        const auto* title = shown.page.findChild<QLabel*>("pageTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->text(), qText(DetailPagesCopy::navigationTitle(language)));
    }
}

TEST(FullSpiritsPageTest, rowTogglesItsSourceNote)
{
    ShownPage shown(Language::zhHant, 2024, 2, 10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
    ASSERT_TRUE(shown.row("mansion"));
    EXPECT_FALSE(shown.sourceShown("mansion"));
    QTest::mouseClick(shown.row("mansion"), Qt::LeftButton);
    EXPECT_TRUE(shown.sourceShown("mansion"));
    EXPECT_EQ(shown.page.expanded(), std::set<Row>{Row::mansion});
    QTest::mouseClick(shown.row("nayin"), Qt::LeftButton);
    EXPECT_TRUE(shown.sourceShown("mansion"));
    EXPECT_TRUE(shown.sourceShown("nayin"));
    QTest::mouseClick(shown.row("mansion"), Qt::LeftButton);
    EXPECT_FALSE(shown.sourceShown("mansion"));
    EXPECT_EQ(shown.page.expanded(), std::set<Row>{Row::nayin});
}

TEST(FullSpiritsPageTest, rowsInOrderWithDividersBetween)
{
    ShownPage shown(Language::zhHans, 2024, 2, 10);
    EXPECT_EQ(shown.page.windowTitle(), QString("完整神煞"));
    const auto* card = shown.page.findChild<QWidget*>("itemCard");
    ASSERT_TRUE(card);
    const auto rows = card->findChildren<QAbstractButton*>(QRegularExpression("^row-"));
    EXPECT_EQ(rows.size(), 7);
    EXPECT_EQ(card->findChildren<QWidget*>("divider").size(), rows.size() - 1);
    EXPECT_EQ(rows.front()->objectName(), QString("row-pengZu"));
    EXPECT_EQ(rows.back()->objectName(), QString("row-twelveGod"));
    EXPECT_LT(rows.front()->y(), card->findChildren<QWidget*>("divider").front()->y());
}

TEST(FullSpiritsPageTest, officerRemarkShowsOnTheDayAJieTermBegins)
{
    ShownPage termDay(Language::zhHant, 2024, 2, 4);   // 立春
    ShownPage plainDay(Language::zhHant, 2024, 2, 10);
    const auto* remark = termDay.row("officer")->findChild<QLabel*>("plain");
    ASSERT_TRUE(remark);
    EXPECT_TRUE(remark->isVisible());
    EXPECT_EQ(plainDay.page.findChildren<QLabel*>("plain").size(), 0);
}

TEST(FullSpiritsPageTest, outOfRangeDayShowsAnEmptyCardAndWorkingLinks)
{
    ShownPage shown(Language::en, 2101, 1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
    const auto* card = shown.page.findChild<QWidget*>("itemCard");
    EXPECT_EQ(card->findChildren<QAbstractButton*>().size(), 0);
    EXPECT_EQ(card->height(), 8);
    QSignalSpy spy(&shown.page, &FullSpiritsPage::sourcesRequested);
    auto* reference = shown.page.findChild<QAbstractButton*>("referenceLink");
    auto* footer = shown.page.findChild<QAbstractButton*>("footerSources");
    // The links lead to the sources page, and show only in a build that has it.
    EXPECT_EQ(reference->isEnabled(), ShippedCapabilities::sourcesPage);
    EXPECT_EQ(footer->isVisible(), ShippedCapabilities::sourcesPage);
    if (!ShippedCapabilities::sourcesPage)
        return;
    QTest::mouseClick(reference, Qt::LeftButton);
    QTest::mouseClick(footer, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
}

TEST(FullSpiritsPageTest, rendersForReview)
{
    for (const Language language : {Language::zhHant, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(PageShots::policy(language));
            context.setAppearanceChoice(appearance);
            FullSpiritsPage page(context, 2024, 2, 4);
            page.toggle(Row::mansion);
            auto* content = page.findChild<QScrollArea*>("scroll")->widget();
            EXPECT_TRUE(PageShots::save(page, *content,
                                        "FullSpiritsPage-" + std::string(rawValue(language)) + "-" +
                                            std::string(rawValue(appearance))));
        }
    }
}
