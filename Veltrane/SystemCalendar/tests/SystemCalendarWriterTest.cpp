#include "SystemCalendar/SystemCalendarWriter.h"

#include "support/CalendarFolders.h"
#include "testing/TestWaits.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using CalendarFolders::readText;
using CalendarFolders::vcalendar;
using CalendarFolders::writeFile;
using VeltraneUI::EventItem;
using Veltrane::SystemCalendarWriter;

std::int64_t unixNowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Veltrane::ReferenceTime::Seconds stampAt(std::int64_t unixSeconds)
{
    return Veltrane::ReferenceTime::fromUnixSeconds(unixSeconds);
}

// The app's side of the script: its events and their stamps, and the edits it applies.
struct AppSide {
    std::vector<EventItem> events;
    std::map<QUuid, Veltrane::ReferenceTime::Seconds> stamps;

    void store(const EventItem& event, std::int64_t at)
    {
        auto found = std::find_if(events.begin(), events.end(), [&](const EventItem& e) { return e.id == event.id; });
        if (found == events.end())
            events.push_back(event);
        else
            *found = event;
        stamps[event.id] = stampAt(at);
    }
    void erase(const QUuid& id)
    {
        std::erase_if(events, [&](const EventItem& e) { return e.id == id; });
        stamps.erase(id);
    }
};

EventItem appEvent(std::string title, CalendarCore::CivilDate start, std::int64_t minutes)
{
    EventItem event;
    event.id = QUuid::createUuid();
    event.title = std::move(title);
    event.start = start;
    event.end = start;
    event.startMinutes = minutes;
    event.endMinutes = minutes + 60;
    event.timeZoneID = "Asia/Seoul";
    return event;
}

std::vector<EventItem> threeEvents(CalendarCore::CivilDate near)
{
    EventItem weekly = appEvent("Choir", near, 19 * 60);
    weekly.recurrence = EventItem::Recurrence::weekly;
    weekly.excludedDates = {VeltraneUI::EventAlerts::addingDays(7, near)};
    weekly.alarmOffsetMinutes = 30;
    weekly.location = "Hall";
    EventItem allDay = appEvent("Holiday", VeltraneUI::EventAlerts::addingDays(3, near), 0);
    allDay.isAllDay = true;
    allDay.end = VeltraneUI::EventAlerts::addingDays(4, near);
    EventItem timed = appEvent("Flight", VeltraneUI::EventAlerts::addingDays(5, near), 8 * 60 + 30);
    timed.timeZoneID = "America/New_York";
    timed.notes = "Gate 12";
    timed.url = "https://example.com/booking";
    return {weekly, allDay, timed};
}

CalendarCore::CivilDate today()
{
    return *CalendarCore::CivilDate::fromDayNumber(unixNowSeconds() / 86400 + CalendarCore::unixEpochDayNumber);
}

std::map<std::string, std::string> linkMap(const Platform::Defaults& defaults)
{
    std::map<std::string, std::string> map;
    if (const auto stored = defaults.dictionary(SystemCalendarWriter::writeMapKey))
        for (const auto& [key, value] : stored->items())
            map[key] = value.get<std::string>();
    return map;
}

std::string idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

fs::path fileOfItem(const fs::path& root, const std::string& itemID)
{
    const auto bar = itemID.find('|');
    return root / itemID.substr(0, bar) / (Platform::SystemCalendarText::sha256Hex(itemID.substr(bar + 1)) + ".ics");
}

// Every entry below `folder`, to tell that nothing was written elsewhere.
std::set<std::string> entriesBelow(const fs::path& folder)
{
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        out.insert(fs::relative(entry.path(), folder).string());
    return out;
}

void setModified(const fs::path& file, std::int64_t unixSeconds)
{
    const struct utimbuf times{unixSeconds, unixSeconds};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
}

