/*
 * Reads and writes calendars kept as a folder tree, root/account/calendar, with .ics files for
 * events and small text files such as displayname for titles. A request parses an id, opens the
 * calendar's folder as a descriptor, finds or lists its files and hands their bytes to the codec,
 * which turns libical components into event records. Event edits, removals and renames note the
 * calendar's id in a shared set, which commit() later uses to sync those folders. After watch(),
 * folder changes restart a timer that refreshes the watched paths and then calls the listener.
 */
#include "Platform/SystemCalendarStore.h"

#include "Platform/Clock.h"
#include "Platform/CoordinatedFile.h"

#include "SystemCalendarCodec.h"
#include "SystemCalendarExpansion.h"
#include "SystemCalendarFolder.h"

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace Platform {

namespace Codec = SystemCalendarCodec;

namespace {

namespace fs = std::filesystem;
using CalendarCore::CivilDate;

std::int64_t currentSeconds()
{
    return Platform::Clock::wholeUnixSeconds();
}

} // namespace

class SystemCalendarStore::Impl {
public:
    Impl(Defaults settings, fs::path root)
        : settings(std::move(settings))
        , folder(std::move(root), &Codec::uidsOfText)
    {
    }

    Defaults settings;
    SystemCalendarFolder folder;
    // Holds ids in "account/calendar" form. Being a set, it gives one sync per calendar in
    // commit() however many events were saved there.
    std::set<std::string> touchedCalendars;   // written since the last commit
    // Null until watch() is called; rewatch() does nothing while it is null.
    std::unique_ptr<QFileSystemWatcher> watcher;
    // Single-shot timer that is restarted on each change, so a burst of changes ends in one call
    // to the listener.
    std::unique_ptr<QTimer> debounce;

    // Rebuilds the watch list from the folders that exist now: the root, each account folder and
    // each calendar folder. QFileSystemWatcher does not look into subfolders, so each level has to
    // be added by its own path, and this has to run again after changes to pick up new folders.
    void rewatch()
    {
        if (!watcher)
            return;
        // Old paths go first, so folders that no longer belong to the tree are dropped. Qt warns
        // when asked to remove an empty list, hence the test.
        if (!watcher->directories().isEmpty())
            watcher->removePaths(watcher->directories());
        QStringList paths;
        const QString rootPath = QString::fromStdString(folder.root().string());
        paths << rootPath;
        if (Descriptor rootFd = folder.openRoot()) {
            for (const auto& account : SystemCalendarFolder::listFolder(rootFd.get()).value_or(std::vector<SystemCalendarFolder::Entry>{})) {
                if (!account.isFolder || !SystemCalendarFolder::isIdentifierName(account.name))
                    continue;
                paths << rootPath + "/" + QString::fromStdString(account.name);
                // The account stays watched even when it cannot be opened here; just its calendars
                // are left out.
                Descriptor accountFd = SystemCalendarFolder::openFolderAt(rootFd.get(), account.name);
                if (!accountFd)
                    continue;
                for (const auto& calendar : SystemCalendarFolder::listFolder(accountFd.get()).value_or(std::vector<SystemCalendarFolder::Entry>{}))
                    if (calendar.isFolder && SystemCalendarFolder::isIdentifierName(calendar.name))
                        paths << rootPath + "/" + QString::fromStdString(account.name) + "/"
                                     + QString::fromStdString(calendar.name);
            }
        } else {
            // Watch the nearest existing parent so that a root made later is noticed.
            fs::path parent = folder.root().parent_path();
            std::error_code error;
            // Climbs until a folder exists. With root /home/a/.local/share/calendars and nothing
            // below /home/a, it tries share, then .local, then stops at /home/a. The parent of "/"
            // is "/" itself, so the last test keeps the loop from running forever.
            while (!parent.empty() && !fs::is_directory(parent, error) && parent != parent.parent_path())
                parent = parent.parent_path();
            paths = {QString::fromStdString(parent.string())};
        }
        watcher->addPaths(paths);
    }
};

SystemCalendarStore::SystemCalendarStore(Defaults settings, std::filesystem::path root)
    : m_impl(std::make_unique<Impl>(std::move(settings), std::move(root)))
{
}

// The settings are copied into the first argument, not moved: the order in which arguments are
// evaluated is unspecified, so a move could leave configuredRoot() reading an emptied object.
SystemCalendarStore::SystemCalendarStore(Defaults settings)
    : SystemCalendarStore(settings, configuredRoot(settings))
{
}

// Defined here because destroying Impl needs its full definition, which exists only in this source
// file.
SystemCalendarStore::~SystemCalendarStore() = default;

// Picks the root in order: the stored setting, then XDG_DATA_HOME, then HOME. With HOME=/home/a
// and nothing else set, the result is /home/a/.local/share/calendars. A stored path is used even
// if it is relative; authorization() then answers restricted.
std::filesystem::path SystemCalendarStore::configuredRoot(const Defaults& settings)
{
    if (auto stored = settings.string(rootKey); stored && !stored->empty())
        return fs::path(*stored).lexically_normal();
    const char* data = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative XDG_DATA_HOME leaves base empty, which selects the HOME fallback
    // below.
    fs::path base = data && *data && fs::path(data).is_absolute() ? fs::path(data) : fs::path();
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        base = fs::path(home ? home : "/") / ".local" / "share";
    }
    return base / "calendars";
}

