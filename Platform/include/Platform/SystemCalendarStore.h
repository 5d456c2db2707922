#pragma once

#include "Platform/Defaults.h"

#include <CalendarCore/CivilDate.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One calendar folder of the store.
struct SystemCalendar {
    std::string id;                        // "<account>/<calendar>", the two folder names
    std::string title;                     // the folder's displayname file, else the folder name
    std::string accountTitle;              // the account folder's displayname file, else its name
    std::optional<std::string> colorHex;   // "RRGGBB" upper case, from the color file ("#RRGGBB[AA]")

    friend bool operator==(const SystemCalendar&, const SystemCalendar&) = default;
};

// One event as the store shows it: a whole series (its first occurrence) or one occurrence.
// Timed events carry instants; all-day events carry days and, for ordering and identifiers, the
// instants of their midnights in the reading zone.
struct SystemEvent {
    std::string itemID;                          // calendar id "|" UID
    std::string calendarID;
    std::optional<std::string> title;            // SUMMARY
    bool isAllDay = false;
    std::int64_t startInstant = 0;               // seconds since 1970-01-01T00:00:00Z
    std::int64_t endInstant = 0;                 // exclusive
    CalendarCore::CivilDate startDay;            // all-day: the first day; timed: the wall day of the start
    CalendarCore::CivilDate endDay;              // all-day: the last day, inclusive
    std::string zoneID;                          // IANA zone of a timed event ("UTC"; the reading zone when floating); empty for all-day
    std::optional<std::string> location;
    std::optional<std::string> notes;            // DESCRIPTION
    std::optional<std::string> url;
    // The first repeat rule of a series, as far as the app can express it.
    enum class Frequency { daily, weekly, monthly, yearly, other };
    struct Rule {
        Frequency frequency = Frequency::other;
        bool plain = false;                      // interval 1, no COUNT, no BY-parts: the app's own kinds
        std::optional<CalendarCore::CivilDate> untilDay;   // UNTIL as a day in the event's zone
        friend bool operator==(const Rule&, const Rule&) = default;
    };
    std::optional<Rule> rule;                    // series only; none for occurrences and single events
    std::optional<std::int64_t> alarmOffsetSeconds;   // first alarm's trigger before the start (positive)
    double lastModified = 0;                     // seconds since 1970: the later of LAST-MODIFIED and the file's time

    friend bool operator==(const SystemEvent&, const SystemEvent&) = default;
};

// One occurrence of a read: its times, and the fields it shares with the other occurrences of its
// series (or, moved by an override, its own) by index into SystemOccurrences::series.
struct SystemOccurrence {
    std::size_t series = 0;
    std::int64_t startInstant = 0;               // as SystemEvent
    std::int64_t endInstant = 0;
    std::int64_t startDays = 0;                  // SystemEvent::startDay as days since 1970-01-01
    std::int64_t endDays = 0;

    [[nodiscard]] CalendarCore::CivilDate startDay() const;
    [[nodiscard]] CalendarCore::CivilDate endDay() const;

    friend bool operator==(const SystemOccurrence&, const SystemOccurrence&) = default;
};

// The occurrences of one read as small records over the fields they share. A series' entry holds
// the times of its own first start; an occurrence's times are the record's.
struct SystemOccurrences {
    std::vector<SystemEvent> series;
    std::vector<SystemOccurrence> records;       // in calendar order, each series by start

    [[nodiscard]] const SystemEvent& fields(const SystemOccurrence& occurrence) const { return series[occurrence.series]; }
    // The occurrence as one whole event.
    [[nodiscard]] SystemEvent event(const SystemOccurrence& occurrence) const;
    [[nodiscard]] std::vector<SystemEvent> events() const;
};

