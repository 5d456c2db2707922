#include "Platform/SystemCalendarStore.h"

#include "Platform/CoordinatedFile.h"

#include "FileDescriptor.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <libical/ical.h>

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace Platform {

namespace {

namespace fs = std::filesystem;
using CalendarCore::CivilDate;

// ---------------------------------------------------------------------------------------------
// Descriptors and files

// A folder below `parent`, never through a link: a symbolic link gives ELOOP, a file ENOTDIR.
Descriptor openFolderAt(int parent, const std::string& name)
{
    return Descriptor(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

enum class FileRead { ok, missing, failed };

struct CalendarFileBytes {
    std::string bytes;
    std::int64_t modifiedSeconds = 0;
};

// A regular file directly in `folder`, not through a link, at most maxFileBytes. O_NONBLOCK keeps a
// FIFO dropped in the folder from blocking the open.
FileRead readFileAt(int folder, const std::string& name, CalendarFileBytes& out)
{
    Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT ? FileRead::missing : FileRead::failed;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > SystemCalendarStore::maxFileBytes)
        return FileRead::failed;
    out.modifiedSeconds = info.st_mtim.tv_sec;
    out.bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileRead::failed;
        }
        if (got == 0)
            break;
        out.bytes.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(out.bytes.size()) > SystemCalendarStore::maxFileBytes)
            return FileRead::failed;
    }
    return FileRead::ok;
}

// Replaces `name` in `folder` whole: a new temporary sibling (exclusive, mode 0600, no links),
// written, stamped `modifiedSeconds`, synced, renamed over the name.
bool replaceFileAt(int folder, const std::string& name, std::string_view bytes, std::int64_t modifiedSeconds)
{
    const std::string temporary = "." + name + ".tmp-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    Descriptor fd(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd)
        return false;
    const struct timespec times[2] = {{modifiedSeconds, 0}, {modifiedSeconds, 0}};
    const bool written = writeWhole(fd.get(), bytes) && ::futimens(fd.get(), times) == 0 && ::fsync(fd.get()) == 0;
    fd.reset();
    if (!written || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    return true;
}

struct FolderEntry {
    std::string name;
    bool isFolder = false;    // a real folder, not a link to one
    bool isRegular = false;   // a regular file, not a link to one
};

// The entries of a folder in byte order of their names, "." and ".." left out. None when the
// folder cannot be listed.
std::optional<std::vector<FolderEntry>> listFolder(int folder)
{
    const int copy = ::dup(folder);
    if (copy < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return std::nullopt;
    }
    ::rewinddir(dir);
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({name, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)});
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed)
        return std::nullopt;
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool syncFolder(int folder)
{
    return ::fsync(folder) == 0;
}

std::optional<std::string> smallText(int folder, const std::string& name)
{
    CalendarFileBytes file;
    if (readFileAt(folder, name, file) != FileRead::ok || file.bytes.size() > 1024)
        return std::nullopt;
    std::string text = file.bytes;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    text.erase(0, first);
    if (text.empty() || QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString() != text)
        return std::nullopt;
    return text;
}

std::optional<std::string> colorHex(const std::optional<std::string>& text)
{
    if (!text || (text->size() != 7 && text->size() != 9) || (*text)[0] != '#')
        return std::nullopt;
    std::string hex;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = (*text)[i];
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return hex;
}

// ---------------------------------------------------------------------------------------------
// Identifiers

struct CalendarName {
    std::string account;
    std::string calendar;
    [[nodiscard]] std::string id() const { return account + "/" + calendar; }
};

// Folder names taken into identifiers must also keep '|' out, which separates the UID.
bool isIdentifierName(std::string_view name)
{
    return SystemCalendarStore::isPlainName(name) && name.find('|') == std::string_view::npos;
}

std::optional<CalendarName> parseCalendarID(std::string_view id)
{
    const auto slash = id.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    CalendarName name{std::string(id.substr(0, slash)), std::string(id.substr(slash + 1))};
    if (!isIdentifierName(name.account) || !isIdentifierName(name.calendar))
        return std::nullopt;
    return name;
}

struct ItemName {
    CalendarName calendar;
    std::string uid;
};

std::optional<ItemName> parseItemID(std::string_view id)
{
    const auto bar = id.find('|');
    if (bar == std::string_view::npos || bar + 1 >= id.size())
        return std::nullopt;
    auto calendar = parseCalendarID(id.substr(0, bar));
    if (!calendar)
        return std::nullopt;
    return ItemName{*calendar, std::string(id.substr(bar + 1))};
}

// ---------------------------------------------------------------------------------------------
// libical

struct IcalComponentFree {
    void operator()(icalcomponent* c) const noexcept { icalcomponent_free(c); }
};
using IcalPointer = std::unique_ptr<icalcomponent, IcalComponentFree>;

std::string icalText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

IcalPointer parseCalendar(const std::string& bytes)
{
    static const bool quiet = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)quiet;
    // A file cut short (a writer that died, a sync in progress) or with stray lines at the top is
    // unreadable, not an empty calendar: libical would parse what it can.
    const QByteArray upper = QByteArray::fromStdString(bytes).toUpper();
    if (!upper.contains("END:VCALENDAR"))
        return nullptr;
    IcalPointer root(icalparser_parse_string(bytes.c_str()));
    if (!root || icalcomponent_get_first_property(root.get(), ICAL_XLICERROR_PROPERTY))
        return nullptr;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT)
        return root;
    // Several top-level components come wrapped in an XROOT: keep the first calendar.
    icalcomponent* inner = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
    if (!inner)
        return nullptr;
    icalcomponent_remove_component(root.get(), inner);
    return IcalPointer(inner);
}

std::optional<std::string> textProperty(icalcomponent* event, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(event, kind);
    if (!property)
        return std::nullopt;
    const char* value = icalproperty_get_value_as_string(property);
    if (!value)
        return std::nullopt;
    // The value as written, unescaped by the typed getters for the common text properties.
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY: value = icalproperty_get_summary(property); break;
    case ICAL_LOCATION_PROPERTY: value = icalproperty_get_location(property); break;
    case ICAL_DESCRIPTION_PROPERTY: value = icalproperty_get_description(property); break;
    case ICAL_UID_PROPERTY: value = icalproperty_get_uid(property); break;
    default: break;
    }
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::int64_t unixDays(const CivilDate& day)
{
    return CalendarCore::Detail::daysFromCivil(day.year, day.month, day.day) - CalendarCore::unixEpochDayNumber;
}

CivilDate dayOfUnixDays(std::int64_t days)
{
    return CalendarCore::Detail::civilFromDays(days + CalendarCore::unixEpochDayNumber);
}

std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    return CalendarCore::floorDiv(a, b);
}