const std::filesystem::path& SystemCalendarStore::root() const noexcept
{
    return m_impl->folder.root();
}

// Accepts a name that can be a single visible path component: 1 to 255 bytes, no leading dot, no
// slash or backslash, and no control characters. The length is in bytes, so accented letters in
// UTF-8 count more than once.
bool SystemCalendarStore::isPlainName(std::string_view name) noexcept
{
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name.front() == '.')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be negative there,
        // compare below 0x20, and make every non-ASCII name fail.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// Derived afresh from the root and the stored answer on each call. A root that is not absolute
// wins over any stored answer, and a missing or unknown answer counts as not determined.
CalendarAuthorization SystemCalendarStore::authorization() const
{
    if (!m_impl->folder.root().is_absolute())
        return CalendarAuthorization::restricted;
    const auto answer = m_impl->settings.string(accessKey);
    if (answer == "granted")
        return CalendarAuthorization::fullAccess;
    if (answer == "denied")
        return CalendarAuthorization::denied;
    return CalendarAuthorization::notDetermined;
}

// Asks at most once: after an answer has been stored, later calls return it without running
// askUser.
CalendarAuthorization SystemCalendarStore::requestAccess(const std::function<bool()>& askUser)
{
    if (authorization() != CalendarAuthorization::notDetermined)
        return authorization();
    // An empty askUser counts as a refusal, and that refusal is stored like a real one.
    const bool granted = askUser && askUser();
    (void)m_impl->settings.setString(accessKey, granted ? "granted" : "denied");
    // Reads the settings back, so the caller gets what they now hold and not the local flag; a
    // restricted root also still shows.
    return authorization();
}

// Walks accounts and then the calendars in each. Folders that cannot be listed or opened are
// passed over, so an empty result can mean either no calendars or an unreadable root.
std::vector<SystemCalendar> SystemCalendarStore::calendars() const
{
    std::vector<SystemCalendar> out;
    Descriptor rootFd = m_impl->folder.openRoot();
    if (!rootFd)
        return out;
    for (const auto& account : SystemCalendarFolder::listFolder(rootFd.get()).value_or(std::vector<SystemCalendarFolder::Entry>{})) {
        if (!account.isFolder || !SystemCalendarFolder::isIdentifierName(account.name))
            continue;
        Descriptor accountFd = SystemCalendarFolder::openFolderAt(rootFd.get(), account.name);
        if (!accountFd)
            continue;
        // Read once per account and reused for each of its calendars. Without a readable
        // displayname, the folder name serves as the title.
        const std::string accountTitle = SystemCalendarFolder::smallText(accountFd.get(), "displayname").value_or(account.name);
        for (const auto& calendar : SystemCalendarFolder::listFolder(accountFd.get()).value_or(std::vector<SystemCalendarFolder::Entry>{})) {
            if (!calendar.isFolder || !SystemCalendarFolder::isIdentifierName(calendar.name))
                continue;
            Descriptor calendarFd = SystemCalendarFolder::openFolderAt(accountFd.get(), calendar.name);
            if (!calendarFd)
                continue;
            out.push_back({.id = account.name + "/" + calendar.name,
                           .title = SystemCalendarFolder::smallText(calendarFd.get(), "displayname").value_or(calendar.name),
                           .accountTitle = accountTitle,
                           .colorHex = SystemCalendarFolder::colorHex(SystemCalendarFolder::smallText(calendarFd.get(), "color"))});
        }
    }
    return out;
}

// Tells apart a calendar that is absent from other lookup failures, which are passed on as they
// came. found may be null when the caller just wants to know whether the calendar exists, and it
// is written only on success.
Lookup SystemCalendarStore::calendar(std::string_view calendarID, SystemCalendar* found) const
{
    const auto name = CalendarName::parse(calendarID);
    if (!name)
        return Lookup::absent;
    Descriptor folder;
    const Lookup lookup = m_impl->folder.openCalendar(*name, folder);
    if (lookup != Lookup::found)
        return lookup;
    if (found) {
        // The account folder is opened a second time just for its title. If that fails the
        // calendar still counts as found, with the account's folder name as the title.
        Descriptor rootFd = m_impl->folder.openRoot();
        Descriptor account = rootFd ? SystemCalendarFolder::openFolderAt(rootFd.get(), name->account) : Descriptor();
        *found = {.id = name->id(),
                  .title = SystemCalendarFolder::smallText(folder.get(), "displayname").value_or(name->calendar),
                  .accountTitle = account ? SystemCalendarFolder::smallText(account.get(), "displayname").value_or(name->account) : name->account,
                  .colorHex = SystemCalendarFolder::colorHex(SystemCalendarFolder::smallText(folder.get(), "color"))};
    }
    return Lookup::found;
}


