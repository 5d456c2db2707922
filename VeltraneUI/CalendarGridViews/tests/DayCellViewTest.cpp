#include "CalendarGridViews/DayCellView.h"

#include "Kit/PageContext.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace VeltraneUI;

TEST(DayCellView, theSelectedCellCarriesTheSelectedState)
{
    PageContext context;
    DayCellView cell(context);
    cell.setCell(MonthCell{.year = 2026, .month = 3, .day = 4, .inMonth = true});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&cell);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_TRUE(accessible->state().selectable);
    EXPECT_FALSE(accessible->state().selected);
    cell.setFlags({.isSelected = true});
    EXPECT_TRUE(accessible->state().selected);
    cell.setFlags({});
    EXPECT_FALSE(accessible->state().selected);
}

TEST(DayCellView, reducedMotionKeepsTheAttentionPulseStill)
{
    PageContext context;
    struct Case {
        const char* name;
        bool reduceMotion;
        bool pulses;
    };
    constexpr Case cases[] = {{"motion", false, true}, {"reducedMotion", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayCellView cell(context);
        cell.setReduceMotion(c.reduceMotion);
        cell.setFlags({.attention = true});
        double strongest = 0;
        (void)QTest::qWaitFor([&] {
            strongest = std::max(strongest, cell.pulse());
            return false;
        }, 400);
        EXPECT_EQ(strongest > 0, c.pulses);
    }
}

namespace {

// The row a cell gets in the smallest window (860x600), at the widest and the narrowest period column.
constexpr int dayCellShortRow = 72;
constexpr int dayCellWidths[] = {60, 46};

QImage dayCellDrawn(DayCellView& cell, int width, int height)
{
    cell.resize(width, height);
    return cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box of the pixels where two drawings of one cell differ; empty when none do.
QRect dayCellDifference(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box of the coloured pixels: the off-day badge is the only part drawn in the accent colour.
QRect dayCellAccentInk(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).hsvSaturation() > 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A day off: the language, its badge and its sub-line.
struct DayCellDayOff {
    Language language;
    const char* badge;
    const char* secondary;
};

} // namespace

// A row as short as the smallest window leaves it still shows the whole badge and the whole sub-line,
// apart from each other, as a row of the natural height does.
TEST(DayCellView, aShortRowKeepsTheBadgeAndTheSubLineWhole)
{
    const DayCellDayOff cases[] = {
        {Language::ja, "休", "十一月"},
        {Language::zhHant, "休", "初七"},
        {Language::zhHans, "休", "初七"},
        {Language::ko, "휴", "11.7"},
        {Language::en, "Off", "11/7"},
    };
    for (const DayCellDayOff& c : cases) {
        PageContext context;
        context.setLanguage(c.language);
        context.setAppearanceChoice(Appearance::light);
        DayCellView cell(context);
        MonthCell shown{.year = 2026, .month = 12, .day = 25, .inMonth = true, .secondary = c.secondary,
                        .secondaryKind = MonthCell::SecondaryKind::lunarDay, .badge = c.badge,
                        .badgeKind = MonthCell::BadgeKind::off, .eventCount = 2};
        MonthCell plain = shown;
        plain.secondary.reset();
        plain.secondaryKind.reset();
        cell.setCell(shown);
        const int natural = cell.sizeHint().height();
        const QRect naturalBadge = dayCellAccentInk(dayCellDrawn(cell, dayCellWidths[0], natural));
        for (const int width : dayCellWidths) {
            SCOPED_TRACE(std::string(c.badge) + " " + c.secondary + " in " + std::to_string(width) + " px");
            cell.setCell(shown);
            EXPECT_LE(cell.minimumSizeHint().height(), dayCellShortRow) << "the row is lower than the cell needs";
            const QImage drawn = dayCellDrawn(cell, width, dayCellShortRow);
            const QRect inside = QRect(QPoint(0, 0), drawn.size()).adjusted(1, 1, -1, -1);
            const QRect badge = dayCellAccentInk(drawn);
            ASSERT_FALSE(badge.isEmpty()) << "no badge drawn";
            EXPECT_TRUE(inside.contains(badge)) << "badge at " << badge.y() << "+" << badge.height();
            // Beside the narrowest ring a badge's text may shrink as any fitted text does, to 0.8.
            const double shrinks = width == dayCellWidths[0] ? 1.0 : 0.8;
            EXPECT_GE(badge.height(), std::floor(naturalBadge.height() * shrinks) - 1) << "badge cut";
            cell.setCell(plain);
            const QRect subLine = dayCellDifference(drawn, dayCellDrawn(cell, width, dayCellShortRow));
            ASSERT_FALSE(subLine.isEmpty()) << "no sub-line drawn";
            EXPECT_TRUE(inside.contains(subLine)) << "sub-line at " << subLine.y() << "+" << subLine.height();
            EXPECT_FALSE(subLine.intersects(badge)) << "sub-line over the badge";
        }
    }
}

// The badge is text like the number and the sub-line: at the largest text size it is drawn larger and
// the cell grows for it.
TEST(DayCellView, theBadgeFollowsTheTextSize)
{
    PageContext context;
    context.setLanguage(Language::zhHant);
    context.setAppearanceChoice(Appearance::light);
    DayCellView cell(context);
    const MonthCell shown{.year = 2026, .month = 12, .day = 25, .inMonth = true, .badge = "休",
                          .badgeKind = MonthCell::BadgeKind::off};
    MonthCell plain = shown;
    plain.badge.reset();
    plain.badgeKind.reset();
    const auto measure = [&] {
        cell.setCell(plain);
        const double bare = cell.naturalHeight();
        cell.setCell(shown);
        return std::pair{cell.naturalHeight() - bare, dayCellAccentInk(dayCellDrawn(cell, 80, cell.sizeHint().height())).height()};
    };
    const auto [standardRow, standardInk] = measure();
    ASSERT_GT(standardInk, 0) << "no badge drawn";
    context.setTextSize(AppPreferences::TextSize::extraLarge);
    const auto [largestRow, largestInk] = measure();
    EXPECT_GT(largestRow, standardRow);
    EXPECT_GT(largestInk, standardInk);
}

// At the largest text the smallest window gives a cell 49 points wide and 65 high: a day off keeps its
// lunar day and its badge whole, both inside the cell and apart, and the number stays centred.
TEST(DayCellView, theLargestTextInTheSmallestWindowKeepsTheSubLineAndTheBadge)
{
    const DayCellDayOff cases[] = {
        {Language::en, "Off", "十七"},
        {Language::en, "Off", "11/7"},
        {Language::zhHant, "休", "十七"},
        {Language::ja, "休", "十一月"},
        {Language::ko, "휴", "11.7"},
    };
    for (const DayCellDayOff& c : cases) {
        SCOPED_TRACE(std::string(c.badge) + " " + c.secondary);
        PageContext context;
        context.setLanguage(c.language);
        context.setTextSize(AppPreferences::TextSize::extraLarge);
        DayCellView cell(context);
        cell.setCell(MonthCell{.year = 2026, .month = 12, .day = 25, .inMonth = true, .secondary = c.secondary,
                               .secondaryKind = MonthCell::SecondaryKind::lunarDay, .badge = c.badge,
                               .badgeKind = MonthCell::BadgeKind::off});
        cell.resize(49, 65);
        const DayCellView::DrawnParts parts = cell.drawnParts();
        const QRectF inside(cell.rect());
        EXPECT_EQ(parts.subLine.shown, QString::fromUtf8(c.secondary));
        EXPECT_EQ(parts.badge.shown, QString::fromUtf8(c.badge));
        EXPECT_TRUE(inside.contains(parts.subLine.box)) << parts.subLine.box.x() << "+" << parts.subLine.box.width();
        EXPECT_TRUE(inside.contains(parts.badge.box)) << parts.badge.box.x() << "+" << parts.badge.box.width();
        EXPECT_FALSE(parts.subLine.box.intersects(parts.badge.box));
    }
}

// Event dots are copied from dots drawn before: in either look the middle of a dot is the look's own
// secondary colour over the cell, whichever look drew its dots first.
TEST(DayCellView, eventDotsTakeTheColourOfTheLookTheyAreDrawnIn)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::light}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        PageContext context;
        context.setAppearanceChoice(appearance);
        const auto picture = [&](std::int64_t events) {
            DayCellView cell(context);
            cell.setCell(MonthCell{.year = 2026, .month = 3, .day = 4, .inMonth = true, .eventCount = events});
            cell.resize(60, 64);
            return cell.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage dotted = picture(3);
        const QImage plain = picture(0);
        ASSERT_EQ(dotted.size(), plain.size());
        // The pixel a dot covers most: its middle.
        QPoint middle(-1, -1);
        int most = 0;
        for (int y = 0; y < dotted.height(); ++y)
            for (int x = 0; x < dotted.width(); ++x) {
                const QColor a = dotted.pixelColor(x, y);
                const QColor b = plain.pixelColor(x, y);
                const int change = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
                if (change > most) {
                    most = change;
                    middle = {x, y};
                }
            }
        ASSERT_GT(most, 0) << "no dot drawn";
        const QColor ink = context.color(DynamicColor::labelSecondary());
        const QColor under = plain.pixelColor(middle);
        const QColor drawn = dotted.pixelColor(middle);
        const double alpha = ink.alphaF();
        const auto expect = [&](int inkPart, int underPart) { return alpha * inkPart + (1 - alpha) * underPart; };
        EXPECT_NEAR(drawn.red(), expect(ink.red(), under.red()), 3);
        EXPECT_NEAR(drawn.green(), expect(ink.green(), under.green()), 3);
        EXPECT_NEAR(drawn.blue(), expect(ink.blue(), under.blue()), 3);
    }
}

namespace {

// The box of the dark pixels of a light cell: its number, drawn in the primary colour.
QRect dayCellDarkInk(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).value() < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The number's text is shaped once and kept for every later paint; a kept shape still follows the text
// size, and the widget's own font the painter completes the number's font from.
TEST(DayCellView, aKeptNumberFollowsTheTextSizeAndTheWidgetFont)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::light);
    DayCellView cell(context);
    cell.setCell(MonthCell{.year = 2026, .month = 3, .day = 25, .inMonth = true});
    const auto drawn = [&cell] { return dayCellDrawn(cell, 80, cell.sizeHint().height()); };

    const QImage standard = drawn();
    const QSize standardLeast = cell.minimumSizeHint();
    const QRect standardInk = dayCellDarkInk(standard);
    ASSERT_FALSE(standardInk.isEmpty()) << "no number drawn";
    context.setTextSize(AppPreferences::TextSize::extraLarge);
    const QRect largerInk = dayCellDarkInk(drawn());
    EXPECT_GT(largerInk.height(), standardInk.height()) << "the number kept its standard size";
    EXPECT_GT(largerInk.width(), standardInk.width()) << "the number kept its standard size";
    EXPECT_GT(cell.minimumSizeHint().height(), standardLeast.height());
    context.setTextSize(AppPreferences::TextSize::standard);
    EXPECT_EQ(drawn(), standard);
    EXPECT_EQ(cell.minimumSizeHint(), standardLeast);

    QFont spaced = cell.font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    cell.setFont(spaced);
    EXPECT_GE(dayCellDarkInk(drawn()).width(), standardInk.width() + 6) << "the number kept its letter spacing";
    cell.setFont(QFont());
    EXPECT_EQ(drawn(), standard);
}