TEST(SystemCalendarWriter, scriptedRounds)
{
    CalendarFolders::Place place;
    const fs::path root = place.root();
    writeFile(root / "personal/home/displayname", "Home");
    SystemCalendarWriter writer(place.defaults(), place.store(), "UTC");
    AppSide app;
    const std::int64_t start = unixNowSeconds();
    for (const auto& event : threeEvents(today()))
        app.store(event, start - 3600);

    // Round 1: the calendar is made and the three events are written.
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());
    const auto calendarID = place.defaults().string(SystemCalendarWriter::writeCalendarIDKey);
    ASSERT_EQ(calendarID, "local/veltrane");
    EXPECT_EQ(readText(root / "local/veltrane/displayname"), "Veltrane");
    auto links = linkMap(place.defaults());
    ASSERT_EQ(links.size(), 3u);
    for (const auto& event : app.events)
        EXPECT_TRUE(fs::is_regular_file(fileOfItem(root, links[idText(event.id)])));
    const std::string weeklyText = readText(fileOfItem(root, links[idText(app.events[0].id)]));
    EXPECT_NE(weeklyText.find("RRULE:FREQ=WEEKLY"), std::string::npos);
    EXPECT_NE(weeklyText.find("EXDATE;TZID=Asia/Seoul:"), std::string::npos);
    EXPECT_NE(weeklyText.find("TRIGGER:-PT30M"), std::string::npos);

    // Round 2: a language change renames the calendar; nothing else is written.
    std::map<std::string, struct stat> before;
    for (const auto& [appKey, item] : links) {
        struct stat info {};
        ::stat(fileOfItem(root, item).c_str(), &info);
        before[item] = info;
    }
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    EXPECT_EQ(readText(root / "local/veltrane/displayname"), "辰冊");
    for (const auto& [item, info] : before) {
        struct stat now {};
        ::stat(fileOfItem(root, item).c_str(), &now);
        EXPECT_EQ(now.st_ino, info.st_ino) << item;
    }

    // An outside edit comes back once; after the app stored it the rounds are quiet.
    const fs::path choirFile = fileOfItem(root, links[idText(app.events[0].id)]);
    std::string edited = readText(choirFile);
    edited.replace(edited.find("SUMMARY:Choir"), 13, "SUMMARY:Choir practice");
    writeFile(choirFile, edited);
    setModified(choirFile, start + 100);
    auto inbound = writer.sync(app.events, app.stamps, "辰冊");
    ASSERT_EQ(inbound.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<SystemCalendarWriter::Upsert>(inbound[0]));
    const EventItem changed = std::get<SystemCalendarWriter::Upsert>(inbound[0]).event;
    EXPECT_EQ(changed.id, app.events[0].id);
    EXPECT_EQ(changed.title, "Choir practice");
    EXPECT_EQ(changed.recurrence, EventItem::Recurrence::weekly);
    EXPECT_EQ(changed.alarmOffsetMinutes, 30);
    EXPECT_EQ(changed.excludedDates, app.events[0].excludedDates);
    app.store(changed, start + 200);
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    struct stat settled {};
    ::stat(choirFile.c_str(), &settled);
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    struct stat quiet {};
    ::stat(choirFile.c_str(), &quiet);
    EXPECT_EQ(quiet.st_ino, settled.st_ino);

    // A deleted file gives a deletion, once.
    const QUuid holidayID = app.events[1].id;
    fs::remove(fileOfItem(root, links[idText(holidayID)]));
    inbound = writer.sync(app.events, app.stamps, "辰冊");
    ASSERT_EQ(inbound.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<SystemCalendarWriter::Delete>(inbound[0]));
    EXPECT_EQ(std::get<SystemCalendarWriter::Delete>(inbound[0]).id, holidayID);
    EXPECT_FALSE(linkMap(place.defaults()).contains(idText(holidayID)));
    app.erase(holidayID);
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());

    // A file dropped in the app's calendar is taken in once and linked after the app stored it;
    // its UID names no path.
    const auto outsideBefore = entriesBelow(place.base());
    writeFile(root / "local/veltrane/dropped.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:../../x/dropped\r\nSUMMARY:Dropped\r\nDTSTART;VALUE=DATE:" +
        [&] {
            const auto day = VeltraneUI::EventAlerts::addingDays(2, today());
            char text[16];
            std::snprintf(text, sizeof text, "%04d%02d%02d", int(day.year), int(day.month), int(day.day));
            return std::string(text);
        }() + "\r\nRRULE:FREQ=DAILY;INTERVAL=2;COUNT=50\r\nEND:VEVENT\r\n"));
    inbound = writer.sync(app.events, app.stamps, "辰冊");
    ASSERT_EQ(inbound.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<SystemCalendarWriter::Upsert>(inbound[0]));
    EventItem dropped = std::get<SystemCalendarWriter::Upsert>(inbound[0]).event;
    EXPECT_EQ(dropped.id, SystemCalendarWriter::takenInID("local/veltrane|../../x/dropped"));
    EXPECT_EQ(dropped.title, "Dropped");
    EXPECT_TRUE(dropped.isAllDay);
    EXPECT_EQ(dropped.recurrence, EventItem::Recurrence::custom);   // an interval and a count
    EXPECT_EQ(dropped.startMinutes, 540);
    // Not stored by the app yet: reported again, never linked.
    EXPECT_EQ(writer.sync(app.events, app.stamps, "辰冊").size(), 1u);
    EXPECT_FALSE(linkMap(place.defaults()).contains(idText(dropped.id)));
    app.store(dropped, unixNowSeconds());
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    EXPECT_TRUE(linkMap(place.defaults()).contains(idText(dropped.id)));
    // The app edits it: the custom rule stays as the file had it.
    dropped.title = "Dropped and renamed";
    app.store(dropped, unixNowSeconds() + 50);
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    const std::string droppedText = readText(root / "local/veltrane/dropped.ics");
    EXPECT_NE(droppedText.find("SUMMARY:Dropped and renamed"), std::string::npos);
    EXPECT_NE(droppedText.find("RRULE:FREQ=DAILY;COUNT=50;INTERVAL=2"), std::string::npos);
    auto outsideAfter = entriesBelow(place.base());
    std::erase_if(outsideAfter, [](const std::string& p) { return p.starts_with("calendars/local/veltrane/") || p.starts_with("."); });
    std::erase_if(outsideAfter, [](const std::string& p) { return p.find("defaults.json") != std::string::npos; });
    auto expectedOutside = outsideBefore;
    std::erase_if(expectedOutside, [](const std::string& p) { return p.starts_with("calendars/local/veltrane/") || p.starts_with("."); });
    std::erase_if(expectedOutside, [](const std::string& p) { return p.find("defaults.json") != std::string::npos; });
    EXPECT_EQ(outsideAfter, expectedOutside);

    // An unreadable file is no deletion, and is not overwritten.
    const QUuid flightID = app.events[1].id;
    const fs::path flightFile = fileOfItem(root, linkMap(place.defaults())[idText(flightID)]);
    writeFile(flightFile, "BEGIN:VCALENDAR\r\ngarbage");
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    EXPECT_TRUE(linkMap(place.defaults()).contains(idText(flightID)));
    EXPECT_EQ(readText(flightFile), "BEGIN:VCALENDAR\r\ngarbage");

    // A missing root neither deletes nor makes the calendar again.
    fs::rename(root, place.base() / "unmounted");
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "辰冊").empty());
    EXPECT_FALSE(fs::exists(root));
    fs::rename(place.base() / "unmounted", root);

    // Removing the calendar clears the three keys.
    writer.removeCalendar();
    EXPECT_FALSE(fs::exists(root / "local/veltrane"));
    EXPECT_FALSE(place.defaults().contains(SystemCalendarWriter::writeCalendarIDKey));
    EXPECT_FALSE(place.defaults().contains(SystemCalendarWriter::writeMapKey));
    EXPECT_FALSE(place.defaults().contains(SystemCalendarWriter::writeSeenKey));
    EXPECT_TRUE(fs::exists(root / "personal/home/displayname"));
}