namespace {

// Calls `visit(series parts, read master, file modified seconds)` for every series in every readable
// .ics file of a calendar folder; counts the files that cannot be read.
template <class Visit>
void forEachSeries(int folder, const Codec::EventZone& reading, int& unreadable, Visit&& visit)
{
    // A folder that cannot be listed counts as one unreadable file, so the caller does not take it
    // for an empty calendar.
    const auto entries = SystemCalendarFolder::listFolder(folder);
    if (!entries) {
        ++unreadable;
        return;
    }
    for (const auto& entry : *entries) {
        // Hidden files are skipped without being counted, even if they end in .ics.
        if (!entry.name.ends_with(".ics") || entry.name.front() == '.')
            continue;
        SystemCalendarFolder::FileBytes file;
        // Something named like an event file that is not a regular file, such as a folder called
        // x.ics, is counted as unreadable and never opened.
        if (!entry.isRegular || SystemCalendarFolder::readFileAt(folder, entry.name, file) != SystemCalendarFolder::FileRead::ok) {
            ++unreadable;
            continue;
        }
        // Owns the parsed tree. The component pointers in parts point into it, so they are valid
        // only during the call to visit and must not be kept.
        Codec::IcalPointer calendar = Codec::parseCalendar(file.bytes);
        if (!calendar) {
            ++unreadable;
            continue;
        }
        for (const auto& parts : Codec::seriesOf(calendar.get())) {
            // Overrides with no master event have nothing to expand from. Such a series is skipped
            // without raising the count, and so is one whose master is not valid.
            if (!parts.master)
                continue;
            const Codec::ReadEvent master = Codec::readEvent(parts.master, reading);
            if (master.valid)
                visit(parts, master, file.modifiedSeconds);
        }
    }
}

} // namespace


CalendarCore::CivilDate SystemOccurrence::startDay() const
{
    return Codec::dayOfUnixDays(startDays);
}

CalendarCore::CivilDate SystemOccurrence::endDay() const
{
    return Codec::dayOfUnixDays(endDays);
}

// Works on its own copy because several records can share one series entry; placeAt() then gives
// the copy the times of this occurrence.
SystemEvent SystemOccurrences::event(const SystemOccurrence& occurrence) const
{
    SystemEvent out = fields(occurrence);
    Codec::placeAt(out, occurrence);
    return out;
}

std::vector<SystemEvent> SystemOccurrences::events() const
{
    std::vector<SystemEvent> out;
    out.reserve(records.size());
    for (const auto& record : records)
        out.push_back(event(record));
    return out;
}

