#include "Platform/SystemCalendarStore.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Platform::Lookup;
using Platform::SystemCalendarStore;

void writeCalendarText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good());
}

std::string readCalendarText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string vcalendar(const std::string& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Fixture//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// Two accounts, three calendars: a weekly series with an EXDATE and an override and an all-day
// event at home, two timed events in other zones at work, hostile repeats in the family calendar.
class CalendarFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString()) / "calendars";
        writeCalendarText(m_root / "personal/displayname", "Personal\n");
        writeCalendarText(m_root / "personal/home/displayname", "Home\n");
        writeCalendarText(m_root / "personal/home/color", "#ff7f00\n");
        writeCalendarText(m_root / "personal/home/standup.ics", vcalendar(
            "BEGIN:VEVENT\r\nUID:standup-1\r\nSUMMARY:Standup\r\n"
            "DTSTART;TZID=Europe/Berlin:20260302T090000\r\nDTEND;TZID=Europe/Berlin:20260302T091500\r\n"
            "RRULE:FREQ=WEEKLY;COUNT=6\r\nEXDATE;TZID=Europe/Berlin:20260316T090000\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:standup-1\r\nSUMMARY:Standup (moved)\r\nRECURRENCE-ID;TZID=Europe/Berlin:20260323T090000\r\n"
            "DTSTART;TZID=Europe/Berlin:20260324T100000\r\nDTEND;TZID=Europe/Berlin:20260324T101500\r\nEND:VEVENT\r\n"));
        writeCalendarText(m_root / "personal/home/trip.ics", vcalendar(
            "BEGIN:VEVENT\r\nUID:trip-1\r\nSUMMARY:Trip\r\nDTSTART;VALUE=DATE:20260310\r\n"
            "DTEND;VALUE=DATE:20260312\r\nLOCATION:Lisbon\r\nEND:VEVENT\r\n"));
        writeCalendarText(m_root / "personal/work/color", "#1a2b3cff");
        writeCalendarText(m_root / "personal/work/call.ics", vcalendar(
            "BEGIN:VEVENT\r\nUID:call-1\r\nSUMMARY:Call\r\nDTSTART;TZID=Eastern Standard Time:20260305T140000\r\n"
            "DTEND;TZID=Eastern Standard Time:20260305T150000\r\nURL:https://example.com/call\r\nEND:VEVENT\r\n"));
        writeCalendarText(m_root / "personal/work/tokyo.ics", vcalendar(
            "BEGIN:VEVENT\r\nUID:tokyo-1\r\nSUMMARY:Tokyo\r\n"
            "DTSTART;TZID=/mozilla.org/20050126_1/Asia/Tokyo:20260306T090000\r\n"
            "DTEND;TZID=/mozilla.org/20050126_1/Asia/Tokyo:20260306T100000\r\nEND:VEVENT\r\n"));
        writeCalendarText(m_root / "shared/family/displayname", "Family");
        writeCalendarText(m_root / "shared/family/hostile.ics", vcalendar(
            "BEGIN:VEVENT\r\nUID:hostile-count\r\nSUMMARY:Every second\r\nDTSTART:19700101T000000Z\r\n"
            "RRULE:FREQ=SECONDLY;COUNT=2000000000;BYMINUTE=0,30\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:hostile-open\r\nSUMMARY:Every second, open\r\nDTSTART:19700101T000000Z\r\n"
            "RRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:hostile-minutes\r\nSUMMARY:Every minute\r\nDTSTART:19700101T000000Z\r\n"
            "RRULE:FREQ=MINUTELY;COUNT=2000000000\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:hostile-never\r\nSUMMARY:Thirtieth of February\r\nDTSTART:19700101T000000Z\r\n"
            "RRULE:FREQ=DAILY;COUNT=2000000000;BYMONTH=2;BYMONTHDAY=30\r\nEND:VEVENT\r\n"));
        writeCalendarText(m_root / "shared/family/broken.ics", "BEGIN:VCALENDAR\r\nthis is not a calendar");
    }

    [[nodiscard]] SystemCalendarStore store() const
    {
        return SystemCalendarStore(Platform::Defaults(m_root.parent_path() / "defaults.json"), m_root);
    }

    QTemporaryDir m_dir;
    fs::path m_root;
};

// A timed event's changes, the rest at their defaults.
Platform::SystemEventChanges timedChanges(std::string title, std::int64_t start, std::int64_t end, std::string zoneID = {})
{
    Platform::SystemEventChanges changes;
    changes.title = std::move(title);
    changes.startInstant = start;
    changes.endInstant = end;
    changes.zoneID = std::move(zoneID);
    return changes;
}

constexpr std::int64_t march1 = 1772323200;   // 2026-03-01T00:00:00Z
constexpr std::int64_t april1 = 1775001600;   // 2026-04-01T00:00:00Z

TEST_F(CalendarFolderFixture, listsCalendarsByAccountThenFolderWithTitlesAndColours)
{
    const auto calendars = store().calendars();
    const std::vector<Platform::SystemCalendar> expected{
        {.id = "personal/home", .title = "Home", .accountTitle = "Personal", .colorHex = "FF7F00"},
        {.id = "personal/work", .title = "work", .accountTitle = "Personal", .colorHex = "1A2B3C"},
        {.id = "shared/family", .title = "Family", .accountTitle = "shared", .colorHex = std::nullopt},
    };
    EXPECT_EQ(calendars, expected);
}