TEST(SystemCalendarWriter, appWinsWhenItChangedLaterOrTheSystemBarelyMoved)
{
    struct RaceCase {
        std::string_view name;
        std::int64_t systemAfterSeen;   // seconds after the seen stamp the system copy is dated
        std::optional<std::int64_t> appAfterSeen;
        bool systemWins;
    };
    const RaceCase cases[] = {
        {"withinOneSecond", 1, std::nullopt, false},
        {"laterThanTheApp", 100, 50, true},
        {"notLaterThanTheApp", 100, 100, false},
        {"appHasNoStamp", 2, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarFolders::Place place;
        SystemCalendarWriter writer(place.defaults(), place.store(), "UTC");
        AppSide app;
        const std::int64_t start = unixNowSeconds();
        app.store(threeEvents(today())[2], start - 3600);
        ASSERT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());
        const double seen = place.defaults().dictionary(SystemCalendarWriter::writeSeenKey)->begin()->get<double>();
        const fs::path file = fileOfItem(place.root(), linkMap(place.defaults()).begin()->second);
        std::string text = readText(file);
        text.replace(text.find("SUMMARY:Flight"), 14, "SUMMARY:Train");
        writeFile(file, text);
        setModified(file, static_cast<std::int64_t>(seen) + c.systemAfterSeen);
        if (c.appAfterSeen)
            app.stamps[app.events[0].id] = stampAt(static_cast<std::int64_t>(seen) + *c.appAfterSeen);
        else
            app.stamps.clear();
        const auto inbound = writer.sync(app.events, app.stamps, "Veltrane");
        EXPECT_EQ(inbound.size(), c.systemWins ? 1u : 0u);
        EXPECT_EQ(readText(file).find("SUMMARY:Flight") != std::string::npos, !c.systemWins);
    }
}