// Expands each series into the occurrences that overlap the window. Each record holds its times
// and an index into out.series, where the descriptive fields are stored, so a long plain series
// needs one such entry. Calendars that cannot be opened are skipped, and records are ordered by
// start within one series, not across the whole result.
SystemOccurrences SystemCalendarStore::occurrenceRecords(const std::vector<std::string>& calendarIDs,
                                                         std::int64_t windowStart, std::int64_t windowEnd,
                                                         const std::string& readingZoneID) const
{
    SystemOccurrences out;
    const Codec::EventZone reading = Codec::readingZone(readingZoneID);
    SystemCalendarExpansion expansion;
    for (const auto& calendarID : calendarIDs) {
        const auto name = CalendarName::parse(calendarID);
        Descriptor folder;
        if (!name || m_impl->folder.openCalendar(*name, folder) != Lookup::found)
            continue;
        // The count is needed by forEachSeries() but is not passed on from here; series() is the
        // method that reports it.
        int unreadable = 0;
        forEachSeries(folder.get(), reading, unreadable, [&](const Codec::SeriesParts& parts, const Codec::ReadEvent& master,
                                                             std::int64_t modified) {
            const std::string itemID = calendarID + "|" + parts.uid;
            // Wall bounds in the series' zone, an hour wider for clock changes; exact overlap is
            // checked on instants.
            const CalendarCore::TimeZone& zone = master.isDate ? *reading.zone : *master.zone.zone;
            // The expansion works in wall seconds, while the window is given in instants. A
            // date-only event has no zone of its own, so its bounds use the reader's zone. A
            // window starting at wall second 36000 gives a lower bound of 32400.
            const std::int64_t fromWall = Codec::wallOfInstant(windowStart, zone) - 3600;
            const std::int64_t throughWall = Codec::wallOfInstant(windowEnd, zone) + 3600;
            // Keyed by the original time that an override replaces, not by its new time, so the
            // loop below can look it up by the wall time the rule produces.
            std::map<std::int64_t, Codec::ReadEvent> overrides;
            for (icalcomponent* o : parts.overrides) {
                icalproperty* rid = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
                const icaltimetype t = icalproperty_get_recurrenceid(rid);
                const Codec::ReadEvent read = Codec::readEvent(o, reading);
                // An override that cannot be read is left out, and the plain occurrence then shows
                // in its place. If two overrides name the same time, emplace keeps the first.
                if (Codec::saneTime(t) && read.valid)
                    overrides.emplace(Codec::wallInSeries(rid, t, master), read);
            }
            const auto overlaps = [&](const SystemOccurrence& e) {
                // The window's end is exclusive, and an event lasts at least one second here. For
                // the window 100 to 200, an event from 50 to 100 is out, while a zero-length event
                // at 100 is in, because 101 is greater than 100.
                return e.startInstant < windowEnd && std::max(e.endInstant, e.startInstant + 1) > windowStart;
            };
            // The same overlap test for a time the expansion proposes, before a record exists; it
            // uses the master's duration.
            const auto inWindow = [&](std::int64_t wall) {
                const std::int64_t start = Codec::instantOfWall(wall, zone);
                return start < windowEnd && start + std::max<std::int64_t>(master.durationSeconds, 1) > windowStart;
            };
            const std::vector<std::int64_t> walls = expansion.occurrenceWalls(master, fromWall, throughWall, inWindow, 3600);
            const std::size_t first = out.records.size();
            // Grows at least twofold. Reserving just the needed size could reallocate for each
            // series: with 100 records in a capacity of 100 and 3 more to come, this reserves 200,
            // not 103.
            if (out.records.capacity() < first + walls.size())
                out.records.reserve(std::max(2 * out.records.capacity(), first + walls.size()));
            // The fields every plain occurrence shares are read once, when the first is shown.
            std::optional<std::size_t> shared;
            for (const std::int64_t wall : walls) {
                SystemOccurrence e;
                const auto replaced = overrides.find(wall);
                if (replaced == overrides.end()) {
                    e = Codec::timesAt(master, wall, reading);
                    if (!overlaps(e))
                        continue;
                    // The entry is made only after a plain occurrence has passed the overlap test,
                    // so a series with nothing to show adds none.
                    if (!shared) {
                        shared = out.series.size();
                        out.series.push_back(Codec::eventFields(master, master.startWall, itemID, calendarID, reading, modified));
                    }
                    e.series = *shared;
                } else {
                    const Codec::ReadEvent& moved = replaced->second;
                    // An override has its own times, so it is placed and tested by those and not
                    // by the wall time it replaces.
                    e = Codec::timesAt(moved, moved.startWall, reading);
                    const bool shown = overlaps(e);
                    if (shown) {
                        // An override may differ from the master in any field, so it gets an entry
                        // of its own and leaves the shared one alone.
                        e.series = out.series.size();
                        out.series.push_back(Codec::eventFields(moved, moved.startWall, itemID, calendarID, reading, modified));
                    }
                    // moved refers to the value inside this map entry, so the erase has to come
                    // after its last use.
                    overrides.erase(replaced);
                    if (!shown)
                        continue;
                }
                out.records.push_back(e);
            }
            const auto byStart = [](const SystemOccurrence& a, const SystemOccurrence& b) { return a.startInstant < b.startInstant; };
            // Taken after the loop, since push_back may have moved the records and made earlier
            // iterators invalid.
            const auto seriesRecords = out.records.begin() + static_cast<std::ptrdiff_t>(first);
            // A moved override can break the order: if the occurrence of day 3 now starts on day
            // 5, it still sits before the one of day 4. Only this series' records are sorted, and
            // equal starts keep their order.
            if (!std::is_sorted(seriesRecords, out.records.end(), byStart))
                std::stable_sort(seriesRecords, out.records.end(), byStart);
        });
    }
    return out;
}

std::vector<SystemEvent> SystemCalendarStore::occurrences(const std::vector<std::string>& calendarIDs,
                                                          std::int64_t windowStart, std::int64_t windowEnd,
                                                          const std::string& readingZoneID) const
{
    return occurrenceRecords(calendarIDs, windowStart, windowEnd, readingZoneID).events();
}

// Returns one event per series, with no expansion into occurrences. unreadableFiles may be null.
std::vector<SystemEvent> SystemCalendarStore::series(std::string_view calendarID, const std::string& readingZoneID,
                                                     int* unreadableFiles) const
{
    std::vector<SystemEvent> out;
    int unreadable = 0;
    const auto name = CalendarName::parse(calendarID);
    Descriptor folder;
    if (!name || m_impl->folder.openCalendar(*name, folder) != Lookup::found) {
        // A calendar that cannot be opened reports one unreadable file, so the caller can tell it
        // from a calendar with no events.
        if (unreadableFiles)
            *unreadableFiles = 1;
        return out;
    }
    const Codec::EventZone reading = Codec::readingZone(readingZoneID);
    forEachSeries(folder.get(), reading, unreadable, [&](const Codec::SeriesParts& parts, const Codec::ReadEvent& master, std::int64_t modified) {
        out.push_back(Codec::seriesFields(parts, master, name->id(), reading, modified));
    });
    if (unreadableFiles)
        *unreadableFiles = unreadable;
    return out;
}