TEST_F(CalendarFolderFixture, expandsRepeatsWithExclusionsAndOverridesInTheirZones)
{
    struct OccurrenceCase {
        std::string_view name;
        std::string itemID;
        std::string title;
        std::int64_t start;
        std::int64_t end;
        bool allDay;
        std::string zone;
    };
    const std::vector<OccurrenceCase> cases{
        {"firstWeekInWinterTime", "personal/home|standup-1", "Standup", 1772438400, 1772438400 + 900, false, "Europe/Berlin"},
        {"secondWeek", "personal/home|standup-1", "Standup", 1773043200, 1773043200 + 900, false, "Europe/Berlin"},
        {"overrideMovedToTuesday", "personal/home|standup-1", "Standup (moved)", 1774342800, 1774342800 + 900, false, "Europe/Berlin"},
        {"afterTheClockChange", "personal/home|standup-1", "Standup", 1774854000, 1774854000 + 900, false, "Europe/Berlin"},
        {"allDayTwoDays", "personal/home|trip-1", "Trip", 1773100800, 1773273600, true, ""},
        {"windowsZoneName", "personal/work|call-1", "Call", 1772737200, 1772740800, false, "America/New_York"},
        {"prefixedZoneName", "personal/work|tokyo-1", "Tokyo", 1772755200, 1772758800, false, "Asia/Tokyo"},
    };
    const auto found = store().occurrences({"personal/home", "personal/work"}, march1, april1, "UTC");
    ASSERT_EQ(found.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found[i].itemID, c.itemID);
        EXPECT_EQ(found[i].title, c.title);
        EXPECT_EQ(found[i].startInstant, c.start);
        EXPECT_EQ(found[i].endInstant, c.end);
        EXPECT_EQ(found[i].isAllDay, c.allDay);
        EXPECT_EQ(found[i].zoneID, c.zone);
    }
    EXPECT_EQ(found[4].startDay, (CalendarCore::CivilDate{2026, 3, 10}));
    EXPECT_EQ(found[4].endDay, (CalendarCore::CivilDate{2026, 3, 11}));
    EXPECT_EQ(found[4].location, "Lisbon");
    EXPECT_EQ(found[5].url, "https://example.com/call");
}

TEST_F(CalendarFolderFixture, hostileRepeatsStopAtTheirCaps)
{
    const auto found = store().occurrences({"shared/family"}, march1, april1, "UTC");
    // A second-by-second rule with BY-parts, and one on a day no month has, count on their start alone; a huge COUNT without them
    // starts near the window; either way a series gives at most its cap.
    const auto counted = std::count_if(found.begin(), found.end(), [](const auto& e) { return e.itemID == "shared/family|hostile-count"; });
    const auto open = std::count_if(found.begin(), found.end(), [](const auto& e) { return e.itemID == "shared/family|hostile-open"; });
    const auto minutes = std::count_if(found.begin(), found.end(), [](const auto& e) { return e.itemID == "shared/family|hostile-minutes"; });
    const auto never = std::count_if(found.begin(), found.end(), [](const auto& e) { return e.itemID == "shared/family|hostile-never"; });
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(never, 0);
    EXPECT_GT(open, 0);
    EXPECT_LE(open, SystemCalendarStore::maxOccurrencesPerSeries);
    // How far a walk gets also depends on the time backstop, so only the bounds are fixed.
    EXPECT_GT(minutes, 0);
    EXPECT_LE(minutes, SystemCalendarStore::maxOccurrencesPerSeries);
    ASSERT_FALSE(found.empty());
    EXPECT_GE(found.front().startInstant, march1 - 1);
    EXPECT_LT(found.front().startInstant, march1 + 60);
}

TEST_F(CalendarFolderFixture, seriesLookUpTellsFoundAbsentAndError)
{
    auto calendars = store();
    Platform::SystemEvent event;
    ASSERT_EQ(calendars.event("personal/home|standup-1", "UTC", &event), Lookup::found);
    ASSERT_TRUE(event.rule);
    EXPECT_EQ(event.rule->frequency, Platform::SystemEvent::Frequency::weekly);
    EXPECT_FALSE(event.rule->plain);   // COUNT is beyond the app's own repeats
    EXPECT_EQ(calendars.event("personal/home|nobody", "UTC"), Lookup::absent);
    EXPECT_EQ(calendars.event("personal/gone|standup-1", "UTC"), Lookup::absent);
    // A file that cannot be read may hold the UID: not an absence.
    EXPECT_EQ(calendars.event("shared/family|nobody", "UTC"), Lookup::error);
    fs::rename(m_root, m_root.parent_path() / "unmounted");
    EXPECT_EQ(calendars.event("personal/home|standup-1", "UTC"), Lookup::error);
    EXPECT_EQ(calendars.calendar("personal/home"), Lookup::error);
}