// The app keeps only alerts before the start: a trigger after it is taken in as one at the start.
TEST(SystemCalendarWriter, anAlarmAfterTheStartIsTakenInAsAtTheStart)
{
    struct TakenInAlarmCase {
        const char* name;
        const char* trigger;
        std::optional<std::int64_t> minutes;
    };
    const TakenInAlarmCase cases[] = {
        {"before", "-PT30M", 30},
        {"atTheStart", "PT0S", 0},
        {"after", "PT15M", 0},
        {"aDayAfter", "P1D", 0},
    };
    const auto day = VeltraneUI::EventAlerts::addingDays(2, today());
    char dayText[16];
    std::snprintf(dayText, sizeof dayText, "%04d%02d%02d", int(day.year), int(day.month), int(day.day));
    for (const TakenInAlarmCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarFolders::Place place;
        writeFile(place.root() / "personal/home/displayname", "Home");
        SystemCalendarWriter writer(place.defaults(), place.store(), "UTC");
        AppSide app;
        EXPECT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());
        writeFile(place.root() / "local/veltrane/alarm.ics",
                  vcalendar(std::string("BEGIN:VEVENT\r\nUID:alarm-after\r\nSUMMARY:Alarm\r\nDTSTART:") + dayText
                            + "T090000Z\r\nDTEND:" + dayText + "T100000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                            + "DESCRIPTION:Alarm\r\nTRIGGER:" + c.trigger + "\r\nEND:VALARM\r\nEND:VEVENT\r\n"));
        const auto inbound = writer.sync(app.events, app.stamps, "Veltrane");
        ASSERT_EQ(inbound.size(), 1u);
        ASSERT_TRUE(std::holds_alternative<SystemCalendarWriter::Upsert>(inbound[0]));
        EXPECT_EQ(std::get<SystemCalendarWriter::Upsert>(inbound[0]).event.alarmOffsetMinutes, c.minutes);
    }
}

TEST(SystemCalendarWriter, nothingHappensWithoutAccessAndTitlesFollowTheLanguage)
{
    CalendarFolders::Place place;
    (void)place.defaults().setString(Platform::SystemCalendarStore::accessKey, "denied");
    SystemCalendarWriter writer(place.defaults(), place.store(), "UTC");
    AppSide app;
    app.store(threeEvents(today())[0], unixNowSeconds());
    EXPECT_FALSE(writer.requestAccess([] { return true; }));
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());
    EXPECT_FALSE(fs::exists(place.root()));
    writer.removeCalendar();
    EXPECT_FALSE(place.defaults().contains(SystemCalendarWriter::writeMapKey));

    struct TitleCase {
        VeltraneUI::Language language;
        std::string_view title;
    };
    constexpr TitleCase titles[] = {
        {VeltraneUI::Language::zhHant, "辰冊"}, {VeltraneUI::Language::zhHK, "辰冊"},
        {VeltraneUI::Language::zhHans, "辰册"}, {VeltraneUI::Language::ja, "辰帖"},
        {VeltraneUI::Language::en, "Veltrane"}, {VeltraneUI::Language::ko, "Veltrane"},
    };
    for (const auto& c : titles) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(SystemCalendarWriter::calendarTitle(c.language), c.title);
    }
}

// A day as iCalendar writes it, "YYYYMMDD".
std::string basicDay(CalendarCore::CivilDate day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(day.year), static_cast<int>(day.month),
                  static_cast<int>(day.day));
    return text;
}

