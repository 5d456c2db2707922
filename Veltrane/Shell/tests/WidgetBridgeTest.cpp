#include "Shell/WidgetBridge.h"

#include "Schedule/EventItem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Veltrane::WidgetBridge::Publication;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::WidgetSnapshot;
namespace WidgetBridge = Veltrane::WidgetBridge;

EventItem bridgeEvent(std::string title, const CivilDate& start, std::int64_t minutes = 600,
                      EventItem::Recurrence recurrence = EventItem::Recurrence::none)
{
    EventItem event;
    event.id = QUuid::createUuid();
    event.title = std::move(title);
    event.start = event.end = start;
    event.startMinutes = minutes;
    event.endMinutes = minutes;
    event.recurrence = recurrence;
    event.timeZoneID = "UTC";
    return event;
}

TEST(WidgetBridge, listsTheComingLocalEvents)
{
    constexpr CivilDate today{2026, 3, 5};
    struct UpcomingCase {
        const char* name;
        std::vector<EventItem> events;
        std::vector<std::string> titles;   // of the listed entries, in order
    };
    EventItem twoDays = bridgeEvent("Trip", {2026, 3, 4});
    twoDays.end = {2026, 3, 5};
    EventItem mirrored = bridgeEvent("Mirrored", {2026, 3, 6});
    mirrored.source = EventItem::Source::system;
    std::vector<EventItem> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(bridgeEvent("E" + std::to_string(i), {2026, 3, 6 + i % 7}, 600 + i));
    const UpcomingCase cases[] = {
        {"none", {}, {}},
        {"fourteenDaysAheadIsIn", {bridgeEvent("Last", {2026, 3, 19}), bridgeEvent("Late", {2026, 3, 20})}, {"Last"}},
        {"startedYesterdayIsOut", {twoDays}, {}},
        {"mirroredSystemEventsAreOut", {mirrored}, {}},
        {"sameMinuteKeepsTheListOrder", {bridgeEvent("B", {2026, 3, 7}), bridgeEvent("A", {2026, 3, 7})}, {"B", "A"}},
        {"byDayThenMinute", {bridgeEvent("Late", {2026, 3, 7}, 900), bridgeEvent("Early", {2026, 3, 7}, 60),
                             bridgeEvent("Today", today, 1000)}, {"Today", "Early", "Late"}},
        {"titlesTrimmed", {bridgeEvent("  Word \n", today)}, {"Word"}},
        {"thirteenGiveTwelve", thirteen, {"E0", "E7", "E1", "E8", "E2", "E9", "E3", "E10", "E4", "E11", "E5", "E12"}},
        {"dailyFillsTheList", {bridgeEvent("Daily", today, 600, EventItem::Recurrence::daily)},
         std::vector<std::string>(12, "Daily")},
    };
    for (const UpcomingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto upcoming = WidgetBridge::upcomingEvents(c.events, today);
        std::vector<std::string> titles;
        for (const auto& entry : upcoming)
            titles.push_back(entry.title);
        EXPECT_EQ(titles, c.titles);
    }
    EventItem allDay = bridgeEvent("Holiday", today, 75);
    allDay.isAllDay = true;
    EXPECT_EQ(WidgetBridge::upcomingEvents(std::vector{allDay}, today).front(),
              WidgetSnapshot::UpcomingEvent::make("Holiday", today, 75, true));
}

TEST(WidgetBridge, publishesOnlyAChangedSnapshot)
{
    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "group.defaults.json";
    const WidgetSnapshot snapshot = WidgetSnapshot::fallback({}, "UTC", 100);

    EXPECT_EQ(WidgetBridge::publish(snapshot, std::nullopt), Publication::noSuite);
    EXPECT_EQ(WidgetBridge::publish(snapshot, Platform::Defaults(file)), Publication::written);
    WidgetSnapshot later = snapshot;
    later.writtenAt = 200;
    EXPECT_EQ(WidgetBridge::publish(later, Platform::Defaults(file)), Publication::unchanged);
    const auto stored = Platform::Defaults(file).data(WidgetSnapshot::defaultsKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(WidgetSnapshot::decode(std::string(stored->begin(), stored->end()))->writtenAt, 100);

    // A stored value that is no snapshot is replaced.
    ASSERT_FALSE(Platform::Defaults(file).setData(WidgetSnapshot::defaultsKey, {'{', '}'}));
    EXPECT_EQ(WidgetBridge::publish(later, Platform::Defaults(file)), Publication::written);
    const auto replaced = Platform::Defaults(file).data(WidgetSnapshot::defaultsKey);
    EXPECT_EQ(WidgetSnapshot::decode(std::string(replaced->begin(), replaced->end())), later);
}

} // namespace