TEST_F(CalendarFolderFixture, savesNewSeriesUnderTheHashOfTheirUidAndRewritesOnlyOnChange)
{
    auto calendars = store();
    auto changes = timedChanges("Dentist", 1772737200, 1772740800, "Europe/Berlin");
    changes.location = "Main street";
    changes.repeat = Platform::SystemEventChanges::Repeat::weekly;
    changes.alarmOffsetSeconds = 600;
    const auto saved = calendars.save("personal/work", "", changes, "UTC");
    ASSERT_TRUE(saved);
    const std::string uid = saved->itemID.substr(saved->itemID.find('|') + 1);
    const fs::path file = m_root / "personal/work" / (Platform::SystemCalendarText::sha256Hex(uid) + ".ics");
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(saved->startInstant, 1772737200);
    EXPECT_EQ(saved->zoneID, "Europe/Berlin");
    EXPECT_EQ(saved->alarmOffsetSeconds, 600);
    ASSERT_TRUE(saved->rule);
    EXPECT_TRUE(saved->rule->plain);

    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const auto again = calendars.save("personal/work", saved->itemID, changes, "UTC");
    ASSERT_TRUE(again);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(again->lastModified, saved->lastModified);

    // Excluding one day twice writes one EXDATE.
    EXPECT_TRUE(calendars.remove(saved->itemID, SystemCalendarStore::Span::thisEvent, CalendarCore::CivilDate{2026, 3, 12}));
    EXPECT_FALSE(calendars.remove(saved->itemID, SystemCalendarStore::Span::thisEvent, CalendarCore::CivilDate{2026, 3, 12}));
    const auto shown = calendars.occurrences({"personal/work"}, march1, april1, "UTC");
    const auto dentist = std::count_if(shown.begin(), shown.end(), [&](const auto& e) { return e.itemID == saved->itemID; });
    EXPECT_EQ(dentist, 3);   // 5, 19 and 26 March; 12 March removed
    EXPECT_TRUE(calendars.commit());
    EXPECT_TRUE(calendars.remove(saved->itemID, SystemCalendarStore::Span::futureEvents));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(CalendarFolderFixture, savingKeepsWhatTheAppDoesNotMap)
{
    auto calendars = store();
    const fs::path file = m_root / "personal/home/standup.ics";
    Platform::SystemEvent event;
    ASSERT_EQ(calendars.event("personal/home|standup-1", "UTC", &event), Lookup::found);
    auto changes = timedChanges("Daily standup", event.startInstant, event.endInstant, event.zoneID);
    changes.repeat = Platform::SystemEventChanges::Repeat::keep;
    ASSERT_TRUE(calendars.save("personal/home", event.itemID, changes, "UTC"));
    const std::string text = readCalendarText(file);
    EXPECT_NE(text.find("RRULE:FREQ=WEEKLY;COUNT=6"), std::string::npos);
    EXPECT_NE(text.find("EXDATE;TZID=Europe/Berlin:20260316T090000"), std::string::npos);
    EXPECT_NE(text.find("RECURRENCE-ID;TZID=Europe/Berlin:20260323T090000"), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Daily standup"), std::string::npos);
    EXPECT_NE(text.find("LAST-MODIFIED:"), std::string::npos);
}

TEST_F(CalendarFolderFixture, excludingADayRemovesOnlyTheOccurrenceStartingThatDay)
{
    writeCalendarText(m_root / "personal/home/shifts.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:shift-1\r\nSUMMARY:Night shift\r\nDTSTART;TZID=Europe/Berlin:20260302T220000\r\n"
        "DTEND;TZID=Europe/Berlin:20260303T060000\r\nRRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT\r\n"));
    auto calendars = store();
    ASSERT_TRUE(calendars.remove("personal/home|shift-1", SystemCalendarStore::Span::thisEvent, CalendarCore::CivilDate{2026, 3, 4}));
    std::vector<CalendarCore::CivilDate> days;
    for (const auto& e : calendars.occurrences({"personal/home"}, march1, april1, "Europe/Berlin"))
        if (e.itemID == "personal/home|shift-1")
            days.push_back(e.startDay);
    // The shift of 3 March runs into 4 March and stays.
    const std::vector<CalendarCore::CivilDate> expected{{2026, 3, 2}, {2026, 3, 3}, {2026, 3, 5}, {2026, 3, 6}};
    EXPECT_EQ(days, expected);
}

TEST_F(CalendarFolderFixture, allDayDaysReadTheSameInEveryZone)
{
    auto calendars = store();
    Platform::SystemEventChanges changes;
    changes.title = "Festival";
    changes.isAllDay = true;
    changes.startDay = {2026, 6, 6};
    changes.endDay = {2026, 6, 7};
    const auto saved = calendars.save("personal/home", "", changes, "Pacific/Kiritimati");
    ASSERT_TRUE(saved);
    for (const std::string zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"}) {
        SCOPED_TRACE(zone);
        Platform::SystemEvent read;
        ASSERT_EQ(calendars.event(saved->itemID, zone, &read), Lookup::found);
        EXPECT_TRUE(read.isAllDay);
        EXPECT_EQ(read.startDay, changes.startDay);
        EXPECT_EQ(read.endDay, changes.endDay);
    }
}

TEST_F(CalendarFolderFixture, namesFromOutsideNeverLeaveTheRoot)
{
    struct NameCase {
        std::string_view name;
        bool plain;
    };
    constexpr NameCase names[] = {
        {"home", true}, {"Äpfel und Birnen", true}, {"", false}, {".", false}, {"..", false},
        {".hidden", false}, {"a/b", false}, {"a\\b", false}, {"line\nbreak", false},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemCalendarStore::isPlainName(c.name), c.plain);
    }

    auto calendars = store();
    const auto changes = timedChanges("x", march1, march1 + 60);
    EXPECT_FALSE(calendars.save("../outside", "", changes, "UTC"));
    EXPECT_FALSE(calendars.save("personal/..", "", changes, "UTC"));
    EXPECT_FALSE(calendars.save("", "personal/home|../../x", changes, "UTC"));
    EXPECT_FALSE(calendars.createCalendar("..", "x", "x"));
    EXPECT_FALSE(calendars.createCalendar("personal", "../x", "x"));
    EXPECT_EQ(calendars.event("personal/../personal/home|standup-1", "UTC"), Lookup::absent);
    EXPECT_FALSE(calendars.removeCalendar("personal/.."));
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "x"));
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "outside"));
}