// Finds one series by its item id. absent means that no such event was found, while error means
// that something could not be read, so the event may still exist. found may be null and is written
// only on success.
Lookup SystemCalendarStore::event(std::string_view itemID, const std::string& readingZoneID, SystemEvent* found) const
{
    const auto name = ItemName::parse(itemID);
    if (!name)
        return Lookup::absent;
    Descriptor folder;
    if (const Lookup lookup = m_impl->folder.openCalendar(name->calendar, folder); lookup != Lookup::found)
        return lookup;
    bool unreadable = false;
    // Without a file name, unreadable decides the answer: the uid may be in a file that could not
    // be read, and that must not be reported as absent.
    const auto file = m_impl->folder.fileOf(name->calendar.id(), folder.get(), name->uid, unreadable);
    if (!file)
        return unreadable ? Lookup::error : Lookup::absent;
    SystemCalendarFolder::FileBytes bytes;
    // A field that is not UTF-8 would come back changed from any edit: such a file is only shown.
    if (SystemCalendarFolder::readFileAt(folder.get(), *file, bytes) != SystemCalendarFolder::FileRead::ok
        || !Codec::isUtf8(bytes.bytes))
        return Lookup::error;
    Codec::IcalPointer calendar = Codec::parseCalendar(bytes.bytes);
    if (!calendar)
        return Lookup::error;
    const Codec::EventZone reading = Codec::readingZone(readingZoneID);
    for (const auto& parts : Codec::seriesOf(calendar.get())) {
        if (parts.uid != name->uid || !parts.master)
            continue;
        const Codec::ReadEvent master = Codec::readEvent(parts.master, reading);
        if (!master.valid)
            return Lookup::error;
        if (found)
            *found = Codec::seriesFields(parts, master, name->calendar.id(), reading, bytes.modifiedSeconds);
        return Lookup::found;
    }
    return Lookup::absent;
}

// Creates an event when itemID is empty, otherwise edits the one it names; in that case calendarID
// is not used. Both paths end up with a calendar tree and a master component, to which the changes
// are applied. The result is read back from that tree, and nullopt means the save did not succeed.
std::optional<SystemEvent> SystemCalendarStore::save(std::string_view calendarID, std::string_view itemID,
                                                     const SystemEventChanges& changes, const std::string& readingZoneID)
{
    // For a new event, a calendarID that cannot be parsed becomes an empty CalendarName, which the
    // test on the account below turns away.
    const auto name = itemID.empty() ? std::optional<ItemName>(ItemName{CalendarName::parse(calendarID).value_or(CalendarName{}), {}})
                                     : ItemName::parse(itemID);
    if (!name || name->calendar.account.empty())
        return std::nullopt;
    Descriptor folder;
    if (m_impl->folder.openCalendar(name->calendar, folder) != Lookup::found)
        return std::nullopt;
    const std::int64_t now = currentSeconds();

    std::string uid = name->uid;
    std::string fileName;
    Codec::IcalPointer calendar;
    icalcomponent* master = nullptr;
    std::int64_t previousModified = now;
    if (uid.empty()) {
        uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
        // The name is a hash of the uid, so it has a fixed length and only characters that are
        // valid in a file name.
        fileName = SystemCalendarText::sha256Hex(uid) + ".ics";
        calendar.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Veltrane//Veltrane//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        master = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(master, icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(master, icalproperty_new_created(Codec::utcTime(now)));
        // From here on the calendar owns master and frees it; until this call nothing does.
        icalcomponent_add_component(calendar.get(), master);
    } else {
        bool unreadable = false;
        const auto file = m_impl->folder.fileOf(name->calendar.id(), folder.get(), uid, unreadable);
        if (!file)
            return std::nullopt;
        fileName = *file;
        SystemCalendarFolder::FileBytes bytes;
        // The whole file is written back after an edit, so a file that is not valid UTF-8 is
        // refused before anything is changed.
        if (SystemCalendarFolder::readFileAt(folder.get(), fileName, bytes) != SystemCalendarFolder::FileRead::ok
            || !Codec::isUtf8(bytes.bytes))
            return std::nullopt;
        calendar = Codec::parseCalendar(bytes.bytes);
        if (!calendar)
            return std::nullopt;
        // The file may hold several series. master points into the calendar's tree, so it stays
        // usable after the loop.
        for (const auto& parts : Codec::seriesOf(calendar.get()))
            if (parts.uid == uid)
                master = parts.master;
        if (!master)
            return std::nullopt;
        previousModified = bytes.modifiedSeconds;
    }

    // Has to be taken before applyChanges(), which edits master in place.
    const std::string before = name->uid.empty() ? std::string() : Codec::comparableText(master);
    Codec::applyChanges(calendar.get(), master, changes, Codec::readingZone(readingZoneID));
    // A new event is always written. An edit that leaves the comparable text as it was does not
    // touch the file, and the event keeps its earlier modified time.
    const bool changed = name->uid.empty() || Codec::comparableText(master) != before;
    if (changed) {
        // The old stamps go first, because adding a property in libical does not replace an
        // existing one and the event would end up with two.
        Codec::removeAll(master, ICAL_LASTMODIFIED_PROPERTY);
        Codec::removeAll(master, ICAL_DTSTAMP_PROPERTY);
        icalcomponent_add_property(master, icalproperty_new_lastmodified(Codec::utcTime(now)));
        icalcomponent_add_property(master, icalproperty_new_dtstamp(Codec::utcTime(now)));
        if (!SystemCalendarFolder::replaceFileAt(folder.get(), fileName, Codec::fileText(calendar.get()), now))
            return std::nullopt;
        m_impl->touchedCalendars.insert(name->calendar.id());
    }
    const Codec::EventZone reading = Codec::readingZone(readingZoneID);
    // Series are collected again because the changes may have altered the tree, and the caller
    // should get the event as it now stands there.
    for (const auto& parts : Codec::seriesOf(calendar.get())) {
        if (parts.uid != uid || !parts.master)
            continue;
        const Codec::ReadEvent read = Codec::readEvent(parts.master, reading);
        if (!read.valid)
            return std::nullopt;
        return Codec::seriesFields(parts, read, name->calendar.id(), reading, changed ? now : previousModified);
    }
    return std::nullopt;
}

