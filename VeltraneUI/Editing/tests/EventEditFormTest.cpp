#include "Editing/EventEditForm.h"

#include "ZoneVariable.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::EventEditForm;
using VeltraneUI::EventItem;

namespace {

// The new event the app opens the editor with: today 09:00-10:00, a 15-minute alert.
EventItem formEvent(const CivilDate& day = {2026, 5, 12})
{
    EventItem event;
    event.id = QUuid::fromString(QStringLiteral("{8d1c7a56-2b4e-4f1a-9b1e-3c5d7e9f0a11}"));
    event.start = day;
    event.end = day;
    event.startMinutes = 540;
    event.endMinutes = 600;
    event.timeZoneID = "Asia/Taipei";
    event.alarmOffsetMinutes = 15;
    return event;
}

EventItem formTimed(std::int64_t startMinutes, std::int64_t endMinutes, const CivilDate& day = {2026, 5, 12})
{
    EventItem event = formEvent(day);
    event.startMinutes = startMinutes;
    event.endMinutes = endMinutes;
    return event;
}

struct FormTimes {
    CivilDate start;
    std::int64_t startMinutes;
    CivilDate end;
    std::int64_t endMinutes;
    friend bool operator==(const FormTimes&, const FormTimes&) = default;
};

FormTimes timesOf(const EventItem& event)
{
    return {event.start, event.startMinutes, event.end, event.endMinutes};
}

void PrintTo(const FormTimes& t, std::ostream* out)
{
    *out << t.start.description() << ' ' << t.startMinutes << " - " << t.end.description() << ' ' << t.endMinutes;
}


} // namespace

TEST(EventEditForm, titleDecidesOnlyWhetherSaveIsOffered)
{
    struct TitleCase {
        std::string_view name;
        std::string title;
        bool canSave;
    };
    const TitleCase cases[] = {
        {"empty", "", false},
        {"spacesAndLineBreaks", "  \n\t \r\n", false},
        {"ideographicSpaceOnly", "\u3000", false},
        {"surroundingSpacesKept", " Tea ", true},
        {"markupStaysCharacters", "<b>x</b>", true},
        {"longTitleHasNoLimit", std::string(200, 'a'), true},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventEditForm form(formEvent());
        form.setTitle(c.title);
        EXPECT_EQ(form.canSave(), c.canSave);
        EXPECT_EQ(form.event().title, c.title);
        EXPECT_EQ(form.finished().title, c.title);   // saved as typed, never trimmed
    }
}

TEST(EventEditForm, startChangesCarryTheEndAlong)
{
    struct StartCase {
        std::string_view name;
        EventItem event;
        std::function<void(EventEditForm&)> edit;
        FormTimes shown;      // the working copy after the edit
        FormTimes saved;      // what the save hands over
    };
    const CivilDate day{2026, 5, 12};
    const CivilDate next{2026, 5, 13};
    const StartCase cases[] = {
        {"laterStartPushesTheEnd", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartMinutes(720); }, {day, 720, day, 780}, {day, 720, day, 780}},
        {"lateStartStopsAt2359", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartMinutes(1410); }, {day, 1410, day, 1439}, {day, 1410, day, 1439}},
        {"lastMinuteStart", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartMinutes(1439); }, {day, 1439, day, 1439}, {day, 1439, day, 1439}},
        {"nextDayStart", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartDay({2026, 5, 13}); }, {next, 600, next, 660}, {next, 600, next, 660}},
        {"earlierStartLeavesTheEnd", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartMinutes(480); }, {day, 480, day, 660}, {day, 480, day, 660}},
        {"endBeforeStartWaitsForTheSave", formTimed(600, 660),
         [](EventEditForm& f) { f.setEndMinutes(540); }, {day, 600, day, 540}, {day, 600, day, 660}},
        {"endDayBeforeStartDay", formTimed(600, 660),
         [](EventEditForm& f) { f.setEndDay({2026, 5, 11}); }, {day, 600, {2026, 5, 11}, 660}, {day, 600, day, 660}},
        {"endEqualToStartStays", formTimed(600, 660),
         [](EventEditForm& f) { f.setEndMinutes(600); }, {day, 600, day, 600}, {day, 600, day, 600}},
        {"multiDayEventKeepsItsEnd", [&] { auto e = formTimed(600, 660); e.end = {2026, 5, 14}; return e; }(),
         [](EventEditForm& f) { f.setStartDay({2026, 5, 13}); }, {next, 600, {2026, 5, 14}, 660},
         {next, 600, {2026, 5, 14}, 660}},
        {"sameStartChangesNothing", formTimed(600, 540),
         [](EventEditForm& f) { f.setStartMinutes(600); }, {day, 600, day, 540}, {day, 600, day, 660}},
        {"startBeforeFirstDayIsHeld", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartDay({1900, 12, 31}); }, {{1901, 1, 1}, 600, day, 660},
         {{1901, 1, 1}, 600, day, 660}},
        {"endAfterLastDayIsHeld", formTimed(600, 660),
         [](EventEditForm& f) { f.setEndDay({2101, 1, 1}); }, {day, 600, {2100, 12, 31}, 660},
         {day, 600, {2100, 12, 31}, 660}},
        {"impossibleDayIsIgnored", formTimed(600, 660),
         [](EventEditForm& f) { f.setStartDay({2026, 2, 30}); }, {day, 600, day, 660}, {day, 600, day, 660}},
        {"minutesOutsideTheDayAreHeld", formTimed(600, 660),
         [](EventEditForm& f) {
             f.setEndMinutes(5000);
             f.setStartMinutes(-20);
         },
         {day, 0, day, 1439}, {day, 0, day, 1439}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventEditForm form(c.event);
        c.edit(form);
        EXPECT_EQ(timesOf(form.event()), c.shown);
        EXPECT_EQ(timesOf(form.finished()), c.saved);
    }
}

