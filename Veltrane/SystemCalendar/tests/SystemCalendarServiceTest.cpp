#include "SystemCalendar/SystemCalendarService.h"

#include "support/CalendarFolders.h"
#include "testing/TestWaits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;
using CalendarFolders::vcalendar;
using CalendarFolders::writeFile;
using Veltrane::SystemCalendarService;
using State = VeltraneUI::CalendarAccess::State;

constexpr std::int64_t mid2026March = 1773532800;   // 2026-03-15T00:00:00Z

// Two accounts, three calendars; the third is the app's own write calendar.
void fillFolders(const CalendarFolders::Place& place)
{
    const fs::path root = place.root();
    writeFile(root / "personal/displayname", "Personal");
    writeFile(root / "personal/home/displayname", "Home");
    writeFile(root / "personal/home/color", "#FF7F00");
    writeFile(root / "personal/home/standup.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:standup-1\r\nSUMMARY:Standup\r\n"
        "DTSTART;TZID=Europe/Berlin:20260302T090000\r\nDTEND;TZID=Europe/Berlin:20260302T091500\r\n"
        "RRULE:FREQ=WEEKLY;COUNT=6\r\nEXDATE;TZID=Europe/Berlin:20260316T090000\r\nEND:VEVENT\r\n"));
    writeFile(root / "personal/home/trip.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:trip-1\r\nSUMMARY:Trip\r\nDTSTART;VALUE=DATE:20260310\r\n"
        "DTEND;VALUE=DATE:20260312\r\nEND:VEVENT\r\n"));
    writeFile(root / "shared/family/meal.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:meal-1\r\nDTSTART:20260307T180000Z\r\nDTEND:20260307T200000Z\r\nEND:VEVENT\r\n"));
    writeFile(root / "local/veltrane/displayname", "Veltrane");
    writeFile(root / "local/veltrane/mine.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:mine-1\r\nSUMMARY:Mine\r\nDTSTART:20260308T100000Z\r\nEND:VEVENT\r\n"));
    (void)place.defaults().setString(SystemCalendarService::writeCalendarIDKey, "local/veltrane");
}

// Waits until the mirror's reads of the folders have posted their result.
void waitForMirror(SystemCalendarService& service)
{
    // A read that finds the mirror as it was emits nothing: wait for the read itself.
    const QDeadlineTimer limit(VeltraneTesting::answerLimitMs);
    while (service.isReading() && !limit.hasExpired())
        QTest::qWait(5);
    ASSERT_FALSE(service.isReading());
}

std::vector<std::string> titles(const std::vector<VeltraneUI::EventItem>& items)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.title);
    return out;
}