TEST_F(CalendarFolderFixture, refusesLinkedCalendarFoldersAndFiles)
{
    const fs::path outside = m_root.parent_path() / "outside";
    writeCalendarText(outside / "secret.ics", vcalendar(
        "BEGIN:VEVENT\r\nUID:secret\r\nSUMMARY:Secret\r\nDTSTART:20260305T100000Z\r\nEND:VEVENT\r\n"));
    fs::create_directory_symlink(outside, m_root / "personal/linked");
    fs::create_symlink(outside / "secret.ics", m_root / "personal/home/linked.ics");

    auto calendars = store();
    const auto listed = calendars.calendars();
    EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [](const auto& c) { return c.id == "personal/linked"; }));
    EXPECT_EQ(calendars.calendar("personal/linked"), Lookup::error);
    EXPECT_TRUE(calendars.occurrences({"personal/linked"}, march1, april1, "UTC").empty());
    const auto home = calendars.occurrences({"personal/home"}, march1, april1, "UTC");
    EXPECT_TRUE(std::none_of(home.begin(), home.end(), [](const auto& e) { return e.title == "Secret"; }));
    const auto changes = timedChanges("x", march1, march1 + 60);
    EXPECT_FALSE(calendars.save("personal/linked", "", changes, "UTC"));

    // Removing a calendar deletes only the regular files directly in it.
    fs::create_directory(m_root / "personal/home/nested");
    writeCalendarText(m_root / "personal/home/nested/keep.ics", "x");
    EXPECT_FALSE(calendars.removeCalendar("personal/home"));   // the nested folder stays, so does the calendar folder
    EXPECT_FALSE(fs::exists(m_root / "personal/home/standup.ics"));
    EXPECT_TRUE(fs::exists(m_root / "personal/home/nested/keep.ics"));
    EXPECT_TRUE(fs::exists(outside / "secret.ics"));
    EXPECT_TRUE(calendars.removeCalendar("personal/linked") == false);
    EXPECT_TRUE(fs::exists(outside / "secret.ics"));
}

TEST_F(CalendarFolderFixture, createsRenamesAndRemovesACalendar)
{
    auto calendars = store();
    const auto id = calendars.createCalendar("local", "veltrane", "Veltrane");
    ASSERT_EQ(id, "local/veltrane");
    EXPECT_EQ(calendars.createCalendar("local", "veltrane", "Veltrane"), "local/veltrane-2");
    Platform::SystemCalendar found;
    ASSERT_EQ(calendars.calendar(*id, &found), Lookup::found);
    EXPECT_EQ(found.title, "Veltrane");
    EXPECT_TRUE(calendars.renameCalendar(*id, "辰冊"));
    ASSERT_EQ(calendars.calendar(*id, &found), Lookup::found);
    EXPECT_EQ(found.title, "辰冊");
    EXPECT_TRUE(calendars.removeCalendar(*id));
    EXPECT_EQ(calendars.calendar(*id), Lookup::absent);
}

TEST(SystemCalendarText, mapsZoneNamesToTheDatabase)
{
    struct ZoneCase {
        std::string_view name;
        std::string_view tzid;
        std::optional<std::string> iana;
    };
    const ZoneCase cases[] = {
        {"ianaAsItIs", "Asia/Seoul", "Asia/Seoul"},
        {"mozillaPrefix", "/mozilla.org/20050126_1/America/New_York", "America/New_York"},
        {"freeAssociationPrefix", "/freeassociation.sourceforge.net/Tzfile/Europe/London", "Europe/London"},
        {"citadelPrefix", "/citadel.org/20190101_1/Europe/Berlin", "Europe/Berlin"},
        {"windowsName", "W. Europe Standard Time", "Europe/Berlin"},
        {"windowsKorea", "Korea Standard Time", "Asia/Seoul"},
        {"unknown", "Mars/Olympus_Mons", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Platform::SystemCalendarText::ianaZone(c.tzid), c.iana);
    }
}

TEST(SystemCalendarText, hashesAsPublished)
{
    EXPECT_EQ(Platform::SystemCalendarText::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Platform::SystemCalendarText::nameBasedUuid("abc|0.0"), "0FEBB822-0169-57CE-A741-3D3B5278436F");
}

TEST(SystemCalendarAccess, asksOnceAndKeepsTheAnswer)
{
    QTemporaryDir dir;
    const fs::path base = dir.path().toStdString();
    Platform::Defaults settings(base / "defaults.json");
    SystemCalendarStore calendars(settings, base / "calendars");
    EXPECT_EQ(calendars.authorization(), Platform::CalendarAuthorization::notDetermined);
    int asked = 0;
    EXPECT_EQ(calendars.requestAccess([&] { ++asked; return true; }), Platform::CalendarAuthorization::fullAccess);
    EXPECT_EQ(calendars.requestAccess([&] { ++asked; return false; }), Platform::CalendarAuthorization::fullAccess);
    EXPECT_EQ(asked, 1);
    (void)settings.setString(SystemCalendarStore::accessKey, "denied");
    EXPECT_EQ(calendars.authorization(), Platform::CalendarAuthorization::denied);
    SystemCalendarStore relative(settings, "calendars");
    EXPECT_EQ(relative.authorization(), Platform::CalendarAuthorization::restricted);
}

} // namespace