// Days and minutes are stored as the civil values they are; a time that the clock change skips on
// that day stays what the user entered, whichever zone the event or the machine is in.
TEST(EventEditForm, skippedWallTimesAreStoredAsEntered)
{
    struct GapCase {
        std::string_view name;
        const char* zone;
        CivilDate springForward;
    };
    const GapCase cases[] = {
        {"newYork", "America/New_York", {2026, 3, 8}},
        {"berlin", "Europe/Berlin", {2026, 3, 29}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VeltraneTesting::ZoneVariable zone(c.zone);
        EventItem event = formEvent({2026, 3, 1});
        event.timeZoneID = c.zone;
        EventEditForm form(event);
        form.setStartDay(c.springForward);
        form.setStartMinutes(2 * 60 + 30);
        form.setEndDay(c.springForward);
        form.setEndMinutes(3 * 60 + 30);
        const EventItem saved = form.finished();
        EXPECT_EQ(timesOf(saved), (FormTimes{c.springForward, 150, c.springForward, 210}));
        EXPECT_EQ(saved.timeZoneID, c.zone);
    }
}

TEST(EventEditForm, allDayKeepsBothTimes)
{
    EventEditForm form(formTimed(615, 705));
    form.setAllDay(true);
    EXPECT_TRUE(form.event().isAllDay);
    EXPECT_EQ(form.event().startMinutes, 615);
    EXPECT_EQ(form.event().endMinutes, 705);
    form.setEndDay({2026, 5, 14});   // a day picked while all-day leaves the times alone
    form.setAllDay(false);
    EXPECT_EQ(timesOf(form.event()), (FormTimes{{2026, 5, 12}, 615, {2026, 5, 14}, 705}));
    EXPECT_TRUE(form.hasChanges());
}

TEST(EventEditForm, repeatChoicesAndTheCustomNote)
{
    using R = EventItem::Recurrence;
    struct RepeatCase {
        std::string_view name;
        R stored;
        std::optional<R> chosen;
        std::vector<R> choices;
        bool note;
    };
    const std::vector<R> plain{R::none, R::daily, R::weekly, R::monthly, R::yearly};
    const RepeatCase cases[] = {
        {"plainEvent", R::none, std::nullopt, plain, false},
        {"customListedLast", R::custom, std::nullopt, {R::none, R::daily, R::weekly, R::monthly, R::yearly, R::custom}, true},
        {"leavingCustomDropsIt", R::custom, R::weekly, plain, false},
        {"weeklyToYearly", R::weekly, R::yearly, plain, false},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem event = formEvent();
        event.recurrence = c.stored;
        EventEditForm form(event);
        if (c.chosen)
            form.setRecurrence(*c.chosen);
        EXPECT_EQ(form.repeatChoices(), c.choices);
        EXPECT_EQ(form.showsCustomRepeatNote(), c.note);
    }
}

TEST(EventEditForm, alertChoices)
{
    using Offset = std::optional<std::int64_t>;
    const std::vector<Offset> fixed{std::nullopt, 0, 5, 15, 30, 60, 1440};
    struct AlertCase {
        std::string_view name;
        Offset stored;
        std::optional<Offset> chosen;   // none: left alone
        Offset saved;
        std::vector<Offset> choices;
    };
    auto with = [&](Offset extra) {
        auto all = fixed;
        all.push_back(extra);
        return all;
    };
    const AlertCase cases[] = {
        {"noneStoresNothing", 15, Offset{}, std::nullopt, fixed},
        {"dayBefore", 15, Offset{1440}, 1440, fixed},
        {"atTheStart", std::nullopt, Offset{0}, 0, fixed},
        {"unlistedOffsetIsKept", 10, std::nullopt, 10, with(10)},
        {"unlistedOffsetGoesOnceReplaced", 10, Offset{30}, 30, fixed},
        {"negativeOffsetIsKept", -5, std::nullopt, -5, with(-5)},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem event = formEvent();
        event.alarmOffsetMinutes = c.stored;
        EventEditForm form(event);
        if (c.chosen)
            form.setAlarmOffset(*c.chosen);
        EXPECT_EQ(form.finished().alarmOffsetMinutes, c.saved);
        EXPECT_EQ(form.alertPickerChoices(), c.choices);
    }
}

TEST(EventEditForm, optionalTextsAndWhetherAnythingChanged)
{
    using T = EventEditForm::Text;
    struct ChangeCase {
        std::string_view name;
        std::function<void(EventEditForm&)> edit;
        bool changed;
    };
    const ChangeCase cases[] = {
        {"untouched", [](EventEditForm&) {}, false},
        {"locationTypedAndDeleted",
         [](EventEditForm& f) {
             f.setText(T::location, "Taipei 101");
             f.setText(T::location, "");
         },
         false},
        {"spacesAreAText", [](EventEditForm& f) { f.setText(T::notes, "  "); }, true},
        {"titleBackToTheOriginal",
         [](EventEditForm& f) {
             f.setTitle("Tea");
             f.setTitle("Caf\xC3\xA9");
         },
         false},
        {"composedAndDecomposedAreOneTitle", [](EventEditForm& f) { f.setTitle("Cafe\xCC\x81"); }, false},
        {"pinAloneIsNoChange", [](EventEditForm& f) { f.setPin(true); }, false},
        {"startMovedAndBack",
         [](EventEditForm& f) {
             f.setStartMinutes(570);
             f.setStartMinutes(540);
         },
         false},
        {"startPastTheEndStaysChanged",
         [](EventEditForm& f) {
             f.setStartMinutes(720);
             f.setStartMinutes(540);
         },
         true},
        {"category", [](EventEditForm& f) { f.setCategory(EventItem::Category::work); }, true},
        {"allDay", [](EventEditForm& f) { f.setAllDay(true); }, true},
        {"alert", [](EventEditForm& f) { f.setAlarmOffset(std::nullopt); }, true},
        {"url", [](EventEditForm& f) { f.setText(T::url, "example.com/a b"); }, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem event = formEvent();
        event.title = "Caf\xC3\xA9";   // é composed
        EventEditForm form(event, false);
        c.edit(form);
        EXPECT_EQ(form.hasChanges(), c.changed);
    }

    EventEditForm form(formEvent());
    form.setText(T::url, "example.com/a b");
    form.setText(T::tags, " a, b ,c");
    EXPECT_EQ(form.finished().url, "example.com/a b");   // neither checked nor split
    EXPECT_EQ(form.finished().tagsRaw, " a, b ,c");
    EXPECT_EQ(form.text(T::tags), " a, b ,c");
    EXPECT_EQ(form.text(T::location), "");
    EXPECT_EQ(form.finished().location, std::nullopt);
}

TEST(EventEditForm, countdownPinIsReportedOnlyWhenItMoved)
{
    struct PinCase {
        std::string_view name;
        std::optional<bool> pinned;
        std::optional<bool> switched;   // none: switch untouched
        bool shown;
        std::optional<bool> reported;
    };
    const PinCase cases[] = {
        {"noPinOffered", std::nullopt, std::nullopt, false, std::nullopt},
        {"noPinOfferedButSwitched", std::nullopt, true, true, std::nullopt},
        {"pinnedUntouched", true, std::nullopt, true, std::nullopt},
        {"unpinnedUntouched", false, std::nullopt, false, std::nullopt},
        {"pinning", false, true, true, true},
        {"unpinning", true, false, false, false},
        {"switchedBack", true, true, true, std::nullopt},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventEditForm form(formEvent(), c.pinned);
        if (c.switched)
            form.setPin(*c.switched);
        EXPECT_EQ(form.pin(), c.shown);
        EXPECT_EQ(form.pinToReport(), c.reported);
    }
}

TEST(EventEditForm, repeatTidyingOnStartChangeAndSave)
{
    EventItem event = formEvent({2026, 5, 1});
    event.recurrence = EventItem::Recurrence::daily;
    event.excludedDates = {{2026, 5, 3}, {2026, 5, 6}, {2026, 5, 9}};
    event.repeatUntil = CivilDate{2026, 6, 1};

    EventEditForm form(event);
    form.setStartDay({2026, 5, 5});
    EXPECT_EQ(form.event().excludedDates, (std::set<CivilDate>{{2026, 5, 6}, {2026, 5, 9}}));
    EXPECT_EQ(form.event().repeatUntil, (CivilDate{2026, 6, 1}));

    form.setRecurrence(EventItem::Recurrence::none);
    EXPECT_EQ(form.event().excludedDates.size(), 2U);   // a repeat change alone does not tidy
    const EventItem saved = form.finished();
    EXPECT_TRUE(saved.excludedDates.empty());
    EXPECT_EQ(saved.repeatUntil, std::nullopt);
    EXPECT_EQ(form.event().excludedDates.size(), 2U);   // the working copy keeps what it showed
}
