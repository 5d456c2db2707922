#pragma once

#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <CalendarCore/CivilDate.h>

#include <QUuid>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The export file of the user's own events and reminders: one versioned JSON object with two lists of
// records, its reader with fixed limits and record checks, and the plan of what an import would do.
// The two record types are also the field vocabulary of account sync: their keys, value names and text
// forms are the wire's. Pure functions of their arguments; no state, any thread.
namespace VeltraneUI::DataArchive {

inline constexpr std::int64_t formatVersion = 1;       // written; a larger version is refused
inline constexpr std::int64_t maxEntries = 5000;       // event plus reminder records in one file
inline constexpr std::int64_t maxTitleLength = 200;    // imported event titles, user-perceived characters
inline constexpr std::int64_t maxBytes = 8'388'608;    // the largest file read
inline constexpr std::int64_t maxExcludedDates = 5000;

// Instants are whole Unix seconds; a fraction is cut off before they get here.
using Instant = std::int64_t;

// One event as text. Optional fields without a value are left out of the JSON, never null.
struct EventRecord {
    QUuid id;
    std::string title;
    bool isAllDay = false;
    std::string start;                    // civil date text "%04d-%02d-%02d"
    std::int64_t startMinutes = 0;
    std::string end;
    std::int64_t endMinutes = 0;
    std::string timeZoneID;
    std::string recurrence;               // a value name of EventItem::Recurrence
    std::optional<std::int64_t> alarmOffsetMinutes;
    std::optional<std::string> location;
    std::optional<std::string> url;
    std::optional<std::string> tagsRaw;
    std::optional<std::string> colorToken;
    std::optional<std::string> notes;
    std::optional<std::string> updatedAt;     // stamp text
    std::optional<std::string> category;      // a value name of EventItem::Category
    std::optional<std::string> excludedDates; // ascending civil date texts joined by ","
    std::optional<std::string> repeatUntil;

    EventRecord() = default;
    // `updatedAt` is stamp text; none for sync, which keeps stamps of its own.
    explicit EventRecord(const EventItem& item, std::optional<std::string> updatedAt = std::nullopt);

    // The event record check: title of 1 to maxTitleLength characters, minutes within a day, dates
    // in 1901-2100, a zone the time-zone database knows, a known repeat, at most 5000 excluded days.
    [[nodiscard]] bool isValid() const;

    friend bool operator==(const EventRecord&, const EventRecord&) = default;
};

// One reminder rule as text.
struct ReminderRecord {
    QUuid id;
    std::string kind;                     // a value name of ReminderKind
    std::string title;
    bool usesLunarCalendar = true;
    std::optional<std::int64_t> lunarMonth;
    std::optional<std::int64_t> lunarDay;
    bool isLeapMonth = false;
    std::string leapFallback;
    std::string shortMonthFallback;
    std::optional<std::string> gregorianAnchor;
    std::int64_t leadDays = 0;
    std::int64_t triggerTimeMinutes = 0;
    bool isEnabled = true;
    std::optional<std::string> updatedAt;

    ReminderRecord() = default;
    explicit ReminderRecord(const ReminderRule& rule, std::optional<std::string> updatedAt = std::nullopt);

    // The reminder record check: title of 1 to ReminderRule::maxTitleLength characters, known value
    // names, 0-365 lead days, a time within a day, a lunar month and day when the rule is lunar, an
    // anchor in 1901-2100 when there is one.
    [[nodiscard]] bool isValid() const;

    friend bool operator==(const ReminderRecord&, const ReminderRecord&) = default;
};

struct Archive {
    std::int64_t formatVersion = DataArchive::formatVersion;
    std::string exportedAt;
    std::vector<EventRecord> events;
    std::vector<ReminderRecord> reminders;

    friend bool operator==(const Archive&, const Archive&) = default;
};

// Why a file cannot be imported. Payloads are for diagnosis; the sheet shows one message per case.
struct ImportError {
    enum class Case { newerFormat, tooLarge, tooManyEntries, notReadable, empty };

    Case which = Case::notReadable;
    std::int64_t found = 0;       // newerFormat: the file's version; tooLarge: bytes; tooManyEntries: count
    std::int64_t limit = 0;       // the supported version, maxBytes or maxEntries

    static ImportError newerFormat(std::int64_t found) { return {Case::newerFormat, found, DataArchive::formatVersion}; }
    static ImportError tooLarge(std::int64_t bytes) { return {Case::tooLarge, bytes, maxBytes}; }
    static ImportError tooManyEntries(std::int64_t count) { return {Case::tooManyEntries, count, maxEntries}; }
    static ImportError notReadable() { return {Case::notReadable, 0, 0}; }
    static ImportError empty() { return {Case::empty, 0, 0}; }