// A sub-line's fitted text is kept too, for the width it was fitted to: the same long sub-line in a
// narrow cell and then in a wide one is elided only in the narrow one.
TEST(DayCellView, aKeptSubLineIsFittedToEachWidth)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::light);
    DayCellView cell(context);
    const MonthCell shown{.year = 2026, .month = 9, .day = 25, .inMonth = true, .secondary = "Harvest Moon Day Long",
                          .secondaryKind = MonthCell::SecondaryKind::lunarDay};
    MonthCell plain = shown;
    plain.secondary.reset();
    plain.secondaryKind.reset();
    const auto subLine = [&](int width) {
        cell.setCell(shown);
        const QImage drawn = dayCellDrawn(cell, width, 80);
        cell.setCell(plain);
        return std::pair{drawn, dayCellDifference(drawn, dayCellDrawn(cell, width, 80))};
    };
    const auto [narrow, narrowLine] = subLine(48);
    const auto [wide, wideLine] = subLine(240);
    ASSERT_FALSE(narrowLine.isEmpty()) << "no sub-line drawn";
    EXPECT_GT(wideLine.width(), narrowLine.width() + 40) << "the wide cell shows the narrow cell's elided text";
    EXPECT_EQ(subLine(48).first, narrow);
    EXPECT_EQ(subLine(240).first, wide);
}