// Wall-clock seconds (as if the zone were UTC) of a libical time's fields.
std::int64_t wallSeconds(const icaltimetype& t)
{
    const std::int64_t days = unixDays({t.year, t.month, t.day});
    return t.is_date ? days * 86400 : days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

icaltimetype icalTimeOfWall(std::int64_t wall, bool isDate)
{
    const std::int64_t days = floorDivide(wall, 86400);
    const std::int64_t secondOfDay = wall - days * 86400;
    const CivilDate day = dayOfUnixDays(days);
    icaltimetype t = icaltime_null_time();
    t.year = static_cast<int>(day.year);
    t.month = static_cast<int>(day.month);
    t.day = static_cast<int>(day.day);
    t.is_date = isDate ? 1 : 0;
    if (!isDate) {
        t.hour = static_cast<int>(secondOfDay / 3600);
        t.minute = static_cast<int>(secondOfDay / 60 % 60);
        t.second = static_cast<int>(secondOfDay % 60);
    }
    return t;
}

bool saneTime(const icaltimetype& t)
{
    return !icaltime_is_null_time(t) && t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1
        && t.day <= 31;
}

// The zone a date-time is meant in.
struct EventZone {
    std::shared_ptr<const CalendarCore::TimeZone> zone;
    std::string id;   // IANA name; "UTC"; empty when floating
};

std::shared_ptr<const CalendarCore::TimeZone> namedZone(const std::string& name)
{
    if (auto zone = CalendarCore::SystemTimeZone::named(name))
        return zone;
    return nullptr;
}

std::shared_ptr<const CalendarCore::TimeZone> utcZone()
{
    static const auto zone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
    return zone;
}

// The zone of a DTSTART-like property: UTC, a TZID we can name, the file's own VTIMEZONE as a fixed
// offset at that time, or the reading zone for floating times.
EventZone zoneOf(icalproperty* property, const icaltimetype& t, const EventZone& reading)
{
    if (icaltime_is_utc(t))
        return {utcZone(), "UTC"};
    icalparameter* tzid = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    if (!tzid || !icalparameter_get_tzid(tzid))
        return reading;
    const std::string name = icalparameter_get_tzid(tzid);
    if (auto iana = SystemCalendarText::ianaZone(name))
        if (auto zone = namedZone(*iana))
            return {zone, *iana == "Etc/UTC" ? "UTC" : *iana};
    if (t.zone) {
        icaltimetype copy = t;
        const std::int64_t instant = icaltime_as_timet_with_zone(copy, t.zone);
        const std::int64_t offset = wallSeconds(t) - instant;
        if (offset > -86400 && offset < 86400)
            return {std::make_shared<CalendarCore::FixedOffsetTimeZone>(offset), ""};
    }
    return reading;
}

std::int64_t instantOfWall(std::int64_t wall, const CalendarCore::TimeZone& zone)
{
    return zone.localTime(wall).earlier;
}

std::int64_t wallOfInstant(std::int64_t instant, const CalendarCore::TimeZone& zone)
{
    return instant + zone.offsetSeconds(instant);
}

// One VEVENT read as times: its start in wall-clock seconds of its zone, its length.
struct ReadEvent {
    icalcomponent* component = nullptr;
    bool isDate = false;
    EventZone zone;
    std::int64_t startWall = 0;
    std::int64_t durationSeconds = 0;   // all-day: whole days times 86400
    bool valid = false;
};

ReadEvent readEvent(icalcomponent* event, const EventZone& reading)
{
    ReadEvent out;
    out.component = event;
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        return out;
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    if (!saneTime(start))
        return out;
    out.isDate = start.is_date != 0;
    out.zone = out.isDate ? reading : zoneOf(startProperty, start, reading);
    out.startWall = wallSeconds(start);
    const std::int64_t startInstant = out.isDate ? 0 : instantOfWall(out.startWall, *out.zone.zone);
    if (icalproperty* endProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = icalproperty_get_dtend(endProperty);
        if (saneTime(end)) {
            if (out.isDate || end.is_date)
                out.durationSeconds = (floorDivide(wallSeconds(end), 86400) - floorDivide(out.startWall, 86400)) * 86400;
            else {
                const EventZone endZone = zoneOf(endProperty, end, out.zone);
                out.durationSeconds = instantOfWall(wallSeconds(end), *endZone.zone) - startInstant;
            }
        }
    } else if (icalproperty* durationProperty = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        out.durationSeconds = icaldurationtype_as_int(icalproperty_get_duration(durationProperty));
    } else if (out.isDate) {
        out.durationSeconds = 86400;
    }
    if (out.isDate && out.durationSeconds < 86400)
        out.durationSeconds = 86400;
    out.durationSeconds = std::clamp<std::int64_t>(out.durationSeconds, 0, 366LL * 86400 * 100);
    out.valid = true;
    return out;
}

// Wall-clock second of a RECURRENCE-ID, EXDATE or RDATE value in the series' zone; dates stay dates.
std::int64_t wallInSeries(icalproperty* property, const icaltimetype& t, const ReadEvent& series)
{
    if (t.is_date || series.isDate)
        return floorDivide(wallSeconds(t), 86400) * 86400;
    const EventZone zone = zoneOf(property, t, series.zone);
    if (zone.zone == series.zone.zone)
        return wallSeconds(t);
    return wallOfInstant(instantOfWall(wallSeconds(t), *zone.zone), *series.zone.zone);
}

struct SeriesParts {
    std::string uid;
    icalcomponent* master = nullptr;
    std::vector<icalcomponent*> overrides;
};

// The VEVENTs of a calendar grouped by UID, in file order.
std::vector<SeriesParts> seriesOf(icalcomponent* calendar)
{
    std::vector<SeriesParts> all;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const auto uid = textProperty(c, ICAL_UID_PROPERTY);
        if (!uid || uid->empty())
            continue;
        auto found = std::find_if(all.begin(), all.end(), [&](const SeriesParts& s) { return s.uid == *uid; });
        if (found == all.end()) {
            all.push_back({*uid, nullptr, {}});
            found = all.end() - 1;
        }
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            found->overrides.push_back(c);
        else if (!found->master)
            found->master = c;
    }
    return all;
}

std::optional<std::int64_t> firstAlarmOffset(icalcomponent* event, std::int64_t startInstant)
{
    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    if (!alarm)
        return std::nullopt;
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!trigger)
        return std::nullopt;
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(value.time))
        return startInstant - static_cast<std::int64_t>(icaltime_as_timet_with_zone(value.time, icaltimezone_get_utc_timezone()));
    return -static_cast<std::int64_t>(icaldurationtype_as_int(value.duration));
}

bool hasByParts(const icalrecurrencetype& rule)
{
    const auto unused = [](const short* values) { return values[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    return !(unused(rule.by_second) && unused(rule.by_minute) && unused(rule.by_hour) && unused(rule.by_day)
             && unused(rule.by_month_day) && unused(rule.by_year_day) && unused(rule.by_week_no)
             && unused(rule.by_month) && unused(rule.by_set_pos));
}

// False when BYMONTHDAY names no day that any month of BYMONTH has (30 February): libical would
// search until its last year for an occurrence that never comes.
bool monthDaysCanOccur(const icalrecurrencetype& rule)
{
    if (rule.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX)
        return true;
    constexpr int longest[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int mostDays = 0;
    if (rule.by_month[0] == ICAL_RECURRENCE_ARRAY_MAX)
        mostDays = 31;
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && rule.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int month = icalrecurrencetype_month_month(rule.by_month[i]);
        if (month >= 1 && month <= 12)
            mostDays = std::max(mostDays, longest[month]);
    }
    for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int day = rule.by_month_day[i] < 0 ? -rule.by_month_day[i] : rule.by_month_day[i];
        if (day >= 1 && day <= mostDays)
            return true;
    }
    return false;
}

bool isPlainRule(const icalrecurrencetype& rule)
{
    return rule.interval <= 1 && rule.count == 0 && !hasByParts(rule);
}

SystemEvent::Frequency frequencyOf(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_DAILY_RECURRENCE: return SystemEvent::Frequency::daily;
    case ICAL_WEEKLY_RECURRENCE: return SystemEvent::Frequency::weekly;
    case ICAL_MONTHLY_RECURRENCE: return SystemEvent::Frequency::monthly;
    case ICAL_YEARLY_RECURRENCE: return SystemEvent::Frequency::yearly;
    default: return SystemEvent::Frequency::other;
    }
}

