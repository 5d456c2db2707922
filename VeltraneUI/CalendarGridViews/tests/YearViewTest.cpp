#include "CalendarGridViews/YearView.h"

#include "support/GridTestSupport.h"

#include "CalendarGridViews/YearMonthCardView.h"
#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;
using GridTesting::event;
using GridTesting::policy;

namespace {

struct YearViewFixture : testing::Test {
    PageContext context{policy(Language::en, Region::mainland)};
    YearView view{context, 2026};

    YearViewFixture()
    {
        context.setAppearanceChoice(Appearance::light);
        view.resize(700, 900);
        view.show();
        QApplication::processEvents();
    }

    int visibleTermRows() const
    {
        int rows = 0;
        while (view.findChild<QPushButton*>(QStringLiteral("term%1").arg(rows)))
            ++rows;
        return rows;
    }
};

} // namespace

TEST_F(YearViewFixture, clicksOnDaysBlanksAndTheTitle)
{
    YearMonthCardView* august = view.card(8);   // 1 August 2026 is a Saturday: six blank cells lead
    QSignalSpy month(&view, &YearView::openMonthRequested);
    QSignalSpy day(&view, &YearView::openDayRequested);
    QTest::mouseClick(august, Qt::LeftButton, {}, august->cellRect(2).center().toPoint());   // blank
    EXPECT_EQ(month.count(), 0);
    EXPECT_EQ(day.count(), 0);
    QTest::mouseClick(august, Qt::LeftButton, {}, august->cellRect(6).center().toPoint());
    ASSERT_EQ(day.count(), 1);
    EXPECT_EQ(day.front(), (QVariantList{2026, 8, 1}));
    QTest::mouseClick(august, Qt::LeftButton, {}, QPoint(august->width() - 4, 8));   // the title row
    ASSERT_EQ(month.count(), 1);
    EXPECT_EQ(month.front(), (QVariantList{8}));
    EXPECT_EQ(august->accessibleName().toStdString(), "August 2026");
    QTest::keyClick(august, Qt::Key_Space);
    ASSERT_EQ(month.count(), 2);
    EXPECT_EQ(month.back(), (QVariantList{8}));
}

TEST_F(YearViewFixture, theTermListCollapsesToFour)
{
    EXPECT_EQ(visibleTermRows(), 4);
    EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("term0"))->findChild<QLabel*>(QStringLiteral("detail"))->text(),
              QStringLiteral("1/5"));
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("termsHeader")), Qt::LeftButton);
    EXPECT_TRUE(view.termsExpanded());
    EXPECT_EQ(visibleTermRows(), 24);
    QSignalSpy day(&view, &YearView::openDayRequested);
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("term5")), Qt::LeftButton);   // Spring Equinox
    ASSERT_EQ(day.count(), 1);
    EXPECT_EQ(day.front(), (QVariantList{2026, 3, 20}));
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("termsHeader")), Qt::LeftButton);
    EXPECT_EQ(visibleTermRows(), 4);
}

TEST_F(YearViewFixture, theEdgeNoteOnlyInTheEdgeYearsAndNoRebuildOnReturn)
{
    auto* note = view.findChild<QPushButton*>(QStringLiteral("edgeNote"));
    EXPECT_FALSE(note->isVisible());
    view.setYear(1901);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().toStdString(), "1901 is the edge of the supported range (1901–2100).");
    QSignalSpy notes(&view, &YearView::dataNotesRequested);
    QTest::mouseClick(note, Qt::LeftButton);
    EXPECT_EQ(notes.count(), 1);
    view.setYear(2026);
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(view.cache().buildCount(), 2U);
}

// At the largest text in a narrow column the heading of the term list and every term row are as high
// as their texts.
TEST_F(YearViewFixture, termRowsAreAsHighAsTheirTextsAtTheLargestText)
{
    context.setTextSize(AppPreferences::TextSize::extraLarge);
    view.resize(400, 600);
    QApplication::processEvents();
    int texts = 0;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        ++texts;
        EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << label->text().toStdString();
    }
    EXPECT_EQ(texts, 9) << "the heading, and four terms with their dates";
}

// A column too narrow for three cards at the text size takes fewer, so that every day's number shows
// at its full size and fits its cell; the standard text keeps three cards in a row.
TEST_F(YearViewFixture, cardsTakeFewerColumnsWhereNumbersWouldNotFit)
{
    struct CardsCase {
        AppPreferences::TextSize size;
        int width;
        int columns;
    };
    for (const CardsCase c : {CardsCase{AppPreferences::TextSize::standard, 400, 3},
                              CardsCase{AppPreferences::TextSize::extraLarge, 300, 1},
                              CardsCase{AppPreferences::TextSize::extraLarge, 400, 2},
                              CardsCase{AppPreferences::TextSize::extraLarge, 700, 3}}) {
        SCOPED_TRACE(std::string(rawValue(c.size)) + " " + std::to_string(c.width));
        context.setTextSize(c.size);
        view.resize(c.width, 600);
        QApplication::processEvents();
        int columns = 0;
        while (columns < 12 && view.card(columns + 1)->y() == view.card(1)->y())
            ++columns;
        EXPECT_EQ(columns, c.columns);
        const YearMonthCardView* january = view.card(1);
        const QFont full = textStyleFont(TextStyle::caption2, FontDesign::rounded, context.typeSize(), Language::en);
        for (std::size_t i = 0; i < january->cells().size(); ++i) {
            const MonthCell& cell = january->cells()[i];
            if (!cell.inMonth)
                continue;
            const QFont font = january->dayFont(i);
            EXPECT_EQ(font.pixelSize(), full.pixelSize()) << cell.day;
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(QString::number(cell.day)), january->cellRect(i).width())
                << cell.day << " in a card " << january->width() << " px wide";
        }
    }
}

// Where even one card is narrower than its numbers, they are drawn smaller to fit.
TEST_F(YearViewFixture, dayNumbersShrinkToFitTheNarrowestCard)
{
    context.setTextSize(AppPreferences::TextSize::extraLarge);
    YearMonthCardView january(context, 1);
    january.setCells(view.card(1)->cells());
    january.resize(january.minimumSizeHint());
    for (std::size_t i = 0; i < january.cells().size(); ++i) {
        const MonthCell& cell = january.cells()[i];
        if (cell.inMonth)
            EXPECT_LE(QFontMetricsF(january.dayFont(i)).horizontalAdvance(QString::number(cell.day)),
                      january.cellRect(i).width())
                << cell.day;
    }
}

TEST(YearViewPictures, year2026)
{
    struct Case {
        std::string_view name;
        Language language;
        Region region;
    };
    constexpr Case cases[] = {
        {"YearView-2026-zhHans-mainland", Language::zhHans, Region::mainland},
        {"YearView-2026-en-overseas", Language::en, Region::overseas},
        {"YearView-2100-ja-japan", Language::ja, Region::japan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(policy(c.language, c.region));
        context.setAppearanceChoice(Appearance::light);
        YearView view(context, c.name.find("2100") != std::string_view::npos ? 2100 : 2026);
        view.setTermsExpanded(true);
        view.resize(640, 1200);
        view.show();
        QApplication::processEvents();
        view.resize(640, view.widget()->sizeHint().height() + 4);
        QApplication::processEvents();
        EXPECT_TRUE(view.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") +
                                               QString::fromUtf8(c.name.data(), c.name.size()) + QStringLiteral(".png")));
    }
}