namespace {

// A zone only the file defines: five hours behind UTC, four in summer by the American rules.
const std::string officeZone =
    "BEGIN:VTIMEZONE\r\nTZID:Office Time\r\n"
    "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
    "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// Files as other programs write them, each with something the app cannot express.
struct ForeignFile {
    std::string_view name;
    std::string file;
    std::string itemID;
    std::string text;
};

std::vector<ForeignFile> foreignFiles()
{
    return {
        {"zoneOfTheFileWithExdateAndOverride", "office.ics", "personal/home|office-1",
         vcalendar(officeZone
                   + "BEGIN:VEVENT\r\nUID:office-1\r\nSUMMARY:Review\r\nDTSTART;TZID=Office Time:20260305T090000\r\n"
                     "DTEND;TZID=Office Time:20260305T100000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
                     "EXDATE;TZID=Office Time:20260312T090000\r\nEND:VEVENT\r\n"
                     "BEGIN:VEVENT\r\nUID:office-1\r\nSUMMARY:Review (late)\r\n"
                     "RECURRENCE-ID;TZID=Office Time:20260319T090000\r\n"
                     "DTSTART;TZID=Office Time:20260319T110000\r\nDTEND;TZID=Office Time:20260319T120000\r\nEND:VEVENT\r\n")},
        // khal through python-icalendar: UNTIL at midnight of the day given, before the start time.
        {"khalUntilEarlierInTheDay", "khal-yoga.ics", "personal/home|khal-yoga",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//PIMUTILS.ORG//NONSGML khal / icalendar //EN\r\n"
         "BEGIN:VEVENT\r\nSUMMARY:Yoga\r\nDTSTART;TZID=Europe/Berlin;VALUE=DATE-TIME:20270802T180000\r\n"
         "DTEND;TZID=Europe/Berlin;VALUE=DATE-TIME:20270802T190000\r\nDTSTAMP;VALUE=DATE-TIME:20260301T120000Z\r\n"
         "UID:khal-yoga\r\nRRULE:FREQ=WEEKLY;UNTIL=20270830T000000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"khalFloating", "khal-float.ics", "personal/home|khal-float",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//PIMUTILS.ORG//NONSGML khal / icalendar //EN\r\n"
         "BEGIN:VEVENT\r\nSUMMARY:Floating\\; lunch\\, maybe\r\nDTSTART;VALUE=DATE-TIME:20260310T123000\r\n"
         "DTEND;VALUE=DATE-TIME:20260310T133000\r\nDTSTAMP;VALUE=DATE-TIME:20260301T120000Z\r\n"
         "UID:khal-float\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"extensionTextAndDuration", "extension.ics", "personal/home|extension-1",
         vcalendar("BEGIN:VEVENT\r\nUID:extension-1\r\nSUMMARY:Tea\r\nDTSTART:20260311T150000Z\r\nDURATION:PT45M\r\n"
                   "X-ROOM-NOTE:left\\; then right\\, upstairs\r\nX-SEATS;VALUE=TEXT:a\\,b\r\nEND:VEVENT\r\n")},
    };
}

// The changes the app gives back for a series it did not edit, as its writer maps them.
Platform::SystemEventChanges unchangedChanges(const Platform::SystemEvent& event)
{
    Platform::SystemEventChanges changes;
    changes.title = event.title.value_or("");
    changes.isAllDay = event.isAllDay;
    changes.startInstant = event.startInstant;
    changes.endInstant = event.endInstant;
    changes.zoneID = event.zoneID;
    changes.startDay = event.startDay;
    changes.endDay = event.endDay;
    changes.location = event.location;
    changes.notes = event.notes;
    changes.url = event.url;
    using Repeat = Platform::SystemEventChanges::Repeat;
    using Frequency = Platform::SystemEvent::Frequency;
    changes.repeat = Repeat::none;
    if (event.rule) {
        switch (event.rule->plain ? event.rule->frequency : Frequency::other) {
        case Frequency::daily: changes.repeat = Repeat::daily; break;
        case Frequency::weekly: changes.repeat = Repeat::weekly; break;
        case Frequency::monthly: changes.repeat = Repeat::monthly; break;
        case Frequency::yearly: changes.repeat = Repeat::yearly; break;
        case Frequency::other: changes.repeat = Repeat::keep; break;
        }
        if (changes.repeat != Repeat::keep)
            changes.repeatUntil = event.rule->untilDay;
    }
    changes.alarmOffsetSeconds = event.alarmOffsetSeconds;
    return changes;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool hasLine(const std::string& text, const std::string& line)
{
    const auto lines = linesOf(text);
    return std::find(lines.begin(), lines.end(), line + "\r") != lines.end();
}

} // namespace

TEST_F(CalendarFolderFixture, readsAZoneThatOnlyTheFileDefines)
{
    writeCalendarText(m_root / "personal/home/office.ics", foreignFiles()[0].text);
    const auto found = store().occurrences({"personal/home"}, march1, april1, "Asia/Shanghai");
    std::vector<std::pair<std::string, std::int64_t>> office;
    for (const auto& e : found)
        if (e.itemID == "personal/home|office-1")
            office.emplace_back(*e.title, e.startInstant);
    // 9:00 at -05:00 on 5 March; 12 March excluded; the override at 11:00 at -04:00 after the change.
    const std::vector<std::pair<std::string, std::int64_t>> expected{{"Review", 1772719200}, {"Review (late)", 1773932400}};
    EXPECT_EQ(office, expected);
}

TEST_F(CalendarFolderFixture, anUneditedSaveLeavesEveryFileByteIdentical)
{
    auto calendars = store();
    for (const auto& c : foreignFiles()) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_root / "personal/home" / c.file;
        writeCalendarText(file, c.text);
        Platform::SystemEvent event;
        ASSERT_EQ(calendars.event(c.itemID, "Asia/Shanghai", &event), Lookup::found);
        ASSERT_TRUE(calendars.save("personal/home", c.itemID, unchangedChanges(event), "Asia/Shanghai"));
        EXPECT_EQ(readCalendarText(file), c.text);
    }
}

TEST_F(CalendarFolderFixture, anEditKeepsWhatTheAppCannotExpress)
{
    auto calendars = store();
    struct KeptCase {
        std::string_view name;
        std::vector<std::string> keptLines;
    };
    const std::vector<KeptCase> kept{
        {"zoneOfTheFileWithExdateAndOverride",
         {"DTSTART;TZID=Office Time:20260305T090000", "EXDATE;TZID=Office Time:20260312T090000",
          "RECURRENCE-ID;TZID=Office Time:20260319T090000", "RRULE:FREQ=WEEKLY;COUNT=3"}},
        {"khalUntilEarlierInTheDay", {"RRULE:FREQ=WEEKLY;UNTIL=20270830T000000"}},
        // Floating stays floating; libical leaves out the VALUE parameter that names the default.
        {"khalFloating", {"DTSTART:20260310T123000", "DTEND:20260310T133000"}},
        {"extensionTextAndDuration",
         {"DURATION:PT45M", "X-ROOM-NOTE:left\\; then right\\, upstairs", "X-SEATS;VALUE=TEXT:a\\,b"}},
    };
    const auto files = foreignFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        const fs::path file = m_root / "personal/home" / files[i].file;
        writeCalendarText(file, files[i].text);
        Platform::SystemEvent event;
        ASSERT_EQ(calendars.event(files[i].itemID, "Asia/Shanghai", &event), Lookup::found);
        auto changes = unchangedChanges(event);
        changes.title = "Renamed";
        ASSERT_TRUE(calendars.save("personal/home", files[i].itemID, changes, "Asia/Shanghai"));
        const std::string text = readCalendarText(file);
        EXPECT_TRUE(hasLine(text, "SUMMARY:Renamed")) << text;
        for (const auto& line : kept[i].keptLines)
            EXPECT_TRUE(hasLine(text, line)) << line << "\n" << text;
        Platform::SystemEvent after;
        ASSERT_EQ(calendars.event(files[i].itemID, "Asia/Shanghai", &after), Lookup::found);
        EXPECT_EQ(after.startInstant, event.startInstant);
        EXPECT_EQ(after.endInstant, event.endInstant);
        EXPECT_EQ(after.rule, event.rule);
    }
}