double lastModifiedOf(icalcomponent* event, std::int64_t fileModifiedSeconds)
{
    double stamp = static_cast<double>(fileModifiedSeconds);
    if (icalproperty* property = icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY)) {
        const icaltimetype t = icalproperty_get_lastmodified(property);
        if (saneTime(t))
            stamp = std::max(stamp, static_cast<double>(icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone())));
    }
    return stamp;
}

// The shown fields of one VEVENT starting at `startWall` (the series' own start or an occurrence's).
// Sets the times of an event that starts at `startWall` in its own zone.
void placeAt(SystemEvent& out, const ReadEvent& read, std::int64_t startWall, const EventZone& reading)
{
    if (read.isDate) {
        const std::int64_t firstDay = floorDivide(startWall, 86400);
        const std::int64_t days = std::max<std::int64_t>(1, read.durationSeconds / 86400);
        out.startDay = dayOfUnixDays(firstDay);
        out.endDay = dayOfUnixDays(firstDay + days - 1);
        out.startInstant = instantOfWall(firstDay * 86400, *reading.zone);
        out.endInstant = instantOfWall((firstDay + days) * 86400, *reading.zone);
    } else {
        out.zoneID = read.zone.id;
        out.startInstant = instantOfWall(startWall, *read.zone.zone);
        out.endInstant = out.startInstant + read.durationSeconds;
        out.startDay = dayOfUnixDays(floorDivide(startWall, 86400));
        out.endDay = dayOfUnixDays(floorDivide(wallOfInstant(out.endInstant, *read.zone.zone), 86400));
    }
}

SystemEvent eventFields(const ReadEvent& read, std::int64_t startWall, const std::string& itemID,
                        const std::string& calendarID, const EventZone& reading, std::int64_t fileModifiedSeconds)
{
    SystemEvent out;
    out.itemID = itemID;
    out.calendarID = calendarID;
    out.title = textProperty(read.component, ICAL_SUMMARY_PROPERTY);
    out.isAllDay = read.isDate;
    out.location = textProperty(read.component, ICAL_LOCATION_PROPERTY);
    out.notes = textProperty(read.component, ICAL_DESCRIPTION_PROPERTY);
    if (icalproperty* url = icalcomponent_get_first_property(read.component, ICAL_URL_PROPERTY))
        if (const char* value = icalproperty_get_url(url))
            out.url = value;
    placeAt(out, read, startWall, reading);
    out.alarmOffsetSeconds = firstAlarmOffset(read.component, out.startInstant);
    out.lastModified = lastModifiedOf(read.component, fileModifiedSeconds);
    return out;
}

struct IcalRecurFree {
    void operator()(icalrecur_iterator* i) const noexcept { icalrecur_iterator_free(i); }
};

// Occurrence starts (wall seconds) of a series' rules and RDATEs that `wanted` accepts, searched
// between two wall seconds, sorted, EXDATEs removed. Bounded by maxExpansionSteps rule steps and
// maxOccurrencesPerSeries starts.
// `slackSeconds` of the span before `fromWall` are there only for clock changes: rules faster than
// an hour skip most of them.
std::vector<std::int64_t> occurrenceWalls(const ReadEvent& series, std::int64_t fromWall, std::int64_t throughWall,
                                          const std::function<bool(std::int64_t wall)>& wanted,
                                          std::int64_t slackSeconds = 0)
{
    std::set<std::int64_t> starts;
    const auto take = [&](std::int64_t wall) {
        if (wall + std::max<std::int64_t>(series.durationSeconds, 1) > fromWall && wall <= throughWall && wanted(wall))
            starts.insert(wall);
    };
    take(series.startWall);
    for (icalproperty* p = icalcomponent_get_first_property(series.component, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(series.component, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE)
            continue;
        // Faster than daily with BY-parts, or with month days no month has, libical may search for
        // centuries inside one step: such a rule counts on its start alone.
        const bool subDaily = rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE
                           || rule.freq == ICAL_HOURLY_RECURRENCE;
        if ((subDaily && hasByParts(rule)) || !monthDaysCanOccur(rule))
            continue;
        if (!icaltime_is_null_time(rule.until)) {
            // UNTIL in UTC bounds wall times of the series' zone.
            std::int64_t untilWall = wallSeconds(rule.until);
            if (icaltime_is_utc(rule.until) && !series.isDate)
                untilWall = wallOfInstant(untilWall, *series.zone.zone);
            rule.until = icalTimeOfWall(untilWall, series.isDate || rule.until.is_date);
            if (series.isDate)
                rule.until.is_date = 1;
        }
        // A rule of whole seconds, minutes, hours, days or weeks yields the same set from any start
        // moved by whole periods, so the walk starts a period before the window instead of at
        // DTSTART; the moved start itself lies before the window and is never taken. With COUNT the
        // periods skipped are counted off, which is exact only without BY-parts.
        std::int64_t firstWall = series.startWall;
        const std::int64_t unit = rule.freq == ICAL_SECONDLY_RECURRENCE ? 1
                                : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                                : rule.freq == ICAL_HOURLY_RECURRENCE   ? 3600
                                : rule.freq == ICAL_DAILY_RECURRENCE    ? 86400
                                : rule.freq == ICAL_WEEKLY_RECURRENCE   ? 7 * 86400
                                                                        : 0;
        const std::int64_t period = unit * std::max<std::int64_t>(rule.interval, 1);
        const std::int64_t slack = std::min<std::int64_t>(slackSeconds, 64 * period);
        const std::int64_t jumpWall = fromWall + slackSeconds - slack - series.durationSeconds - period - 1;
        if (period > 0 && jumpWall > series.startWall && (rule.count == 0 || !hasByParts(rule))) {
            const std::int64_t periods = (jumpWall - series.startWall) / period;
            if (rule.count > 0) {
                if (periods >= rule.count)
                    continue;
                rule.count -= static_cast<int>(periods);
            }
            firstWall += periods * period;
        }
        const icaltimetype first = icalTimeOfWall(firstWall, series.isDate);
        std::unique_ptr<icalrecur_iterator, IcalRecurFree> iterator(icalrecur_iterator_new(rule, first));
        if (!iterator)
            continue;
        int steps = 0;
        std::size_t taken = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SystemCalendarStore::maxExpansionMilliseconds);
        for (icaltimetype next = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(iterator.get())) {
            if (++steps > SystemCalendarStore::maxExpansionSteps
                || (steps % 64 == 0 && std::chrono::steady_clock::now() > deadline))
                break;
            const std::int64_t wall = wallSeconds(next);
            if (wall > throughWall)
                break;
            take(wall);
            if (starts.size() > taken)
                taken = starts.size();
            if (taken >= static_cast<std::size_t>(SystemCalendarStore::maxOccurrencesPerSeries))
                break;
        }
    }
    for (icalproperty* p = icalcomponent_get_first_property(series.component, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(series.component, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        const icaltimetype t = saneTime(value.time) ? value.time : value.period.start;
        if (saneTime(t))
            take(wallInSeries(p, t, series));
    }
    for (icalproperty* p = icalcomponent_get_first_property(series.component, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(series.component, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_exdate(p);
        if (!saneTime(t))
            continue;
        if (t.is_date && !series.isDate) {
            // A date excludes every start on that day.
            const std::int64_t day = floorDivide(wallSeconds(t), 86400);
            std::erase_if(starts, [&](std::int64_t wall) { return floorDivide(wall, 86400) == day; });
        } else {
            starts.erase(wallInSeries(p, t, series));
        }
    }
    std::vector<std::int64_t> out(starts.begin(), starts.end());
    if (out.size() > static_cast<std::size_t>(SystemCalendarStore::maxOccurrencesPerSeries))
        out.resize(static_cast<std::size_t>(SystemCalendarStore::maxOccurrencesPerSeries));
    return out;
}

icaltimetype nowUtc(std::int64_t seconds)
{
    return icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0, icaltimezone_get_utc_timezone());
}

void removeAll(icalcomponent* component, icalproperty_kind kind)
{
    while (icalproperty* p = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, p);
        icalproperty_free(p);
    }
}

void setText(icalcomponent* event, icalproperty_kind kind, const std::optional<std::string>& value)
{
    removeAll(event, kind);
    if (!value)
        return;
    icalproperty* property = nullptr;
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY: property = icalproperty_new_summary(value->c_str()); break;
    case ICAL_LOCATION_PROPERTY: property = icalproperty_new_location(value->c_str()); break;
    case ICAL_DESCRIPTION_PROPERTY: property = icalproperty_new_description(value->c_str()); break;
    case ICAL_URL_PROPERTY: property = icalproperty_new_url(value->c_str()); break;
    default: return;
    }
    icalcomponent_add_property(event, property);
}

// Adds a VTIMEZONE for `iana` to the calendar unless one is there; false when libical has none.
bool ensureTimezone(icalcomponent* calendar, const std::string& iana)
{
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* tzid = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
        if (tzid && icalproperty_get_tzid(tzid) && iana == icalproperty_get_tzid(tzid))
            return true;
    }
    icaltimezone* builtin = icaltimezone_get_builtin_timezone(iana.c_str());
    if (!builtin)
        return false;
    icalcomponent* source = icaltimezone_get_component(builtin);
    if (!source)
        return false;
    icalcomponent* copy = icalcomponent_new_clone(source);
    removeAll(copy, ICAL_TZID_PROPERTY);
    icalcomponent_add_property(copy, icalproperty_new_tzid(iana.c_str()));
    // VTIMEZONEs go before the events that use them.
    icalcomponent* firstEvent = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    icalcomponent_add_component(calendar, copy);
    if (firstEvent) {
        icalcomponent_remove_component(calendar, firstEvent);
        icalcomponent_add_component(calendar, firstEvent);
        // Keep the remaining events after it in their order.
        std::vector<icalcomponent*> rest;
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            if (c != firstEvent)
                rest.push_back(c);
        for (icalcomponent* c : rest) {
            icalcomponent_remove_component(calendar, c);
            icalcomponent_add_component(calendar, c);
        }
    }
    return true;
}

