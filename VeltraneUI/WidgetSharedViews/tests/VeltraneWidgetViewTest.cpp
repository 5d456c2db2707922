#include "WidgetSharedViews/VeltraneWidgetView.h"

#include "Kit/PageContext.h"

#include <QImage>

#include <vector>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::Language;
using VeltraneUI::WidgetDay;
using VeltraneUI::WidgetSize;
namespace Countdown = VeltraneUI::Countdown;

WidgetDay viewDay()
{
    WidgetDay day;
    day.date = {2026, 5, 5};
    day.dayNumber = "5";
    day.monthText = "May";
    day.weekday = "Tuesday";
    day.lunar = "Lunar month 3, day 19";
    day.termToday = "Start of Summer";
    day.yi = {"Wedding", "Travel"};
    day.ji = {};
    day.nextTerm = Countdown::Line{"Grain Buds", {2026, 5, 21}, 16, Countdown::Target::Kind::solarTerm};
    day.countdowns = {*day.nextTerm};
    day.moonSymbol = "moonphase.full.moon";
    day.language = Language::en;
    return day;
}

VeltraneUI::PresentationPolicy viewPolicy()
{
    return VeltraneUI::PresentationPolicy({.language = Language::en, .themeKey = "system"});
}

QStringList drawn(VeltraneUI::PageContext& context, std::optional<WidgetDay> day, WidgetSize size, QSize pixels)
{
    VeltraneUI::VeltraneWidgetView view(context);
    view.resize(pixels);
    view.setContent(std::move(day), size);
    view.grab();
    return view.drawnTexts();
}

TEST(VeltraneWidgetView, drawsOnlyTheOutOfRangeTextWithoutADay)
{
    VeltraneUI::PageContext context(viewPolicy());
    for (const WidgetSize size : CalendarCore::EnumTraits<WidgetSize>::allCases) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(size)));
        EXPECT_EQ(drawn(context, std::nullopt, size, {138, 138}), QStringList{QStringLiteral("Out of range")});
    }
}

TEST(VeltraneWidgetView, drawsWhatEachSizeHolds)
{
    VeltraneUI::PageContext context(viewPolicy());
    WidgetDay noLunar = viewDay();
    noLunar.lunar.reset();
    noLunar.termToday.reset();
    noLunar.nextTerm.reset();
    WidgetDay withCountdown = viewDay();
    withCountdown.countdowns.insert(withCountdown.countdowns.begin(),
                                    Countdown::Line{"Exam", {2026, 5, 6}, 1, Countdown::Target::Kind::reminder});
    withCountdown.upcoming = {{"Dentist", "Today 15:00"}};
    struct ViewCase {
        const char* name;
        WidgetDay day;
        WidgetSize size;
        QSize pixels;
        QStringList texts;
    };
    const ViewCase cases[] = {
        {"smallTermDay", viewDay(), WidgetSize::small, {138, 138},
         {"May \u00B7 Tuesday", "5", "Lunar month 3, day 19", "Start of Summer"}},
        {"smallHeaderAlone", noLunar, WidgetSize::small, {138, 138}, {"May \u00B7 Tuesday", "5"}},
        // Only a solar-term countdown: no countdown row; no favourable words: a dash.
        {"mediumEmptyList", viewDay(), WidgetSize::medium, {332, 138},
         {"May \u00B7 Tuesday", "5", "Lunar month 3, day 19", "Do", "Wedding Travel", "Avoid", "\u2014",
          "Start of Summer"}},
        {"mediumCountdown", withCountdown, WidgetSize::medium, {332, 138},
         {"May \u00B7 Tuesday", "5", "Lunar month 3, day 19", "Do", "Wedding Travel", "Avoid", "\u2014", "Start of Summer",
          "Tomorrow", "Exam"}},
        {"largeNoEvents", viewDay(), WidgetSize::large, {332, 350},
         {"May \u00B7 Tuesday", "5", "Lunar month 3, day 19", "moonphase.full.moon", "grid:42", "Do",
          "Wedding\u3000Travel", "Avoid", "\u2014", "Nothing coming up"}},
        {"largeEventsAndCountdown", withCountdown, WidgetSize::large, {332, 350},
         {"May \u00B7 Tuesday", "5", "Lunar month 3, day 19", "moonphase.full.moon", "grid:42", "Do",
          "Wedding\u3000Travel", "Avoid", "\u2014", "Today 15:00", "Dentist", "Tomorrow", "Exam"}},
        {"inline", viewDay(), WidgetSize::accessoryInline, {200, 20},
         {"Lunar month 3, day 19 \u00B7 Start of Summer"}},
        {"rectangularNoLunar", noLunar, WidgetSize::accessoryRectangular, {160, 60}, {"May 5", "Do Wedding Travel"}},
        {"circularTermDayShowsTheMoon", viewDay(), WidgetSize::accessoryCircular, {60, 60}, {"moonphase.full.moon"}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn(context, c.day, c.size, c.pixels), c.texts);
    }
    WidgetDay ahead = noLunar;
    ahead.nextTerm = Countdown::Line{"Grain Buds", {2026, 5, 21}, 16, Countdown::Target::Kind::solarTerm};
    EXPECT_EQ(drawn(context, ahead, WidgetSize::accessoryCircular, {60, 60}),
              (QStringList{QStringLiteral("Gra"), QStringLiteral("16")}));
    EXPECT_EQ(drawn(context, ahead, WidgetSize::small, {138, 138}).last(), QStringLiteral("Grain Buds \u00B7 16d"));
}

} // namespace