TEST_F(CalendarFolderFixture, anUntilEarlierInTheDayEndsTheSeriesTheDayBefore)
{
    writeCalendarText(m_root / "personal/home/khal-yoga.ics", foreignFiles()[1].text);
    auto calendars = store();
    Platform::SystemEvent yoga;
    ASSERT_EQ(calendars.event("personal/home|khal-yoga", "UTC", &yoga), Lookup::found);
    ASSERT_TRUE(yoga.rule);
    EXPECT_TRUE(yoga.rule->plain);
    EXPECT_EQ(yoga.rule->untilDay, (CalendarCore::CivilDate{2027, 8, 29}));
    std::vector<CalendarCore::CivilDate> days;
    for (const auto& e : calendars.occurrences({"personal/home"}, 1814400000, 1820000000, "Europe/Berlin"))
        if (e.itemID == "personal/home|khal-yoga")
            days.push_back(e.startDay);
    // As python-dateutil expands it: the Monday of the UNTIL day is not one.
    const std::vector<CalendarCore::CivilDate> expected{{2027, 8, 2}, {2027, 8, 9}, {2027, 8, 16}, {2027, 8, 23}};
    EXPECT_EQ(days, expected);
}

TEST_F(CalendarFolderFixture, anEndAtTheStartIsWrittenWithoutDtend)
{
    auto calendars = store();
    const auto saved = calendars.save("personal/work", "", timedChanges("Reminder", 1772737200, 1772737200, "Europe/Berlin"), "UTC");
    ASSERT_TRUE(saved);
    const std::string uid = saved->itemID.substr(saved->itemID.find('|') + 1);
    const std::string text = readCalendarText(m_root / "personal/work" / (Platform::SystemCalendarText::sha256Hex(uid) + ".ics"));
    EXPECT_EQ(text.find("DTEND"), std::string::npos) << text;
    EXPECT_EQ(saved->endInstant, saved->startInstant);
}

TEST_F(CalendarFolderFixture, aFileWithAFieldThatIsNotUtf8IsNeverWrittenBack)
{
    const std::string text = vcalendar(
        "BEGIN:VEVENT\r\nUID:latin-1\r\nSUMMARY:Caf\xE9 \xFF\r\nDTSTART:20260305T100000Z\r\n"
        "DTEND:20260305T110000Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEND:VEVENT\r\n");
    const fs::path file = m_root / "personal/home/latin.ics";
    writeCalendarText(file, text);
    auto calendars = store();
    EXPECT_EQ(calendars.event("personal/home|latin-1", "UTC"), Lookup::error);
    EXPECT_FALSE(calendars.save("personal/home", "personal/home|latin-1", timedChanges("Café", 1772704800, 1772708400), "UTC"));
    EXPECT_FALSE(calendars.remove("personal/home|latin-1", SystemCalendarStore::Span::thisEvent, CalendarCore::CivilDate{2026, 3, 6}));
    EXPECT_FALSE(calendars.remove("personal/home|latin-1", SystemCalendarStore::Span::futureEvents, CalendarCore::CivilDate{2026, 3, 6}));
    EXPECT_EQ(readCalendarText(file), text);
    // It is still shown.
    const auto shown = calendars.occurrences({"personal/home"}, march1, april1, "UTC");
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const auto& e) { return e.itemID == "personal/home|latin-1"; }), 3);
}