// A date-time property of an instant in a zone: TZID and wall time, or UTC when the zone is UTC,
// unknown or has no VTIMEZONE.
icalproperty* timeProperty(icalcomponent* calendar, icalproperty_kind kind, std::int64_t instant, const std::string& zoneID)
{
    std::shared_ptr<const CalendarCore::TimeZone> zone;
    if (!zoneID.empty() && zoneID != "UTC" && zoneID != "Etc/UTC")
        zone = namedZone(zoneID);
    const bool zoned = zone && ensureTimezone(calendar, zoneID);
    icaltimetype t = zoned ? icalTimeOfWall(wallOfInstant(instant, *zone), false) : nowUtc(instant);
    icalproperty* property = kind == ICAL_DTSTART_PROPERTY ? icalproperty_new_dtstart(t)
                           : kind == ICAL_DTEND_PROPERTY   ? icalproperty_new_dtend(t)
                                                           : icalproperty_new_exdate(t);
    if (zoned)
        icalproperty_add_parameter(property, icalparameter_new_tzid(zoneID.c_str()));
    return property;
}

icalproperty* dateProperty(icalproperty_kind kind, const CivilDate& day)
{
    icaltimetype t = icalTimeOfWall(unixDays(day) * 86400, true);
    icalproperty* property = kind == ICAL_DTSTART_PROPERTY ? icalproperty_new_dtstart(t)
                           : kind == ICAL_DTEND_PROPERTY   ? icalproperty_new_dtend(t)
                                                           : icalproperty_new_exdate(t);
    return property;
}

icalrecurrencetype_frequency icalFrequency(SystemEventChanges::Repeat repeat)
{
    switch (repeat) {
    case SystemEventChanges::Repeat::daily: return ICAL_DAILY_RECURRENCE;
    case SystemEventChanges::Repeat::weekly: return ICAL_WEEKLY_RECURRENCE;
    case SystemEventChanges::Repeat::monthly: return ICAL_MONTHLY_RECURRENCE;
    case SystemEventChanges::Repeat::yearly: return ICAL_YEARLY_RECURRENCE;
    default: return ICAL_NO_RECURRENCE;
    }
}

// The text of an event without the stamps that every save renews, to tell a real change.
std::string comparableText(icalcomponent* event)
{
    IcalPointer copy(icalcomponent_new_clone(event));
    removeAll(copy.get(), ICAL_LASTMODIFIED_PROPERTY);
    removeAll(copy.get(), ICAL_DTSTAMP_PROPERTY);
    removeAll(copy.get(), ICAL_SEQUENCE_PROPERTY);
    // Rewritten properties move to the end: compare the lines, not their order.
    const std::string text = icalText(copy.get());
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines)
        out += line + '\n';
    return out;
}