// What the app writes into a series: only these properties change; everything else in the file
// (other alarms, EXDATE, overrides, unknown properties, a rule it keeps) stays as it was.
struct SystemEventChanges {
    std::string title;
    bool isAllDay = false;
    std::int64_t startInstant = 0;               // timed events
    std::int64_t endInstant = 0;
    std::string zoneID;                          // IANA zone for timed events; "UTC" or empty writes UTC
    CalendarCore::CivilDate startDay;            // all-day events, written as DATE values
    CalendarCore::CivilDate endDay;              // inclusive
    std::optional<std::string> location;
    std::optional<std::string> notes;
    std::optional<std::string> url;
    enum class Repeat { keep, none, daily, weekly, monthly, yearly };
    Repeat repeat = Repeat::none;                // keep: leave the file's rule alone
    std::optional<CalendarCore::CivilDate> repeatUntil;   // last day, for daily to yearly
    std::optional<std::int64_t> alarmOffsetSeconds;       // none removes the first alarm
};

// What a look-up found. An error (unreadable file or folder, missing root) is never an absence.
enum class Lookup { found, absent, error };

// Whether the user let the app use the calendar folders. There is no system permission on Linux:
// the app asks once and keeps the answer as a setting.
enum class CalendarAuthorization { notDetermined = 0, restricted = 1, denied = 2, fullAccess = 3 };

// Calendars and events in a folder of iCalendar files in the vdir layout that sync tools and
// terminal calendars share: root/<account>/<calendar>/*.ics, one UID (with its overrides) per file,
// optional "displayname" and "color" files beside. One store belongs to one thread at a time; the
// reading calls may run on a worker thread with their own store over the same root.
//
// Every name taken from an identifier or a folder is checked to be one plain path component, every
// folder and file is opened relative to the root's descriptor without following links, and a
// calendar or account folder that is a symbolic link is not a calendar. New files are named by the
// hexadecimal SHA-256 of their UID; existing ones are found by reading them. Files larger than
// maxFileBytes are unreadable. Repeats are expanded per series at most maxExpansionSteps rule
// steps (maxFastExpansionSteps for rules faster than daily, and maxExpansionMilliseconds) and
// maxOccurrencesPerSeries occurrences per window, and per read at most maxOccurrencesPerRead
// occurrences (maxFastOccurrencesPerRead of rules faster than daily) and maxReadMilliseconds; rules start their walk near the window, rules faster than
// daily with BY-parts count on their start alone, and a rule that names nothing a calendar has
// (the ninth Friday of a month) is dropped as unreadable. A file whose bytes are not UTF-8 is shown
// but never written back.
class SystemCalendarStore {
public:
    static constexpr std::string_view rootKey = "systemCalendar.root";
    static constexpr std::string_view accessKey = "systemCalendar.access";
    static constexpr std::int64_t maxFileBytes = 4 * 1024 * 1024;
    static constexpr int maxExpansionSteps = 5000;
    static constexpr int maxOccurrencesPerSeries = 2000;
    static constexpr int maxExpansionMilliseconds = 250;   // per rule, a backstop behind the step count
    static constexpr int maxFastExpansionSteps = 200;       // rules faster than daily
    static constexpr int maxOccurrencesPerRead = 50000;
    static constexpr int maxFastOccurrencesPerRead = 5000;   // of rules faster than daily
    static constexpr int maxReadMilliseconds = 2000;

    enum class Span { thisEvent, futureEvents };
    using Listener = std::function<void()>;

    // The store over `root`; `settings` holds the access answer. Nothing is touched here.
    SystemCalendarStore(Defaults settings, std::filesystem::path root);
    // The root named by the setting rootKey in `settings`, else $XDG_DATA_HOME/calendars.
    explicit SystemCalendarStore(Defaults settings);
    ~SystemCalendarStore();
    SystemCalendarStore(const SystemCalendarStore&) = delete;
    SystemCalendarStore& operator=(const SystemCalendarStore&) = delete;

    [[nodiscard]] static std::filesystem::path configuredRoot(const Defaults& settings);
    [[nodiscard]] const std::filesystem::path& root() const noexcept;

    // restricted when the configured root is not an absolute path.
    [[nodiscard]] CalendarAuthorization authorization() const;
    // Asks `askUser` when nothing was decided yet, stores the answer and gives the new state.
    CalendarAuthorization requestAccess(const std::function<bool()>& askUser);