// A sync with no edit in the app leaves files other programs wrote byte for byte as they were, though
// they hold what the app cannot express: a zone only the file defines with an EXDATE and an override,
// khal's UNTIL earlier in the day than the start, a floating time, X- texts with escapes. A file with
// a field that is not UTF-8 is never written, and an edit rewrites only its own file.
TEST(SystemCalendarWriter, aSyncWithNoEditLeavesEveryFileByteIdentical)
{
    CalendarFolders::Place place;
    const fs::path root = place.root();
    writeFile(root / "local/veltrane/displayname", "Veltrane");
    (void)place.defaults().setString(SystemCalendarWriter::writeCalendarIDKey, "local/veltrane");
    const auto near = today();
    const auto day = [&](int days) { return basicDay(VeltraneUI::EventAlerts::addingDays(days, near)); };
    const std::string khalHead = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//PIMUTILS.ORG//NONSGML khal / icalendar //EN\r\n";
    const std::map<std::string, std::string> files{
        {"office.ics",
         vcalendar("BEGIN:VTIMEZONE\r\nTZID:Office Time\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                   "TZOFFSETFROM:+0545\r\nTZOFFSETTO:+0545\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                   "BEGIN:VEVENT\r\nUID:office-1\r\nSUMMARY:Review\r\nDTSTART;TZID=Office Time:" + day(2) + "T090000\r\n"
                   "DTEND;TZID=Office Time:" + day(2) + "T100000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
                   "EXDATE;TZID=Office Time:" + day(9) + "T090000\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:office-1\r\nSUMMARY:Review (late)\r\nRECURRENCE-ID;TZID=Office Time:" + day(16)
                   + "T090000\r\nDTSTART;TZID=Office Time:" + day(16) + "T110000\r\nDTEND;TZID=Office Time:" + day(16)
                   + "T120000\r\nEND:VEVENT\r\n")},
        {"khal-yoga.ics",
         khalHead + "BEGIN:VEVENT\r\nSUMMARY:Yoga\r\nDTSTART;TZID=Europe/Berlin;VALUE=DATE-TIME:" + day(7) + "T180000\r\n"
             "DTEND;TZID=Europe/Berlin;VALUE=DATE-TIME:" + day(7) + "T190000\r\nDTSTAMP;VALUE=DATE-TIME:20260301T120000Z\r\n"
             "UID:khal-yoga\r\nRRULE:FREQ=WEEKLY;UNTIL=" + day(35) + "T000000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"khal-float.ics",
         khalHead + "BEGIN:VEVENT\r\nSUMMARY:Floating\\; lunch\\, maybe\r\nDTSTART;VALUE=DATE-TIME:" + day(3) + "T123000\r\n"
             "DTEND;VALUE=DATE-TIME:" + day(3) + "T133000\r\nDTSTAMP;VALUE=DATE-TIME:20260301T120000Z\r\n"
             "UID:khal-float\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"extension.ics",
         vcalendar("BEGIN:VEVENT\r\nUID:extension-1\r\nSUMMARY:Tea\r\nDTSTART:" + day(4) + "T150000Z\r\nDURATION:PT45M\r\n"
                   "X-ROOM-NOTE:left\\; then right\\, upstairs\r\nEND:VEVENT\r\n")},
        {"latin.ics",
         vcalendar("BEGIN:VEVENT\r\nUID:latin-1\r\nSUMMARY:Caf\xE9\r\nDTSTART:" + day(5) + "T100000Z\r\n"
                   "DTEND:" + day(5) + "T110000Z\r\nEND:VEVENT\r\n")},
    };
    for (const auto& [name, text] : files)
        writeFile(root / "local/veltrane" / name, text);
    const auto unchanged = [&] {
        for (const auto& [name, text] : files)
            EXPECT_EQ(readText(root / "local/veltrane" / name), text) << name;
    };

    SystemCalendarWriter writer(place.defaults(), place.store(), "Asia/Shanghai");
    AppSide app;
    const auto inbound = writer.sync(app.events, app.stamps, "Veltrane");
    ASSERT_EQ(inbound.size(), 4u);   // the file that is not UTF-8 is not taken in
    for (const auto& change : inbound) {
        ASSERT_TRUE(std::holds_alternative<SystemCalendarWriter::Upsert>(change));
        app.store(std::get<SystemCalendarWriter::Upsert>(change).event, unixNowSeconds() + 10);
    }
    unchanged();
    const auto yoga = std::find_if(app.events.begin(), app.events.end(), [](const EventItem& e) { return e.title == "Yoga"; });
    ASSERT_NE(yoga, app.events.end());
    EXPECT_EQ(yoga->recurrence, EventItem::Recurrence::weekly);
    // UNTIL at midnight of the fifth week's day, before the 18:00 start, ends the series the day before.
    EXPECT_EQ(yoga->repeatUntil, VeltraneUI::EventAlerts::addingDays(34, near));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());
        unchanged();
    }
    EXPECT_EQ(linkMap(place.defaults()).size(), 4u);

    // An edit in the app rewrites its own file only, and keeps what the app cannot express there.
    EventItem renamed = *yoga;
    renamed.title = "Yoga outside";
    app.store(renamed, unixNowSeconds() + 20);
    EXPECT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());
    const std::string yogaText = readText(root / "local/veltrane/khal-yoga.ics");
    EXPECT_NE(yogaText.find("SUMMARY:Yoga outside"), std::string::npos);
    EXPECT_NE(yogaText.find("RRULE:FREQ=WEEKLY;UNTIL=" + day(35) + "T000000\r\n"), std::string::npos) << yogaText;
    for (const auto& [name, text] : files) {
        if (name == "khal-yoga.ics")
            continue;
        EXPECT_EQ(readText(root / "local/veltrane" / name), text) << name;
    }
}