TEST_F(CalendarFolderFixture, rulesReadWithinTheirBoundsFarFromTheirStart)
{
    // Expected counts as python-dateutil expands the same rules; a rule naming nothing a calendar
    // has shows its start alone, and only when the start lies in the window.
    struct RuleCase {
        std::string_view name;
        std::string start;
        std::string rule;
        std::int64_t from;
        std::int64_t to;
        std::size_t count;
    };
    constexpr std::int64_t from2024 = 1704067200;   // 2024-01-01T00:00:00Z
    constexpr std::int64_t to2028 = 1830297600;     // 2028-01-01T00:00:00Z
    constexpr std::int64_t may2028 = 1840924800;    // 2028-05-01T00:00:00Z
    const std::vector<RuleCase> cases{
        {"countedWeekdaysFrom1990", "19900101T180000Z", "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=6000", from2024, to2028, 627},
        {"countedWeekdaysEndIn2028", "19900101T180000Z", "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=6000", to2028, may2028, 51},
        {"countedEveryOtherDayByWeekday", "19900102T180000Z", "FREQ=DAILY;INTERVAL=2;BYDAY=TU,SA;COUNT=3000", from2024, to2028, 209},
        {"monthlyWorkdaysFrom1990", "19900101T090000Z", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR", march1, april1, 22},
        {"yearlyOnALeapDayFromLongAgo", "15040229T090000Z", "FREQ=YEARLY", from2024, to2028, 1},
        {"ninthLastFriday", "20260305T090000Z", "FREQ=MONTHLY;BYDAY=-9FR", march1, april1, 1},
        {"ninthLastFridayBeforeTheWindow", "20250105T090000Z", "FREQ=MONTHLY;BYDAY=-9FR", march1, april1, 0},
        {"thirtyFirstOfApril", "20250105T090000Z", "FREQ=MONTHLY;BYMONTHDAY=31;BYMONTH=4", march1, april1, 0},
        {"sixtiethDayInJanuary", "20250105T090000Z", "FREQ=YEARLY;BYYEARDAY=60;BYMONTH=1", march1, april1, 0},
        {"sixtiethMonday", "20250105T090000Z", "FREQ=YEARLY;BYDAY=60MO", march1, april1, 0},
        {"lastFridayStillReads", "20250105T090000Z", "FREQ=MONTHLY;BYDAY=-1FR", march1, april1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCalendarText(m_root / "rules/one/rule.ics",
                          vcalendar("BEGIN:VEVENT\r\nUID:rule\r\nSUMMARY:Rule\r\nDTSTART:" + c.start + "\r\nRRULE:" + c.rule
                                    + "\r\nEND:VEVENT\r\n"));
        EXPECT_EQ(store().occurrences({"rules/one"}, c.from, c.to, "UTC").size(), c.count);
    }
}

TEST_F(CalendarFolderFixture, aWholeReadStaysWithinItsBudget)
{
    std::string events;
    for (int i = 0; i < 1000; ++i)
        events += "BEGIN:VEVENT\r\nUID:s" + std::to_string(i) + "\r\nDTSTART:20260301T0000" + std::to_string(10 + i % 50)
                + "Z\r\nRRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n";
    writeCalendarText(m_root / "rules/fast/seconds.ics", vcalendar(events));
    const auto found = store().occurrences({"rules/fast"}, march1, april1, "UTC");
    // Each series' start, and at most the read's share of the rules faster than daily beyond them.
    EXPECT_GE(found.size(), 1000u);
    EXPECT_LE(found.size(), 1000u + SystemCalendarStore::maxFastOccurrencesPerRead + SystemCalendarStore::maxFastExpansionSteps);
}

TEST_F(CalendarFolderFixture, endingASeriesOfTheFilesOwnZoneWritesItsUntilInUtc)
{
    const fs::path file = m_root / "personal/home/office.ics";
    writeCalendarText(file, foreignFiles()[0].text);
    auto calendars = store();
    ASSERT_TRUE(calendars.remove("personal/home|office-1", SystemCalendarStore::Span::futureEvents, CalendarCore::CivilDate{2026, 3, 19}));
    const std::string text = readCalendarText(file);
    // The end of 18 March at -04:00.
    EXPECT_TRUE(hasLine(text, "RRULE:FREQ=WEEKLY;UNTIL=20260319T035959Z")) << text;
    EXPECT_TRUE(hasLine(text, "DTSTART;TZID=Office Time:20260305T090000")) << text;
    std::vector<std::int64_t> starts;
    for (const auto& e : calendars.occurrences({"personal/home"}, march1, april1, "UTC"))
        if (e.itemID == "personal/home|office-1")
            starts.push_back(e.startInstant);
    EXPECT_EQ(starts, std::vector<std::int64_t>{1772719200});
}

namespace {

// One series a row, read in New York over March and April 2026: the occurrence records, made full,
// must show what the full-event reader always showed.
struct RecordCase {
    std::string_view name;
    std::string events;                  // VEVENTs (and VTIMEZONEs) of the row's one file
    std::vector<std::string> expected;   // "title start..end startDay..endDay zone [@location] [alarm seconds]"
    std::size_t sharedEntries;           // one for the series, one for each moved occurrence shown
};

std::string utcText(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).toString(Qt::ISODate).toStdString();
}

std::string dayText(const CalendarCore::CivilDate& day)
{
    return QDate(static_cast<int>(day.year), static_cast<int>(day.month), static_cast<int>(day.day)).toString(Qt::ISODate).toStdString();
}

std::string shownOccurrence(const Platform::SystemEvent& e)
{
    return e.title.value_or("-") + " " + utcText(e.startInstant) + ".." + utcText(e.endInstant) + " " + dayText(e.startDay)
         + ".." + dayText(e.endDay) + " " + (e.isAllDay ? "all-day" : e.zoneID.empty() ? "file-zone" : e.zoneID)
         + (e.location ? " @" + *e.location : "") + (e.alarmOffsetSeconds ? " alarm " + std::to_string(*e.alarmOffsetSeconds) : "");
}

} // namespace

TEST_F(CalendarFolderFixture, occurrenceRecordsShowWhatFullEventsShowed)
{
    constexpr std::int64_t may1 = 1777593600;   // 2026-05-01T00:00:00Z
    const std::string alarm = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n";
    const std::vector<RecordCase> cases{
        {"daily", "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Daily\r\nDTSTART:20260429T080000Z\r\nDTEND:20260429T083000Z\r\n"
                  "RRULE:FREQ=DAILY\r\nLOCATION:Desk\r\n" + alarm + "END:VEVENT\r\n",
         {"Daily 2026-04-29T08:00:00+00:00..2026-04-29T08:30:00+00:00 2026-04-29..2026-04-29 UTC @Desk alarm 900",
          "Daily 2026-04-30T08:00:00+00:00..2026-04-30T08:30:00+00:00 2026-04-30..2026-04-30 UTC @Desk alarm 900"}, 1},
        {"weeklyByDay", "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:Weekly\r\nDTSTART;TZID=Europe/Berlin:20260323T090000\r\n"
                        "DURATION:PT1H\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH;UNTIL=20260402T000000Z\r\nEND:VEVENT\r\n",
         {"Weekly 2026-03-23T08:00:00+00:00..2026-03-23T09:00:00+00:00 2026-03-23..2026-03-23 Europe/Berlin",
          "Weekly 2026-03-26T08:00:00+00:00..2026-03-26T09:00:00+00:00 2026-03-26..2026-03-26 Europe/Berlin",
          "Weekly 2026-03-30T07:00:00+00:00..2026-03-30T08:00:00+00:00 2026-03-30..2026-03-30 Europe/Berlin"}, 1},
        {"monthly", "BEGIN:VEVENT\r\nUID:m\r\nSUMMARY:Monthly\r\nDTSTART:20260115T120000Z\r\nDTEND:20260115T130000Z\r\n"
                    "RRULE:FREQ=MONTHLY\r\nEND:VEVENT\r\n",
         {"Monthly 2026-03-15T12:00:00+00:00..2026-03-15T13:00:00+00:00 2026-03-15..2026-03-15 UTC",
          "Monthly 2026-04-15T12:00:00+00:00..2026-04-15T13:00:00+00:00 2026-04-15..2026-04-15 UTC"}, 1},
        {"exdate", "BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Excluded\r\nDTSTART:20260302T070000Z\r\nDTEND:20260302T080000Z\r\n"
                   "RRULE:FREQ=DAILY;COUNT=5\r\nEXDATE:20260303T070000Z,20260305T070000Z\r\nEND:VEVENT\r\n",
         {"Excluded 2026-03-02T07:00:00+00:00..2026-03-02T08:00:00+00:00 2026-03-02..2026-03-02 UTC",
          "Excluded 2026-03-04T07:00:00+00:00..2026-03-04T08:00:00+00:00 2026-03-04..2026-03-04 UTC",
          "Excluded 2026-03-06T07:00:00+00:00..2026-03-06T08:00:00+00:00 2026-03-06..2026-03-06 UTC"}, 1},
        {"rdate", "BEGIN:VEVENT\r\nUID:r\r\nSUMMARY:Added\r\nDTSTART:20260310T100000Z\r\nDTEND:20260310T110000Z\r\n"
                  "RDATE:20260415T143000Z,20260320T100000Z\r\nEND:VEVENT\r\n",
         {"Added 2026-03-10T10:00:00+00:00..2026-03-10T11:00:00+00:00 2026-03-10..2026-03-10 UTC",
          "Added 2026-03-20T10:00:00+00:00..2026-03-20T11:00:00+00:00 2026-03-20..2026-03-20 UTC",
          "Added 2026-04-15T14:30:00+00:00..2026-04-15T15:30:00+00:00 2026-04-15..2026-04-15 UTC"}, 1},
        {"movedOccurrence", "BEGIN:VEVENT\r\nUID:o\r\nSUMMARY:Review\r\nDTSTART:20260304T150000Z\r\nDTEND:20260304T160000Z\r\n"
                            "RRULE:FREQ=WEEKLY;COUNT=3\r\n" + alarm + "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:o\r\nSUMMARY:Review (moved)\r\nLOCATION:Room 2\r\n"
                            "RECURRENCE-ID:20260311T150000Z\r\nDTSTART:20260303T090000Z\r\nDTEND:20260303T100000Z\r\nEND:VEVENT\r\n",
         {"Review (moved) 2026-03-03T09:00:00+00:00..2026-03-03T10:00:00+00:00 2026-03-03..2026-03-03 UTC @Room 2",
          "Review 2026-03-04T15:00:00+00:00..2026-03-04T16:00:00+00:00 2026-03-04..2026-03-04 UTC alarm 900",
          "Review 2026-03-18T15:00:00+00:00..2026-03-18T16:00:00+00:00 2026-03-18..2026-03-18 UTC alarm 900"}, 2},
        {"allDay", "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Away\r\nDTSTART;VALUE=DATE:20260306\r\nDTEND;VALUE=DATE:20260309\r\n"
                   "RRULE:FREQ=WEEKLY;COUNT=2\r\nEND:VEVENT\r\n",
         {"Away 2026-03-06T05:00:00+00:00..2026-03-09T04:00:00+00:00 2026-03-06..2026-03-08 all-day",
          "Away 2026-03-13T04:00:00+00:00..2026-03-16T04:00:00+00:00 2026-03-13..2026-03-15 all-day"}, 1},
        {"floating", "BEGIN:VEVENT\r\nUID:f\r\nSUMMARY:Late\r\nDTSTART:20260307T233000\r\nDTEND:20260308T030000\r\n"
                     "RRULE:FREQ=DAILY;COUNT=2\r\nEND:VEVENT\r\n",
         {"Late 2026-03-08T04:30:00+00:00..2026-03-08T07:00:00+00:00 2026-03-07..2026-03-08 America/New_York",
          "Late 2026-03-09T03:30:00+00:00..2026-03-09T06:00:00+00:00 2026-03-08..2026-03-09 America/New_York"}, 1},
        {"fileZone", "BEGIN:VTIMEZONE\r\nTZID:Office Time\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                     "TZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                     "BEGIN:VEVENT\r\nUID:z\r\nSUMMARY:Zoned\r\nDTSTART;TZID=Office Time:20260331T230000\r\n"
                     "DTEND;TZID=Office Time:20260401T010000\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nEND:VEVENT\r\n",
         {"Zoned 2026-03-31T17:30:00+00:00..2026-03-31T19:30:00+00:00 2026-03-31..2026-04-01 file-zone",
          "Zoned 2026-04-07T17:30:00+00:00..2026-04-07T19:30:00+00:00 2026-04-07..2026-04-08 file-zone"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCalendarText(m_root / "table" / c.name / "series.ics", vcalendar(c.events));
        const auto calendars = store();
        const std::vector<std::string> ids{"table/" + std::string(c.name)};
        const auto read = calendars.occurrenceRecords(ids, march1, may1, "America/New_York");
        std::vector<std::string> shown;
        for (const auto& record : read.records) {
            shown.push_back(shownOccurrence(read.event(record)));
            EXPECT_TRUE(read.fields(record).itemID.starts_with(ids.front() + "|"));
        }
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(read.series.size(), c.sharedEntries);
        EXPECT_EQ(calendars.occurrences(ids, march1, may1, "America/New_York"), read.events());
    }
}