void applyChanges(icalcomponent* calendar, icalcomponent* event, const SystemEventChanges& changes)
{
    setText(event, ICAL_SUMMARY_PROPERTY, changes.title);
    removeAll(event, ICAL_DTSTART_PROPERTY);
    removeAll(event, ICAL_DTEND_PROPERTY);
    removeAll(event, ICAL_DURATION_PROPERTY);
    if (changes.isAllDay) {
        icalcomponent_add_property(event, dateProperty(ICAL_DTSTART_PROPERTY, changes.startDay));
        const CivilDate last = changes.endDay < changes.startDay ? changes.startDay : changes.endDay;
        icalcomponent_add_property(event, dateProperty(ICAL_DTEND_PROPERTY, dayOfUnixDays(unixDays(last) + 1)));
    } else {
        icalcomponent_add_property(event, timeProperty(calendar, ICAL_DTSTART_PROPERTY, changes.startInstant, changes.zoneID));
        icalcomponent_add_property(event, timeProperty(calendar, ICAL_DTEND_PROPERTY,
                                                       std::max(changes.endInstant, changes.startInstant), changes.zoneID));
    }
    setText(event, ICAL_LOCATION_PROPERTY, changes.location);
    setText(event, ICAL_DESCRIPTION_PROPERTY, changes.notes);
    setText(event, ICAL_URL_PROPERTY, changes.url);

    if (changes.repeat == SystemEventChanges::Repeat::none) {
        removeAll(event, ICAL_RRULE_PROPERTY);
    } else if (changes.repeat != SystemEventChanges::Repeat::keep) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = icalFrequency(changes.repeat);
        if (changes.repeatUntil) {
            if (changes.isAllDay) {
                rule.until = icalTimeOfWall(unixDays(*changes.repeatUntil) * 86400, true);
            } else {
                // 23:59 on the last day in the event's zone, written in UTC as a zoned DTSTART asks.
                auto untilZone = namedZone(changes.zoneID);
                const std::int64_t wall = unixDays(*changes.repeatUntil) * 86400 + 23 * 3600 + 59 * 60;
                rule.until = nowUtc(untilZone ? instantOfWall(wall, *untilZone) : wall);
            }
        }
        icalproperty* existing = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        const bool same = existing && icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY) == nullptr && [&] {
            icalrecurrencetype old = icalproperty_get_rrule(existing);
            return isPlainRule(old) && old.freq == rule.freq && icaltime_compare(old.until, rule.until) == 0
                && icaltime_is_null_time(old.until) == icaltime_is_null_time(rule.until);
        }();
        if (!same) {
            removeAll(event, ICAL_RRULE_PROPERTY);
            icalcomponent_add_property(event, icalproperty_new_rrule(rule));
        }
    }

    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    if (changes.alarmOffsetSeconds) {
        const icaltriggertype trigger{icaltime_null_time(),
                                      icaldurationtype_from_int(static_cast<int>(std::clamp<std::int64_t>(
                                          -*changes.alarmOffsetSeconds, -366LL * 86400, 366LL * 86400)))};
        if (!alarm) {
            alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(alarm, icalproperty_new_description(changes.title.c_str()));
            icalcomponent_add_component(event, alarm);
        }
        icalproperty* existing = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        const bool same = existing && [&] {
            const icaltriggertype old = icalproperty_get_trigger(existing);
            return icaltime_is_null_time(old.time) && !icalproperty_get_first_parameter(existing, ICAL_RELATED_PARAMETER)
                && icaldurationtype_as_int(old.duration) == icaldurationtype_as_int(trigger.duration);
        }();
        if (!same) {
            removeAll(alarm, ICAL_TRIGGER_PROPERTY);
            icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        }
    } else if (alarm) {
        icalcomponent_remove_component(event, alarm);
        icalcomponent_free(alarm);
    }
}

std::int64_t currentSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

// ---------------------------------------------------------------------------------------------

class SystemCalendarStore::Impl {
public:
    Impl(Defaults settings, fs::path root) : settings(std::move(settings)), root(std::move(root)) {}

    Defaults settings;
    fs::path root;
    std::set<std::string> touchedCalendars;   // written since the last commit
    // Which UIDs each file holds, by calendar id and file name, while the file keeps its stamp.
    struct IndexEntry {
        std::int64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::vector<std::string> uids;
    };
    std::map<std::string, std::map<std::string, IndexEntry>> uidIndex;
    std::unique_ptr<QFileSystemWatcher> watcher;
    std::unique_ptr<QTimer> debounce;