namespace {

// The large size's month grid draws the day on an accent tile that holds both of its lines whole: the
// day number and the lunar day below it keep a margin of the tile's colour on every side.
TEST(VeltraneWidgetView, todaysTileHoldsItsNumberAndLunarDay)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy(
        {.language = Language::zhHans, .productRegion = VeltraneUI::Region::mainland, .themeKey = "system"}));
    WidgetDay day = viewDay();
    day.date = {2026, 12, 18};
    day.dayNumber = "18";
    day.monthText = "12月";
    day.weekday = "星期五";
    day.lunar = "冬月初十";
    day.language = Language::zhHans;
    VeltraneUI::VeltraneWidgetView view(context);
    view.resize(332, 350);
    view.setContent(day, WidgetSize::large);
    // Three device pixels to a point, as on a dense screen, so the strokes can be told apart.
    QImage picture(QSize(332, 350) * 3, QImage::Format_RGB32);
    picture.setDevicePixelRatio(3);
    picture.fill(context.palette().color(QPalette::Window));
    view.render(&picture);
    ASSERT_TRUE(picture.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/Widget-large-todayTile.png")));
    const QRgb accent = context.color(context.theme().accent()).rgb();
    // The tile: the accent drawn in long runs (text in the accent runs short).
    QRect tile;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0, run = 0; x < picture.width(); ++x) {
            run = picture.pixel(x, y) == accent ? run + 1 : 0;
            if (run >= 20 * 3)
                tile |= QRect(x - run + 1, y, run, 1);
        }
    ASSERT_FALSE(tile.isEmpty()) << "today's tile is drawn in the accent";
    ASSERT_LT(tile.height(), 40 * 3) << "one tile, not the moon as well";
    // The rows inside the tile's straight sides that hold any text.
    std::vector<int> inked;
    for (int y = tile.top(); y <= tile.bottom(); ++y)
        for (int x = tile.left() + 12; x <= tile.right() - 12; ++x)
            if (picture.pixel(x, y) != accent) {
                inked.push_back(y);
                break;
            }
    ASSERT_FALSE(inked.empty());
    // Two lines: a gap of tile colour between them.
    int lines = 1;
    for (std::size_t i = 1; i < inked.size(); ++i)
        if (inked[i] > inked[i - 1] + 1)
            ++lines;
    EXPECT_EQ(lines, 2) << "the day number and the lunar day, apart";
    EXPECT_GE(inked.front() - tile.top(), 3) << "the number touches the tile's top";
    EXPECT_GE(tile.bottom() - inked.back(), 3) << "the lunar day runs to the tile's bottom edge, cut";
}

} // namespace