// What the writer wrote, as Debian's Python icalendar package reads it.
TEST(SystemCalendarWriter, anIndependentReaderSeesTheSameEvents)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!fs::exists(python.toStdString()))
        GTEST_SKIP() << "/usr/bin/python3 is not installed";
    QProcess probe;
    probe.start(python, {"-c", "import icalendar"});
    if (!probe.waitForFinished(VeltraneTesting::answerLimitMs) || probe.exitCode() != 0)
        GTEST_SKIP() << "the python3-icalendar package is not installed";

    CalendarFolders::Place place;
    SystemCalendarWriter writer(place.defaults(), place.store(), "UTC");
    AppSide app;
    const auto near = CalendarCore::CivilDate{2030, 6, 3};
    for (const auto& event : threeEvents(near))
        app.store(event, unixNowSeconds());
    ASSERT_TRUE(writer.sync(app.events, app.stamps, "Veltrane").empty());

    const char* script = R"(
import sys, pathlib, icalendar
rows = []
for path in sorted(pathlib.Path(sys.argv[1]).glob('*.ics')):
    cal = icalendar.Calendar.from_ical(path.read_bytes())
    for ev in cal.walk('VEVENT'):
        start = ev.decoded('DTSTART'); end = ev.decoded('DTEND')
        rule = ev.get('RRULE')
        ex = ev.get('EXDATE')
        exdays = [] if ex is None else [d.dt.isoformat() for e in (ex if isinstance(ex, list) else [ex]) for d in e.dts]
        alarms = [a.decoded('TRIGGER') for a in ev.walk('VALARM')]
        rows.append('|'.join([str(ev.get('SUMMARY')), start.isoformat(), end.isoformat(),
                              rule.to_ical().decode() if rule else '', ','.join(exdays),
                              str(ev.get('LOCATION', '')), str(ev.get('URL', '')),
                              ','.join(str(int(a.total_seconds())) for a in alarms)]))
print('\n'.join(sorted(rows)))
)";
    QProcess reader;
    reader.start(python, {"-c", script, QString::fromStdString((place.root() / "local/veltrane").string())});
    ASSERT_TRUE(reader.waitForFinished(VeltraneTesting::answerLimitMs));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const std::string seen = reader.readAllStandardOutput().trimmed().toStdString();
    const std::string expected =
        "Choir|2030-06-03T19:00:00+09:00|2030-06-03T20:00:00+09:00|FREQ=WEEKLY|2030-06-10T19:00:00+09:00|Hall||-1800\n"
        "Flight|2030-06-08T08:30:00-04:00|2030-06-08T09:30:00-04:00||||https://example.com/booking|\n"
        "Holiday|2030-06-06|2030-06-08|||||";
    EXPECT_EQ(seen, expected);
}

} // namespace