    [[nodiscard]] Descriptor openRoot() const
    {
        return Descriptor(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }

    // The calendar folder, or why not: absent only when the root is there and a name is missing.
    Lookup openCalendar(const CalendarName& name, Descriptor& out) const
    {
        Descriptor rootFd = openRoot();
        if (!rootFd)
            return Lookup::error;
        Descriptor account = openFolderAt(rootFd.get(), name.account);
        if (!account.valid())
            return errno == ENOENT ? Lookup::absent : Lookup::error;
        out = openFolderAt(account.get(), name.calendar);
        if (!out.valid())
            return errno == ENOENT ? Lookup::absent : Lookup::error;
        return Lookup::found;
    }

    // The UIDs a file holds, read again only when its stamp changed. False when it cannot be read.
    bool uidsOf(const std::string& calendarID, int folder, const std::string& fileName, std::vector<std::string>& uids)
    {
        struct stat info {};
        if (::fstatat(folder, fileName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            return false;
        auto& entry = uidIndex[calendarID][fileName];
        const std::int64_t nanoseconds = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
        if (entry.inode == static_cast<std::int64_t>(info.st_ino) && entry.size == info.st_size
            && entry.modifiedNanoseconds == nanoseconds && entry.inode != 0) {
            uids = entry.uids;
            return true;
        }
        CalendarFileBytes file;
        if (readFileAt(folder, fileName, file) != FileRead::ok)
            return false;
        IcalPointer calendar = parseCalendar(file.bytes);
        if (!calendar)
            return false;
        uids.clear();
        for (const auto& series : seriesOf(calendar.get()))
            uids.push_back(series.uid);
        entry = {static_cast<std::int64_t>(info.st_ino), info.st_size, nanoseconds, uids};
        return true;
    }

    // Finds the file that holds `uid` in a calendar folder: first the name we give new files, then
    // every other .ics file. `unreadable` tells whether a file could not be read on the way.
    std::optional<std::string> fileOf(const std::string& calendarID, int folder, const std::string& uid, bool& unreadable)
    {
        unreadable = false;
        const std::string hashed = SystemCalendarText::sha256Hex(uid) + ".ics";
        std::vector<std::string> uids;
        if (uidsOf(calendarID, folder, hashed, uids)) {
            if (std::find(uids.begin(), uids.end(), uid) != uids.end())
                return hashed;
        } else if (struct stat info {}; ::fstatat(folder, hashed.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            unreadable = true;
        }
        const auto entries = listFolder(folder);
        if (!entries) {
            unreadable = true;
            return std::nullopt;
        }
        for (const auto& entry : *entries) {
            if (!entry.isRegular || !entry.name.ends_with(".ics") || entry.name == hashed)
                continue;
            if (!uidsOf(calendarID, folder, entry.name, uids)) {
                unreadable = true;
                continue;
            }
            if (std::find(uids.begin(), uids.end(), uid) != uids.end())
                return entry.name;
        }
        return std::nullopt;
    }

    void rewatch()
    {
        if (!watcher)
            return;
        if (!watcher->directories().isEmpty())
            watcher->removePaths(watcher->directories());
        QStringList paths;
        const QString rootPath = QString::fromStdString(root.string());
        paths << rootPath;
        if (Descriptor rootFd = openRoot()) {
            for (const auto& account : listFolder(rootFd.get()).value_or(std::vector<FolderEntry>{})) {
                if (!account.isFolder || !isIdentifierName(account.name))
                    continue;
                paths << rootPath + "/" + QString::fromStdString(account.name);
                Descriptor accountFd = openFolderAt(rootFd.get(), account.name);
                if (!accountFd)
                    continue;
                for (const auto& calendar : listFolder(accountFd.get()).value_or(std::vector<FolderEntry>{}))
                    if (calendar.isFolder && isIdentifierName(calendar.name))
                        paths << rootPath + "/" + QString::fromStdString(account.name) + "/"
                                     + QString::fromStdString(calendar.name);
            }
        } else {
            // Watch the nearest existing parent so that a root made later is noticed.
            fs::path parent = root.parent_path();
            std::error_code error;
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

SystemCalendarStore::SystemCalendarStore(Defaults settings)
    : SystemCalendarStore(settings, configuredRoot(settings))
{
}

SystemCalendarStore::~SystemCalendarStore() = default;

std::filesystem::path SystemCalendarStore::configuredRoot(const Defaults& settings)
{
    if (auto stored = settings.string(rootKey); stored && !stored->empty())
        return fs::path(*stored).lexically_normal();
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base = data && *data && fs::path(data).is_absolute() ? fs::path(data) : fs::path();
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        base = fs::path(home ? home : "/") / ".local" / "share";
    }
    return base / "calendars";
}

const std::filesystem::path& SystemCalendarStore::root() const noexcept
{
    return m_impl->root;
}

bool SystemCalendarStore::isPlainName(std::string_view name) noexcept
{
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name.front() == '.')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

CalendarAuthorization SystemCalendarStore::authorization() const
{
    if (!m_impl->root.is_absolute())
        return CalendarAuthorization::restricted;
    const auto answer = m_impl->settings.string(accessKey);
    if (answer == "granted")
        return CalendarAuthorization::fullAccess;
    if (answer == "denied")
        return CalendarAuthorization::denied;
    return CalendarAuthorization::notDetermined;
}

CalendarAuthorization SystemCalendarStore::requestAccess(const std::function<bool()>& askUser)
{
    if (authorization() != CalendarAuthorization::notDetermined)
        return authorization();
    const bool granted = askUser && askUser();
    (void)m_impl->settings.setString(accessKey, granted ? "granted" : "denied");
    return authorization();
}

std::vector<SystemCalendar> SystemCalendarStore::calendars() const
{
    std::vector<SystemCalendar> out;
    Descriptor rootFd = m_impl->openRoot();
    if (!rootFd)
        return out;
    for (const auto& account : listFolder(rootFd.get()).value_or(std::vector<FolderEntry>{})) {
        if (!account.isFolder || !isIdentifierName(account.name))
            continue;
        Descriptor accountFd = openFolderAt(rootFd.get(), account.name);
        if (!accountFd)
            continue;
        const std::string accountTitle = smallText(accountFd.get(), "displayname").value_or(account.name);
        for (const auto& calendar : listFolder(accountFd.get()).value_or(std::vector<FolderEntry>{})) {
            if (!calendar.isFolder || !isIdentifierName(calendar.name))
                continue;
            Descriptor calendarFd = openFolderAt(accountFd.get(), calendar.name);
            if (!calendarFd)
                continue;
            out.push_back({.id = account.name + "/" + calendar.name,
                           .title = smallText(calendarFd.get(), "displayname").value_or(calendar.name),
                           .accountTitle = accountTitle,
                           .colorHex = colorHex(smallText(calendarFd.get(), "color"))});
        }
    }
    return out;
}

Lookup SystemCalendarStore::calendar(std::string_view calendarID, SystemCalendar* found) const
{
    const auto name = parseCalendarID(calendarID);
    if (!name)
        return Lookup::absent;
    Descriptor folder;
    const Lookup lookup = m_impl->openCalendar(*name, folder);
    if (lookup != Lookup::found)
        return lookup;
    if (found) {
        Descriptor rootFd = m_impl->openRoot();
        Descriptor account = rootFd ? openFolderAt(rootFd.get(), name->account) : Descriptor();
        *found = {.id = name->id(),
                  .title = smallText(folder.get(), "displayname").value_or(name->calendar),
                  .accountTitle = account ? smallText(account.get(), "displayname").value_or(name->account) : name->account,
                  .colorHex = colorHex(smallText(folder.get(), "color"))};
    }
    return Lookup::found;
}

namespace {

EventZone readingZone(const std::string& readingZoneID)
{
    if (auto zone = namedZone(readingZoneID))
        return {zone, readingZoneID};
    return {utcZone(), "UTC"};
}

// Calls `visit(series parts, read master, file modified seconds)` for every series in every readable
// .ics file of a calendar folder; counts the files that cannot be read.
template <class Visit>
void forEachSeries(int folder, const EventZone& reading, int& unreadable, Visit&& visit)
{
    const auto entries = listFolder(folder);
    if (!entries) {
        ++unreadable;
        return;
    }
    for (const auto& entry : *entries) {
        if (!entry.name.ends_with(".ics") || entry.name.front() == '.')
            continue;
        CalendarFileBytes file;
        if (!entry.isRegular || readFileAt(folder, entry.name, file) != FileRead::ok) {
            ++unreadable;
            continue;
        }
        IcalPointer calendar = parseCalendar(file.bytes);
        if (!calendar) {
            ++unreadable;
            continue;
        }
        for (const auto& parts : seriesOf(calendar.get())) {
            if (!parts.master)
                continue;
            const ReadEvent master = readEvent(parts.master, reading);
            if (master.valid)
                visit(parts, master, file.modifiedSeconds);
        }
    }
}

SystemEvent seriesFields(const SeriesParts& parts, const ReadEvent& master, const std::string& calendarID,
                         const EventZone& reading, std::int64_t modifiedSeconds)
{
    SystemEvent event = eventFields(master, master.startWall, calendarID + "|" + parts.uid, calendarID, reading,
                                    modifiedSeconds);
    if (icalproperty* rrule = icalcomponent_get_first_property(master.component, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        SystemEvent::Rule out{.frequency = frequencyOf(rule.freq), .plain = isPlainRule(rule), .untilDay = {}};
        if (!icaltime_is_null_time(rule.until) && saneTime(rule.until)) {
            std::int64_t wall = wallSeconds(rule.until);
            if (icaltime_is_utc(rule.until) && !master.isDate)
                wall = wallOfInstant(wall, *master.zone.zone);
            out.untilDay = dayOfUnixDays(floorDivide(wall, 86400));
        }
        event.rule = out;
    }
    for (icalcomponent* o : parts.overrides)
        event.lastModified = std::max(event.lastModified, lastModifiedOf(o, modifiedSeconds));
    return event;
}

} // namespace

std::vector<SystemEvent> SystemCalendarStore::occurrences(const std::vector<std::string>& calendarIDs,
                                                          std::int64_t windowStart, std::int64_t windowEnd,
                                                          const std::string& readingZoneID) const
{
    std::vector<SystemEvent> out;
    const EventZone reading = readingZone(readingZoneID);
    for (const auto& calendarID : calendarIDs) {
        const auto name = parseCalendarID(calendarID);
        Descriptor folder;
        if (!name || m_impl->openCalendar(*name, folder) != Lookup::found)
            continue;
        int unreadable = 0;
        forEachSeries(folder.get(), reading, unreadable, [&](const SeriesParts& parts, const ReadEvent& master,
                                                             std::int64_t modified) {
            const std::string itemID = calendarID + "|" + parts.uid;
            // Wall bounds in the series' zone, an hour wider for clock changes; exact overlap is
            // checked on instants.
            const CalendarCore::TimeZone& zone = master.isDate ? *reading.zone : *master.zone.zone;
            const std::int64_t fromWall = wallOfInstant(windowStart, zone) - 3600;
            const std::int64_t throughWall = wallOfInstant(windowEnd, zone) + 3600;
            std::map<std::int64_t, ReadEvent> overrides;
            for (icalcomponent* o : parts.overrides) {
                icalproperty* rid = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
                const icaltimetype t = icalproperty_get_recurrenceid(rid);
                const ReadEvent read = readEvent(o, reading);
                if (saneTime(t) && read.valid)
                    overrides.emplace(wallInSeries(rid, t, master), read);
            }
            std::vector<SystemEvent> series;
            const auto overlaps = [&](const SystemEvent& e) {
                return e.startInstant < windowEnd && std::max(e.endInstant, e.startInstant + 1) > windowStart;
            };
            const auto inWindow = [&](std::int64_t wall) {
                const std::int64_t start = instantOfWall(wall, zone);
                return start < windowEnd && start + std::max<std::int64_t>(master.durationSeconds, 1) > windowStart;
            };
            // The fields every plain occurrence shares, read once; each takes its own times.
            const SystemEvent shared = eventFields(master, master.startWall, itemID, calendarID, reading, modified);
            for (const std::int64_t wall : occurrenceWalls(master, fromWall, throughWall, inWindow, 3600)) {
                auto replaced = overrides.find(wall);
                SystemEvent e = shared;
                if (replaced == overrides.end())
                    placeAt(e, master, wall, reading);
                else
                    e = eventFields(replaced->second, replaced->second.startWall, itemID, calendarID, reading, modified);
                if (replaced != overrides.end())
                    overrides.erase(replaced);
                if (overlaps(e))
                    series.push_back(std::move(e));
            }
            std::stable_sort(series.begin(), series.end(),
                             [](const SystemEvent& a, const SystemEvent& b) { return a.startInstant < b.startInstant; });
            out.insert(out.end(), std::make_move_iterator(series.begin()), std::make_move_iterator(series.end()));
        });
    }
    return out;
}

std::vector<SystemEvent> SystemCalendarStore::series(std::string_view calendarID, const std::string& readingZoneID,
                                                     int* unreadableFiles) const
{
    std::vector<SystemEvent> out;
    int unreadable = 0;
    const auto name = parseCalendarID(calendarID);
    Descriptor folder;
    if (!name || m_impl->openCalendar(*name, folder) != Lookup::found) {
        if (unreadableFiles)
            *unreadableFiles = 1;
        return out;
    }
    const EventZone reading = readingZone(readingZoneID);
    forEachSeries(folder.get(), reading, unreadable, [&](const SeriesParts& parts, const ReadEvent& master, std::int64_t modified) {
        out.push_back(seriesFields(parts, master, name->id(), reading, modified));
    });
    if (unreadableFiles)
        *unreadableFiles = unreadable;
    return out;
}

Lookup SystemCalendarStore::event(std::string_view itemID, const std::string& readingZoneID, SystemEvent* found) const
{
    const auto name = parseItemID(itemID);
    if (!name)
        return Lookup::absent;
    Descriptor folder;
    if (const Lookup lookup = m_impl->openCalendar(name->calendar, folder); lookup != Lookup::found)
        return lookup;
    bool unreadable = false;
    const auto file = m_impl->fileOf(name->calendar.id(), folder.get(), name->uid, unreadable);
    if (!file)
        return unreadable ? Lookup::error : Lookup::absent;
    CalendarFileBytes bytes;
    if (readFileAt(folder.get(), *file, bytes) != FileRead::ok)
        return Lookup::error;
    IcalPointer calendar = parseCalendar(bytes.bytes);
    if (!calendar)
        return Lookup::error;
    const EventZone reading = readingZone(readingZoneID);
    for (const auto& parts : seriesOf(calendar.get())) {
        if (parts.uid != name->uid || !parts.master)
            continue;
        const ReadEvent master = readEvent(parts.master, reading);
        if (!master.valid)
            return Lookup::error;
        if (found)
            *found = seriesFields(parts, master, name->calendar.id(), reading, bytes.modifiedSeconds);
        return Lookup::found;
    }
    return Lookup::absent;
}

std::optional<SystemEvent> SystemCalendarStore::save(std::string_view calendarID, std::string_view itemID,
                                                     const SystemEventChanges& changes, const std::string& readingZoneID)
{
    const auto name = itemID.empty() ? std::optional<ItemName>(ItemName{parseCalendarID(calendarID).value_or(CalendarName{}), {}})
                                     : parseItemID(itemID);
    if (!name || name->calendar.account.empty())
        return std::nullopt;
    Descriptor folder;
    if (m_impl->openCalendar(name->calendar, folder) != Lookup::found)
        return std::nullopt;
    const std::int64_t now = currentSeconds();

    std::string uid = name->uid;
    std::string fileName;
    IcalPointer calendar;
    icalcomponent* master = nullptr;
    std::int64_t previousModified = now;
    if (uid.empty()) {
        uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
        fileName = SystemCalendarText::sha256Hex(uid) + ".ics";
        calendar.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Veltrane//Veltrane//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        master = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(master, icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(master, icalproperty_new_created(nowUtc(now)));
        icalcomponent_add_component(calendar.get(), master);
    } else {
        bool unreadable = false;
        const auto file = m_impl->fileOf(name->calendar.id(), folder.get(), uid, unreadable);
        if (!file)
            return std::nullopt;
        fileName = *file;
        CalendarFileBytes bytes;
        if (readFileAt(folder.get(), fileName, bytes) != FileRead::ok)
            return std::nullopt;
        calendar = parseCalendar(bytes.bytes);
        if (!calendar)
            return std::nullopt;
        for (const auto& parts : seriesOf(calendar.get()))
            if (parts.uid == uid)
                master = parts.master;
        if (!master)
            return std::nullopt;
        previousModified = bytes.modifiedSeconds;
    }

    const std::string before = name->uid.empty() ? std::string() : comparableText(master);
    applyChanges(calendar.get(), master, changes);
    const bool changed = name->uid.empty() || comparableText(master) != before;
    if (changed) {
        removeAll(master, ICAL_LASTMODIFIED_PROPERTY);
        removeAll(master, ICAL_DTSTAMP_PROPERTY);
        icalcomponent_add_property(master, icalproperty_new_lastmodified(nowUtc(now)));
        icalcomponent_add_property(master, icalproperty_new_dtstamp(nowUtc(now)));
        if (!replaceFileAt(folder.get(), fileName, icalText(calendar.get()), now))
            return std::nullopt;
        m_impl->touchedCalendars.insert(name->calendar.id());
    }
    const EventZone reading = readingZone(readingZoneID);
    for (const auto& parts : seriesOf(calendar.get())) {
        if (parts.uid != uid || !parts.master)
            continue;
        const ReadEvent read = readEvent(parts.master, reading);
        if (!read.valid)
            return std::nullopt;
        return seriesFields(parts, read, name->calendar.id(), reading, changed ? now : previousModified);
    }
    return std::nullopt;
}

bool SystemCalendarStore::remove(std::string_view itemID, Span span, std::optional<CivilDate> day)
{
    const auto name = parseItemID(itemID);
    if (!name)
        return false;
    Descriptor folder;
    if (m_impl->openCalendar(name->calendar, folder) != Lookup::found)
        return false;
    bool unreadable = false;
    const auto file = m_impl->fileOf(name->calendar.id(), folder.get(), name->uid, unreadable);
    if (!file)
        return false;
    CalendarFileBytes bytes;
    if (readFileAt(folder.get(), *file, bytes) != FileRead::ok)
        return false;
    IcalPointer calendar = parseCalendar(bytes.bytes);
    if (!calendar)
        return false;
    SeriesParts parts;
    std::size_t otherSeries = 0;
    for (auto& s : seriesOf(calendar.get())) {
        if (s.uid == name->uid)
            parts = s;
        else
            ++otherSeries;
    }
    if (!parts.master)
        return false;
    const EventZone floating{utcZone(), ""};
    const ReadEvent master = readEvent(parts.master, floating);
    const bool repeats = icalcomponent_get_first_property(parts.master, ICAL_RRULE_PROPERTY)
                      || icalcomponent_get_first_property(parts.master, ICAL_RDATE_PROPERTY);
    const std::int64_t now = currentSeconds();

    bool wholeSeries = span == Span::futureEvents && !day;
    if (day && !repeats)
        wholeSeries = master.valid && floorDivide(master.startWall, 86400) == unixDays(*day);
    else if (day && span == Span::futureEvents && master.valid && unixDays(*day) * 86400 <= master.startWall)
        wholeSeries = true;
    if (wholeSeries) {
        bool done = false;
        if (otherSeries == 0) {
            done = ::unlinkat(folder.get(), file->c_str(), 0) == 0;
        } else {
            std::vector<icalcomponent*> ours = parts.overrides;
            ours.push_back(parts.master);
            for (icalcomponent* c : ours) {
                icalcomponent_remove_component(calendar.get(), c);
                icalcomponent_free(c);
            }
            done = replaceFileAt(folder.get(), *file, icalText(calendar.get()), now);
        }
        if (done)
            m_impl->touchedCalendars.insert(name->calendar.id());
        return done;
    }
    if (!day || !master.valid || !repeats)
        return false;

    const std::int64_t dayWall = unixDays(*day) * 86400;
    bool changed = false;
    if (span == Span::thisEvent) {
        // Only the occurrence that starts on that day, whatever else runs across it.
        const auto startsThatDay = [&](std::int64_t wall) { return floorDivide(wall, 86400) == unixDays(*day); };
        for (const std::int64_t wall : occurrenceWalls(master, dayWall, dayWall + 86399, startsThatDay)) {
            icalproperty* exdate = nullptr;
            if (master.isDate) {
                exdate = dateProperty(ICAL_EXDATE_PROPERTY, *day);
            } else {
                exdate = icalproperty_new_exdate(icalTimeOfWall(wall, false));
                if (icalproperty* start = icalcomponent_get_first_property(parts.master, ICAL_DTSTART_PROPERTY)) {
                    if (icaltime_is_utc(icalproperty_get_dtstart(start)))
                        icalproperty_set_exdate(exdate, nowUtc(wall));
                    else if (icalparameter* tzid = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER))
                        icalproperty_add_parameter(exdate, icalparameter_new_clone(tzid));
                }
            }
            icalcomponent_add_property(parts.master, exdate);
            for (icalcomponent* o : parts.overrides) {
                icalproperty* rid = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
                if (wallInSeries(rid, icalproperty_get_recurrenceid(rid), master) == wall) {
                    icalcomponent_remove_component(calendar.get(), o);
                    icalcomponent_free(o);
                    break;
                }
            }
            changed = true;
        }
    } else {
        icalproperty* rrule = icalcomponent_get_first_property(parts.master, ICAL_RRULE_PROPERTY);
        if (rrule) {
            icalrecurrencetype rule = icalproperty_get_rrule(rrule);
            rule.count = 0;
            const std::int64_t lastWall = dayWall - 1;
            rule.until = master.isDate ? icalTimeOfWall(dayWall - 86400, true)
                                       : (master.zone.id.empty() ? icalTimeOfWall(lastWall, false)
                                                                            : nowUtc(instantOfWall(lastWall, *master.zone.zone)));
            icalproperty_set_rrule(rrule, rule);
            changed = true;
        }
    }
    if (!changed)
        return false;
    removeAll(parts.master, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(parts.master, icalproperty_new_lastmodified(nowUtc(now)));
    if (!replaceFileAt(folder.get(), *file, icalText(calendar.get()), now))
        return false;
    m_impl->touchedCalendars.insert(name->calendar.id());
    return true;
}

std::optional<std::string> SystemCalendarStore::createCalendar(std::string_view account, std::string_view name,
                                                               std::string_view title)
{
    if (!isIdentifierName(account) || !isIdentifierName(name))
        return std::nullopt;
    if (CoordinatedFile::makeFolders(m_impl->root))
        return std::nullopt;
    Descriptor rootFd = m_impl->openRoot();
    if (!rootFd)
        return std::nullopt;
    const std::string accountName(account);
    if (::mkdirat(rootFd.get(), accountName.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    Descriptor accountFd = openFolderAt(rootFd.get(), accountName);
    if (!accountFd)
        return std::nullopt;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string folderName = attempt == 1 ? std::string(name) : std::string(name) + "-" + std::to_string(attempt);
        if (::mkdirat(accountFd.get(), folderName.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        Descriptor folder = openFolderAt(accountFd.get(), folderName);
        if (!folder || !replaceFileAt(folder.get(), "displayname", title, currentSeconds()))
            return std::nullopt;
        syncFolder(folder.get());
        syncFolder(accountFd.get());
        return accountName + "/" + folderName;
    }
    return std::nullopt;
}

bool SystemCalendarStore::renameCalendar(std::string_view calendarID, std::string_view title)
{
    const auto name = parseCalendarID(calendarID);
    Descriptor folder;
    if (!name || m_impl->openCalendar(*name, folder) != Lookup::found)
        return false;
    if (smallText(folder.get(), "displayname") == std::string(title))
        return true;
    if (!replaceFileAt(folder.get(), "displayname", title, currentSeconds()))
        return false;
    m_impl->touchedCalendars.insert(name->id());
    return true;
}

bool SystemCalendarStore::removeCalendar(std::string_view calendarID)
{
    const auto name = parseCalendarID(calendarID);
    if (!name)
        return false;
    Descriptor rootFd = m_impl->openRoot();
    if (!rootFd)
        return false;
    Descriptor account = openFolderAt(rootFd.get(), name->account);
    if (!account)
        return false;
    Descriptor folder = openFolderAt(account.get(), name->calendar);
    if (!folder)
        return false;
    for (const auto& entry : listFolder(folder.get()).value_or(std::vector<FolderEntry>{}))
        if (entry.isRegular)
            ::unlinkat(folder.get(), entry.name.c_str(), 0);
    folder.reset();
    m_impl->uidIndex.erase(name->id());
    const bool removed = ::unlinkat(account.get(), name->calendar.c_str(), AT_REMOVEDIR) == 0;
    syncFolder(account.get());
    return removed;
}

bool SystemCalendarStore::commit()
{
    bool ok = true;
    for (const auto& id : m_impl->touchedCalendars) {
        const auto name = parseCalendarID(id);
        Descriptor folder;
        if (name && m_impl->openCalendar(*name, folder) == Lookup::found)
            ok = syncFolder(folder.get()) && ok;
    }
    m_impl->touchedCalendars.clear();
    return ok;
}

void SystemCalendarStore::watch(Listener listener, int debounceMilliseconds)
{
    m_impl->watcher = std::make_unique<QFileSystemWatcher>();
    m_impl->debounce = std::make_unique<QTimer>();
    m_impl->debounce->setSingleShot(true);
    m_impl->debounce->setInterval(debounceMilliseconds);
    QObject::connect(m_impl->debounce.get(), &QTimer::timeout, [this, listener = std::move(listener)] {
        m_impl->rewatch();
        if (listener)
            listener();
    });
    const auto changed = [this](const QString&) { m_impl->debounce->start(); };
    QObject::connect(m_impl->watcher.get(), &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(m_impl->watcher.get(), &QFileSystemWatcher::fileChanged, changed);
    m_impl->rewatch();
}

} // namespace Platform