    // The calendars, ordered by account folder then calendar folder name (byte order). Empty when
    // the root is missing or unreadable.
    [[nodiscard]] std::vector<SystemCalendar> calendars() const;
    // found (with the calendar), absent (the root is there but the calendar is not), or error.
    [[nodiscard]] Lookup calendar(std::string_view calendarID, SystemCalendar* found = nullptr) const;

    // The occurrences of the given calendars that overlap [windowStart, windowEnd), repeats expanded
    // (RRULE, RDATE, EXDATE, overrides), in calendar order, each series by start. Floating times and
    // all-day days are read in `readingZoneID` (an IANA name; UTC when unknown).
    [[nodiscard]] SystemOccurrences occurrenceRecords(const std::vector<std::string>& calendarIDs,
                                                      std::int64_t windowStart, std::int64_t windowEnd,
                                                      const std::string& readingZoneID) const;
    // The same occurrences, each as a whole event.
    [[nodiscard]] std::vector<SystemEvent> occurrences(const std::vector<std::string>& calendarIDs,
                                                       std::int64_t windowStart, std::int64_t windowEnd,
                                                       const std::string& readingZoneID) const;
    // Every series of one calendar, with its rule; unreadable files are left out and counted.
    [[nodiscard]] std::vector<SystemEvent> series(std::string_view calendarID, const std::string& readingZoneID,
                                                  int* unreadableFiles = nullptr) const;
    // One series by item id.
    [[nodiscard]] Lookup event(std::string_view itemID, const std::string& readingZoneID,
                               SystemEvent* found = nullptr) const;

    // Writes `changes` into the series `itemID`, or into a new series of `calendarID` with a new
    // UID when `itemID` is empty; unchanged content is not rewritten. Gives the series as it now
    // reads, or none when nothing could be written.
    std::optional<SystemEvent> save(std::string_view calendarID, std::string_view itemID,
                                    const SystemEventChanges& changes, const std::string& readingZoneID);
    // futureEvents without a day removes the whole series (its file). thisEvent removes the one
    // occurrence that starts on `day` (in the series' zone): an EXDATE, and its override if any.
    // futureEvents with a day ends the series before that day. True when the store changed.
    bool remove(std::string_view itemID, Span span, std::optional<CalendarCore::CivilDate> day = {});

    // A new calendar "<account>/<name>" (or "<name>-2" and so on when taken) titled `title`; makes
    // the root and the account folder when missing. None on failure.
    std::optional<std::string> createCalendar(std::string_view account, std::string_view name, std::string_view title);
    bool renameCalendar(std::string_view calendarID, std::string_view title);
    // Deletes the regular files directly in the calendar's folder, then the folder; nothing below it
    // and nothing a link leads to. True when the folder is gone.
    bool removeCalendar(std::string_view calendarID);

    // Makes the round's writes durable (syncs the folders written since the last commit).
    bool commit();

    // Calls `listener` on the main thread, at most once per debounce interval, after the files or
    // folders under the root changed. Needs a Qt event loop.
    void watch(Listener listener, int debounceMilliseconds = 400);

    // Whether a text may be used as one folder or file name here.
    [[nodiscard]] static bool isPlainName(std::string_view name) noexcept;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

// Helpers shared by the store and its tests.
namespace SystemCalendarText {

// The IANA zone a TZID names: IANA names as they are, prefixed names ("/mozilla.org/.../Europe/Berlin")
// by their longest known tail, common Windows names by table; none when unknown.
[[nodiscard]] std::optional<std::string> ianaZone(std::string_view tzid);

// Lower-case hexadecimal SHA-256 of the UTF-8 bytes of `text`.
[[nodiscard]] std::string sha256Hex(std::string_view text);

// The first 16 bytes of SHA-256 of `text` as a name-based UUID (version 5, variant 1), upper case.
[[nodiscard]] std::string nameBasedUuid(std::string_view text);

} // namespace SystemCalendarText

} // namespace Platform