// Removes a whole series, one occurrence, or the occurrences from a given day on. futureEvents
// without a day means the whole series, while thisEvent without a day changes nothing and returns
// false. For an event that does not repeat, span does not matter, but a given day must be its
// start day.
bool SystemCalendarStore::remove(std::string_view itemID, Span span, std::optional<CivilDate> day)
{
    const auto name = ItemName::parse(itemID);
    if (!name)
        return false;
    Descriptor folder;
    if (m_impl->folder.openCalendar(name->calendar, folder) != Lookup::found)
        return false;
    bool unreadable = false;
    const auto file = m_impl->folder.fileOf(name->calendar.id(), folder.get(), name->uid, unreadable);
    if (!file)
        return false;
    SystemCalendarFolder::FileBytes bytes;
    if (SystemCalendarFolder::readFileAt(folder.get(), *file, bytes) != SystemCalendarFolder::FileRead::ok
        || !Codec::isUtf8(bytes.bytes))
        return false;
    Codec::IcalPointer calendar = Codec::parseCalendar(bytes.bytes);
    if (!calendar)
        return false;
    Codec::SeriesParts parts;
    // Decides below whether the file can be deleted or has to be rewritten for the sake of the
    // other series in it.
    std::size_t otherSeries = 0;
    for (auto& s : Codec::seriesOf(calendar.get())) {
        if (s.uid == name->uid)
            parts = s;
        else
            ++otherSeries;
    }
    if (!parts.master)
        return false;
    // Floating times need some zone to be read in. UTC has no clock changes, so for them wall
    // seconds and instants are the same number.
    const Codec::EventZone floating{Codec::utcZone(), ""};
    const Codec::ReadEvent master = Codec::readEvent(parts.master, floating);
    const bool repeats = icalcomponent_get_first_property(parts.master, ICAL_RRULE_PROPERTY)
                      || icalcomponent_get_first_property(parts.master, ICAL_RDATE_PROPERTY);
    const std::int64_t now = currentSeconds();

    bool wholeSeries = span == Span::futureEvents && !day;
    // Rounding down to a day compares dates and ignores the time. A start at wall second 896400 is
    // day 10, since 896400 / 86400 is 10.375.
    if (day && !repeats)
        wholeSeries = master.valid && Codec::floorDivide(master.startWall, 86400) == Codec::unixDays(*day);
    else if (day && span == Span::futureEvents && master.valid && Codec::unixDays(*day) * 86400 <= master.startWall)
        wholeSeries = true;
    if (wholeSeries) {
        bool done = false;
        if (otherSeries == 0) {
            done = ::unlinkat(folder.get(), file->c_str(), 0) == 0;
        } else {
            // Overrides are separate components with the same uid, so they have to go together
            // with the master.
            std::vector<icalcomponent*> ours = parts.overrides;
            ours.push_back(parts.master);
            for (icalcomponent* c : ours) {
                // Removing only detaches a component from its parent; after that the caller owns
                // it and has to free it.
                icalcomponent_remove_component(calendar.get(), c);
                icalcomponent_free(c);
            }
            done = SystemCalendarFolder::replaceFileAt(folder.get(), *file, Codec::fileText(calendar.get()), now);
        }
        if (done)
            m_impl->touchedCalendars.insert(name->calendar.id());
        return done;
    }
    // What follows edits the rule of a repeating series, so it needs a day, a readable master and
    // a repeat.
    if (!day || !master.valid || !repeats)
        return false;

    // Midnight at the start of the chosen day, in wall seconds: day 10 gives 864000, and its last
    // second is 863999 + 86400 = 950399.
    const std::int64_t dayWall = Codec::unixDays(*day) * 86400;
    bool changed = false;
    if (span == Span::thisEvent) {
        // Only the occurrence that starts on that day, whatever else runs across it.
        const auto startsThatDay = [&](std::int64_t wall) { return Codec::floorDivide(wall, 86400) == Codec::unixDays(*day); };
        for (const std::int64_t wall : SystemCalendarExpansion().occurrenceWalls(master, dayWall, dayWall + 86399, startsThatDay)) {
            icalproperty* exdate = nullptr;
            if (master.isDate) {
                exdate = Codec::dateProperty(ICAL_EXDATE_PROPERTY, *day);
            } else {
                // An exception has to be written in the same form as the start, or calendar
                // programs may not match it to the occurrence. Floating is the default here; a UTC
                // start turns it into UTC, and a start with a TZID passes on a copy of that
                // parameter, since each property owns its parameters.
                exdate = icalproperty_new_exdate(Codec::icalTimeOfWall(wall, false));
                if (icalproperty* start = icalcomponent_get_first_property(parts.master, ICAL_DTSTART_PROPERTY)) {
                    if (icaltime_is_utc(icalproperty_get_dtstart(start)))
                        icalproperty_set_exdate(exdate, Codec::utcTime(wall));
                    else if (icalparameter* tzid = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER))
                        icalproperty_add_parameter(exdate, icalparameter_new_clone(tzid));
                }
            }
            icalcomponent_add_property(parts.master, exdate);
            for (icalcomponent* o : parts.overrides) {
                icalproperty* rid = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
                if (Codec::wallInSeries(rid, icalproperty_get_recurrenceid(rid), master) == wall) {
                    icalcomponent_remove_component(calendar.get(), o);
                    icalcomponent_free(o);
                    break;
                }
            }
            changed = true;
        }
    } else {
        // Ends the series by shortening its rule. If there is no rule, changed stays false and
        // remove() returns false without writing.
        icalproperty* rrule = icalcomponent_get_first_property(parts.master, ICAL_RRULE_PROPERTY);
        if (rrule) {
            icalrecurrencetype rule = icalproperty_get_rrule(rrule);
            // A rule may have a count or an end date but not both, so the count is cleared before
            // the end is set.
            rule.count = 0;
            const std::int64_t lastWall = dayWall - 1;
            // A zoned start, the file's own zone too, takes its UNTIL in UTC; a floating one stays floating.
            icalproperty* start = icalcomponent_get_first_property(parts.master, ICAL_DTSTART_PROPERTY);
            const bool floatingStart = start && !icaltime_is_utc(icalproperty_get_dtstart(start))
                                    && !icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER);
            // UNTIL is inclusive, so it has to fall before the chosen day. For day 10, a date-only
            // series ends on day 9, and a timed one ends at wall second 863999, which is 23:59:59
            // on day 9.
            rule.until = master.isDate ? Codec::icalTimeOfWall(dayWall - 86400, true)
                       : floatingStart ? Codec::icalTimeOfWall(lastWall, false)
                                       : Codec::utcTime(Codec::instantOfWall(lastWall, *master.zone.zone));
            icalproperty_set_rrule(rrule, rule);
            changed = true;
        }
    }
    if (!changed)
        return false;
    Codec::removeAll(parts.master, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(parts.master, icalproperty_new_lastmodified(Codec::utcTime(now)));
    if (!SystemCalendarFolder::replaceFileAt(folder.get(), *file, Codec::fileText(calendar.get()), now))
        return false;
    m_impl->touchedCalendars.insert(name->calendar.id());
    return true;
}

