#include "WidgetSharedViews/VeltraneWidgetView.h"

#include "Kit/PageContext.h"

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