TEST(SystemCalendarService, readsTheAccessStateFromTheSetting)
{
    struct AccessCase {
        std::string_view name;
        std::optional<std::string> stored;
        bool folderExists;
        State state;
    };
    const AccessCase cases[] = {
        {"nothingDecided", std::nullopt, true, State::notDetermined},
        {"granted", "granted", true, State::authorized},
        {"grantedWithoutTheFolder", "granted", false, State::restricted},
        {"denied", "denied", true, State::denied},
        {"unknownText", "maybe", true, State::notDetermined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarFolders::Place place;
        if (c.folderExists)
            fs::create_directories(place.root());
        if (c.stored)
            (void)place.defaults().setString(Platform::SystemCalendarStore::accessKey, *c.stored);
        else
            (void)place.defaults().remove(Platform::SystemCalendarStore::accessKey);
        SystemCalendarService service(place.defaults(), place.store(), mid2026March);
        QSignalSpy spy(&service, &SystemCalendarService::stateChanged);
        service.refreshState();
        EXPECT_EQ(service.state(), c.state);
        EXPECT_EQ(spy.count(), 1);
    }
    CalendarFolders::Place place;
    SystemCalendarService relative(place.defaults(), std::make_unique<Platform::SystemCalendarStore>(place.defaults(), "calendars"));
    relative.refreshState();
    EXPECT_EQ(relative.state(), State::restricted);
}

TEST(SystemCalendarService, listsCalendarsAndLoadsTheSelectionOnce)
{
    CalendarFolders::Place place;
    fillFolders(place);
    struct SelectionCase {
        std::string_view name;
        std::optional<nlohmann::json> stored;
        std::set<std::string> selected;
    };
    const SelectionCase cases[] = {
        {"nothingStoredSelectsAll", std::nullopt, {"local/veltrane", "personal/home", "shared/family"}},
        {"emptyArraySelectsNone", nlohmann::json::array(), {}},
        {"deletedCalendarsDropped", nlohmann::json{"personal/home", "gone/away"}, {"personal/home"}},
        {"wrongTypeSelectsAll", nlohmann::json{1, 2}, {"local/veltrane", "personal/home", "shared/family"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            (void)place.defaults().setArray(SystemCalendarService::selectedIDsKey, *c.stored);
        else
            (void)place.defaults().remove(SystemCalendarService::selectedIDsKey);
        SystemCalendarService service(place.defaults(), place.store(), mid2026March);
        service.refreshState();
        service.loadCalendars();
        EXPECT_EQ(service.selectedCalendarIDs(), c.selected);
        EXPECT_TRUE(service.selectionLoaded());
    }

    SystemCalendarService service(place.defaults(), place.store(), mid2026March);
    (void)place.defaults().remove(SystemCalendarService::selectedIDsKey);
    service.setSelectedCalendarIDs({"personal/home"});   // before loading: published, not stored
    EXPECT_FALSE(place.defaults().contains(SystemCalendarService::selectedIDsKey));
    service.refreshState();
    service.loadCalendars();
    const std::vector<VeltraneUI::PickerCalendar> expected{
        {.id = "local/veltrane", .title = "Veltrane", .account = "local", .colorHex = std::nullopt},
        {.id = "personal/home", .title = "Home", .account = "Personal", .colorHex = "FF7F00"},
        {.id = "shared/family", .title = "family", .account = "shared", .colorHex = std::nullopt},
    };
    EXPECT_EQ(service.calendars(), expected);
    service.setSelectedCalendarIDs(service.selectedCalendarIDs());   // the same set: not stored
    EXPECT_FALSE(place.defaults().contains(SystemCalendarService::selectedIDsKey));
    service.setSelectedCalendarIDs({"shared/family"});
    EXPECT_EQ(place.defaults().array(SystemCalendarService::selectedIDsKey), nlohmann::json{"shared/family"});
    // Calendars added later are not chosen by themselves.
    writeFile(place.root() / "shared/later/displayname", "Later");
    service.loadCalendars();
    EXPECT_EQ(service.selectedCalendarIDs(), std::set<std::string>{"shared/family"});
}

TEST(SystemCalendarService, mirrorsChosenCalendarsWithStableOccurrenceIds)
{
    CalendarFolders::Place place;
    fillFolders(place);
    SystemCalendarService service(place.defaults(), place.store(), mid2026March);
    service.reload();
    waitForMirror(service);
    ASSERT_EQ(service.state(), State::authorized);
    // The write calendar is chosen too, and still left out.
    EXPECT_TRUE(service.selectedCalendarIDs().contains("local/veltrane"));
    const std::vector<std::string> expected{"Standup", "Standup", "Standup", "Standup", "Standup", "Trip", ""};
    EXPECT_EQ(titles(service.mirror()), expected);
    const auto& first = service.mirror().front();
    EXPECT_EQ(first.id, SystemCalendarService::occurrenceID("personal/home|standup-1", 1772438400.0));
    EXPECT_EQ(first.source, VeltraneUI::EventItem::Source::system);
    EXPECT_EQ(first.recurrence, VeltraneUI::EventItem::Recurrence::none);
    EXPECT_EQ(first.timeZoneID, "Europe/Berlin");
    EXPECT_EQ(first.start, (CalendarCore::CivilDate{2026, 3, 2}));
    EXPECT_EQ(first.startMinutes, 540);
    EXPECT_EQ(first.endMinutes, 555);
    const auto& trip = service.mirror()[5];
    EXPECT_TRUE(trip.isAllDay);
    EXPECT_EQ(trip.start, (CalendarCore::CivilDate{2026, 3, 10}));
    EXPECT_EQ(trip.end, (CalendarCore::CivilDate{2026, 3, 11}));

    std::set<QUuid> ids;
    for (const auto& item : service.mirror())
        ids.insert(item.id);
    EXPECT_EQ(ids.size(), service.mirror().size());
    const auto before = service.mirror();
    service.refreshMirror(std::nullopt, SystemCalendarService::defaultSpanDays);
    waitForMirror(service);
    EXPECT_EQ(service.mirror(), before);

    service.setSelectedCalendarIDs({});
    service.refreshMirror(std::nullopt, SystemCalendarService::defaultSpanDays);
    EXPECT_TRUE(service.mirror().empty());
}

// Each page shown asks for the mirror again; only a mirror that differs from the one shown is
// published, so the window is not rebuilt for nothing.
TEST(SystemCalendarService, publishesOnlyAMirrorThatChanged)
{
    CalendarFolders::Place place;
    fillFolders(place);
    {
        CalendarFolders::Place closed;
        fillFolders(closed);
        (void)closed.defaults().setString(Platform::SystemCalendarStore::accessKey, "denied");
        SystemCalendarService off(closed.defaults(), closed.store(), mid2026March);
        off.reload();
        QSignalSpy published(&off, &SystemCalendarService::mirrorChanged);
        for (int page = 1; page <= 3; ++page)
            off.refreshMirror(mid2026March + page * 31 * 86'400, SystemCalendarService::defaultSpanDays);
        QCoreApplication::processEvents();
        EXPECT_EQ(published.count(), 0) << "access off: the empty mirror stays empty";
    }
    SystemCalendarService service(place.defaults(), place.store(), mid2026March);
    service.reload();
    waitForMirror(service);
    ASSERT_FALSE(service.mirror().empty());
    QSignalSpy published(&service, &SystemCalendarService::mirrorChanged);
    service.refreshMirror(std::nullopt, SystemCalendarService::defaultSpanDays);
    waitForMirror(service);
    EXPECT_EQ(published.count(), 0) << "the same folders read again";
    service.setSelectedCalendarIDs({});
    service.refreshMirror(std::nullopt, SystemCalendarService::defaultSpanDays);
    EXPECT_EQ(published.count(), 1) << "no calendar chosen any more: the mirror empties";
    EXPECT_TRUE(service.mirror().empty());
}

TEST(SystemCalendarService, occurrenceIdsAndTheRecentreRule)
{
    EXPECT_EQ(SystemCalendarService::occurrenceID("abc", 0.0), QUuid::fromString(QStringLiteral("0FEBB822-0169-57CE-A741-3D3B5278436F")));
    struct TextCase {
        std::string_view name;
        double seconds;
        std::string_view text;
    };
    constexpr TextCase texts[] = {
        {"zero", 0.0, "0.0"}, {"whole", 10.0, "10.0"}, {"half", 10.5, "10.5"},
        {"negative", -86400.0, "-86400.0"}, {"present", 1772438400.0, "1772438400.0"},
    };
    for (const auto& c : texts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemCalendarService::startText(c.seconds), c.text);
    }
    EXPECT_FALSE(SystemCalendarService::needsRecentre(0, 5'184'000));
    EXPECT_TRUE(SystemCalendarService::needsRecentre(0, 5'184'001));
    EXPECT_TRUE(SystemCalendarService::needsRecentre(0, -5'184'001));
}

TEST(SystemCalendarService, aFolderChangeRefreshesTheMirror)
{
    CalendarFolders::Place place;
    fillFolders(place);
    SystemCalendarService service(place.defaults(), place.store(), mid2026March);
    service.reload();
    waitForMirror(service);
    const auto before = service.mirror().size();
    QSignalSpy spy(&service, &SystemCalendarService::mirrorChanged);
    writeFile(place.root() / "shared/family/late.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:late-1\r\nSUMMARY:Late\r\nDTSTART:20260320T100000Z\r\nEND:VEVENT\r\n"));
    ASSERT_TRUE(spy.wait(VeltraneTesting::answerLimitMs));
    EXPECT_EQ(service.mirror().size(), before + 1);
}

} // namespace

namespace {

TEST(SystemCalendarService, readsTheFoldersOffTheMainThreadAndKeepsTheLastRequest)
{
    CalendarFolders::Place place;
    fillFolders(place);
    // A folder that froze the window when it was read on the main thread.
    std::string hostile;
    for (int i = 0; i < 40; ++i)
        hostile += "BEGIN:VEVENT\r\nUID:friday-" + std::to_string(i) + "\r\nSUMMARY:Never\r\nDTSTART:20250105T090000Z\r\n"
                   "RRULE:FREQ=MONTHLY;BYDAY=-9FR\r\nEND:VEVENT\r\n";
    for (int i = 0; i < 1000; ++i)
        hostile += "BEGIN:VEVENT\r\nUID:second-" + std::to_string(i) + "\r\nSUMMARY:Tick\r\nDTSTART:20250101T000000Z\r\n"
                   "RRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n";
    writeFile(place.root() / "shared/family/hostile.ics", vcalendar(hostile));
    SystemCalendarService service(place.defaults(), place.store(), mid2026March);
    service.reload();
    EXPECT_TRUE(service.isReading());
    // A second request during the read: only its window is published.
    constexpr std::int64_t mid2030March = 1899849600;   // 2030-03-15T00:00:00Z
    service.refreshMirror(mid2030March, 10);
    waitForMirror(service);
    EXPECT_EQ(service.center(), mid2030March);
    ASSERT_FALSE(service.mirror().empty());
    for (const auto& item : service.mirror()) {
        EXPECT_EQ(item.title, "Tick");
        EXPECT_GE(item.start, (CalendarCore::CivilDate{2030, 3, 4}));
        EXPECT_LE(item.start, (CalendarCore::CivilDate{2030, 3, 26}));
    }
    EXPECT_LE(service.mirror().size(), static_cast<std::size_t>(Platform::SystemCalendarStore::maxFastOccurrencesPerRead
                                                                + Platform::SystemCalendarStore::maxFastExpansionSteps));
}

TEST(SystemCalendarService, aReadUnderWayEndsWithTheService)
{
    CalendarFolders::Place place;
    fillFolders(place);
    {
        SystemCalendarService service(place.defaults(), place.store(), mid2026March);
        service.reload();
        EXPECT_TRUE(service.isReading());
    }
    // The result posted to the service that is gone is dropped.
    QCoreApplication::processEvents();
}

} // namespace