// Makes the account folder if needed and a new calendar folder in it, and returns the new id.
// account and name become folder names and are checked as such, while title is free text stored in
// displayname.
std::optional<std::string> SystemCalendarStore::createCalendar(std::string_view account, std::string_view name,
                                                               std::string_view title)
{
    if (!SystemCalendarFolder::isIdentifierName(account) || !SystemCalendarFolder::isIdentifierName(name))
        return std::nullopt;
    // makeFolders() returns a true value when it fails.
    if (CoordinatedFile::makeFolders(m_impl->folder.root()))
        return std::nullopt;
    Descriptor rootFd = m_impl->folder.openRoot();
    if (!rootFd)
        return std::nullopt;
    const std::string accountName(account);
    // An account folder that already exists is fine, since several calendars share it.
    if (::mkdirat(rootFd.get(), accountName.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    Descriptor accountFd = SystemCalendarFolder::openFolderAt(rootFd.get(), accountName);
    if (!accountFd)
        return std::nullopt;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // If the name is taken, numbered names are tried: "work", then "work-2", up to "work-100".
        // mkdirat itself reports the clash, so no separate check can go out of date before the
        // folder is made.
        const std::string folderName = attempt == 1 ? std::string(name) : std::string(name) + "-" + std::to_string(attempt);
        if (::mkdirat(accountFd.get(), folderName.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        Descriptor folder = SystemCalendarFolder::openFolderAt(accountFd.get(), folderName);
        if (!folder || !SystemCalendarFolder::replaceFileAt(folder.get(), "displayname", title, currentSeconds()))
            return std::nullopt;
        // Both folders are synced here: the new one for its displayname entry, the account for the
        // entry of the new folder. That is why the id is not added to touchedCalendars.
        SystemCalendarFolder::syncFolder(folder.get());
        SystemCalendarFolder::syncFolder(accountFd.get());
        return accountName + "/" + folderName;
    }
    return std::nullopt;
}

// Changes only the displayname file. The folder keeps its name, so the calendar's id and the item
// ids built from it stay the same.
bool SystemCalendarStore::renameCalendar(std::string_view calendarID, std::string_view title)
{
    const auto name = CalendarName::parse(calendarID);
    Descriptor folder;
    if (!name || m_impl->folder.openCalendar(*name, folder) != Lookup::found)
        return false;
    // An unchanged title returns early without a write. A missing displayname never equals the
    // title, not even an empty one, so the file is then written.
    if (SystemCalendarFolder::smallText(folder.get(), "displayname") == std::string(title))
        return true;
    if (!SystemCalendarFolder::replaceFileAt(folder.get(), "displayname", title, currentSeconds()))
        return false;
    m_impl->touchedCalendars.insert(name->id());
    return true;
}

// Opens each level by itself, because removing the calendar's folder needs the descriptor of the
// account folder above it.
bool SystemCalendarStore::removeCalendar(std::string_view calendarID)
{
    const auto name = CalendarName::parse(calendarID);
    if (!name)
        return false;
    Descriptor rootFd = m_impl->folder.openRoot();
    if (!rootFd)
        return false;
    Descriptor account = SystemCalendarFolder::openFolderAt(rootFd.get(), name->account);
    if (!account)
        return false;
    Descriptor folder = SystemCalendarFolder::openFolderAt(account.get(), name->calendar);
    if (!folder)
        return false;
    for (const auto& entry : SystemCalendarFolder::listFolder(folder.get()).value_or(std::vector<SystemCalendarFolder::Entry>{}))
        if (entry.isRegular)
            ::unlinkat(folder.get(), entry.name.c_str(), 0);
    folder.reset();
    m_impl->folder.forget(name->id());
    // AT_REMOVEDIR works only on an empty folder. If a subfolder or a file that could not be
    // deleted is left inside, this fails and the method returns false.
    const bool removed = ::unlinkat(account.get(), name->calendar.c_str(), AT_REMOVEDIR) == 0;
    SystemCalendarFolder::syncFolder(account.get());
    return removed;
}

// Syncs the folders changed since the last call and then empties the list. A calendar that can no
// longer be opened, for instance because it was removed meanwhile, is skipped and does not make
// the result false.
bool SystemCalendarStore::commit()
{
    bool ok = true;
    for (const auto& id : m_impl->touchedCalendars) {
        const auto name = CalendarName::parse(id);
        Descriptor folder;
        // syncFolder() stands to the left of && so that it still runs for the remaining folders
        // after one has failed.
        if (name && m_impl->folder.openCalendar(*name, folder) == Lookup::found)
            ok = SystemCalendarFolder::syncFolder(folder.get()) && ok;
    }
    m_impl->touchedCalendars.clear();
    return ok;
}

// Starts watching; a second call replaces the watcher, the timer and the listener. The handlers
// capture this, so the store must not move while it watches, and both Qt objects need a running
// event loop in the calling thread.
void SystemCalendarStore::watch(Listener listener, int debounceMilliseconds)
{
    m_impl->watcher = std::make_unique<QFileSystemWatcher>();
    m_impl->debounce = std::make_unique<QTimer>();
    m_impl->debounce->setSingleShot(true);
    m_impl->debounce->setInterval(debounceMilliseconds);
    QObject::connect(m_impl->debounce.get(), &QTimer::timeout, [this, listener = std::move(listener)] {
        // The watch list is refreshed before the listener runs, so a change made in a new folder
        // while the listener reads can still be noticed.
        m_impl->rewatch();
        if (listener)
            listener();
    });
    // Starting a running timer sets it back to the full interval. With 100 ms and changes at 0, 40
    // and 90 ms, the listener runs once, at about 190 ms.
    const auto changed = [this](const QString&) { m_impl->debounce->start(); };
    QObject::connect(m_impl->watcher.get(), &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(m_impl->watcher.get(), &QFileSystemWatcher::fileChanged, changed);
    m_impl->rewatch();
}

} // namespace Platform