    friend bool operator==(const ImportError&, const ImportError&) = default;
};

std::ostream& operator<<(std::ostream& out, const ImportError& error);

// What importing does with one record.
enum class Disposition {
    created,        // no local record has the id
    updated,        // the local record is older
    skippedOlder,   // the local record is as new or newer, or the age cannot be told
};

[[nodiscard]] std::string_view rawValue(Disposition disposition) noexcept;
[[nodiscard]] std::optional<Disposition> dispositionFromRawValue(std::string_view text) noexcept;

struct Plan {
    std::vector<std::pair<QUuid, Disposition>> events;      // one per event record, archive order
    std::vector<std::pair<QUuid, Disposition>> reminders;

    // Pairs of both lists with `disposition`.
    [[nodiscard]] std::int64_t count(Disposition disposition) const noexcept;
    [[nodiscard]] std::int64_t total() const noexcept;

    friend bool operator==(const Plan&, const Plan&) = default;
};

// Record id to the stamp text of the local record's last change; none when no change time is kept.
using ExistingStamps = std::map<QUuid, std::optional<std::string>>;

// Civil date text of a date.
[[nodiscard]] std::string dateText(const CivilDate& date);
// The reading of civil date text: split at "-", empty pieces and pieces that are not decimal integers
// dropped; a date when exactly three numbers remain. No range check.
[[nodiscard]] std::optional<CivilDate> readDate(std::string_view text);
// A civil date text of a real day (30 February is none) in the years 1901-2100.
[[nodiscard]] bool isValidDate(std::string_view text);
// Upper-case UUID text, and its strict reading (36 characters, 8-4-4-4-12 hex digits, any case).
[[nodiscard]] std::string uuidText(const QUuid& id);
[[nodiscard]] std::optional<QUuid> readUUID(std::string_view text);

// "2025-03-15T02:30:45Z": ISO 8601 in UTC to the whole second. Instants outside years 0000-9999 are
// held at those years so every stamp keeps its width and text order stays time order.
[[nodiscard]] std::string stampText(Instant instant);
[[nodiscard]] std::optional<std::string> stamp(std::optional<Instant> instant);
// "Veltrane-YYYYMMDD.json".
[[nodiscard]] std::string suggestedFileName(const CivilDate& date);

// The local events (system events left out) and every reminder, in the order given, each with the
// stamp of its id when `stamps` holds one.
[[nodiscard]] Archive exportArchive(const std::vector<EventItem>& events, const std::vector<ReminderRule>& reminders,
                                    std::string exportedAt, const std::map<QUuid, Instant>& stamps);

// The model values of records that passed their check; none when a date, the repeat or a value name
// cannot be read. Titles, minutes and months are not bounded here.
[[nodiscard]] std::optional<EventItem> item(const EventRecord& record);
[[nodiscard]] std::optional<ReminderRule> rule(const ReminderRecord& record);

// The JSON object of one record (the sync wire's fields too), and the strict reading of one: none
// when a required key is missing or null, a value has another JSON type, an integer is out of range
// or has a fraction, or the id is not UUID text. Unknown keys are ignored; texts are kept as they are.
[[nodiscard]] nlohmann::json toJson(const EventRecord& record);
[[nodiscard]] nlohmann::json toJson(const ReminderRecord& record);
[[nodiscard]] std::optional<EventRecord> eventRecord(const nlohmann::json& object);
[[nodiscard]] std::optional<ReminderRecord> reminderRecord(const nlohmann::json& object);

// Pretty-printed UTF-8 JSON with sorted keys; none when a text is not UTF-8.
[[nodiscard]] std::optional<std::string> encode(const Archive& archive);

// Reads a file's bytes: size, parse, version, count, titles cut, records checked, duplicates merged.
[[nodiscard]] std::variant<Archive, ImportError> decode(std::string_view bytes);

// One record per id, at the place the id first occurs, with the content of the occurrence whose
// updatedAt text is greatest (a missing one counting as empty), the later one among equals.
[[nodiscard]] std::vector<EventRecord> collapseDuplicates(std::vector<EventRecord> records);
[[nodiscard]] std::vector<ReminderRecord> collapseDuplicates(std::vector<ReminderRecord> records);

// What importing does with record `id` stamped `fileStamp` (the archive's stamp text) against the local stamps.
[[nodiscard]] Disposition disposition(const QUuid& id, const std::optional<std::string>& fileStamp,
                                      const ExistingStamps& existing);
// The disposition of every record against the local stamps.
[[nodiscard]] Plan plan(const Archive& archive, const ExistingStamps& existingEvents, const ExistingStamps& existingReminders);

} // namespace VeltraneUI::DataArchive
