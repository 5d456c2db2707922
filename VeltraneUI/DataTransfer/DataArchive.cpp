#include "DataTransfer/DataArchive.h"

#include "DataTransfer/ArchiveOutline.h"
#include "Schedule/TitleText.h"

#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/SystemTimeZone.h>

#include <Platform/JsonBounds.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <optional>
#include <unordered_map>
#include <utility>

#include <QHash>

namespace VeltraneUI {

namespace {

using Json = nlohmann::json;

// Seconds from 1970 to the start of a civil day; the stamps span years 0000 to 9999.
constexpr std::int64_t unixSecondsOf(const CivilDate& day) noexcept
{
    return (day.dayNumber().value_or(CalendarCore::unixEpochDayNumber) - CalendarCore::unixEpochDayNumber) * 86400;
}

constexpr std::int64_t firstStampSecond = unixSecondsOf(CivilDate{0, 1, 1});
constexpr std::int64_t lastStampSecond = unixSecondsOf(CivilDate{10000, 1, 1}) - 1;

// A decimal integer without sign, space or anything else around it, as the date reading takes it.
std::optional<std::int64_t> datePiece(std::string_view piece)
{
    if (piece.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

template <typename Visit>
void splitPieces(std::string_view text, char separator, Visit&& visit)
{
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t found = text.find(separator, begin);
        const std::size_t end = found == std::string_view::npos ? text.size() : found;
        if (end > begin && !visit(text.substr(begin, end - begin)))
            return;
        if (found == std::string_view::npos)
            return;
        begin = found + 1;
    }
}

bool isHexDigit(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the time-zone database knows a name; each name is looked up once per reading.
class ZoneNames {
public:
    bool knows(const std::string& name)
    {
        if (name.empty())
            return false;
        const auto found = m_known.find(name);
        if (found != m_known.end())
            return found->second;
        const bool known = CalendarCore::SystemTimeZone::named(name) != nullptr;
        m_known.emplace(name, known);
        return known;
    }

private:
    std::unordered_map<std::string, bool> m_known;
};

bool eventRecordPasses(const DataArchive::EventRecord& record, ZoneNames& zones)
{
    const std::int64_t titleLength = TitleText::graphemeCount(record.title);
    if (TitleText::trimmed(record.title).empty() || titleLength > DataArchive::maxTitleLength)
        return false;
    if (record.startMinutes < 0 || record.startMinutes > 1439 || record.endMinutes < 0 || record.endMinutes > 1439)
        return false;
    if (!DataArchive::isValidDate(record.start) || !DataArchive::isValidDate(record.end))
        return false;
    if (!zones.knows(record.timeZoneID))
        return false;
    if (!CalendarCore::fromRawValue<EventItem::Recurrence>(record.recurrence))
        return false;
    if (record.repeatUntil && !DataArchive::isValidDate(*record.repeatUntil))
        return false;
    if (record.excludedDates) {
        std::int64_t pieces = 0;
        bool allDates = true;
        splitPieces(*record.excludedDates, ',', [&](std::string_view piece) {
            allDates = ++pieces <= DataArchive::maxExcludedDates && DataArchive::isValidDate(piece);
            return allDates;
        });
        if (!allDates)
            return false;
    }
    return true;
}

// Strict JSON field reading: a key missing or null is no value; another type, or an integer out of
// range or with a fraction, makes the whole record unreadable.
class FieldReader {
public:
    explicit FieldReader(const Json& object) : m_object(object) {}

    [[nodiscard]] bool ok() const noexcept { return m_ok; }

    const Json* present(const char* key) const
    {
        const auto found = m_object.find(key);
        if (found == m_object.end() || found->is_null())
            return nullptr;
        return &*found;
    }

    std::optional<std::string> optionalText(const char* key)
    {
        const Json* value = present(key);
        if (!value)
            return std::nullopt;
        if (!value->is_string())
            return fail<std::string>();
        return value->get_ref<const std::string&>();
    }

    std::optional<std::int64_t> optionalInteger(const char* key)
    {
        const Json* value = present(key);
        if (!value)
            return std::nullopt;
        if (value->is_number_integer() && !value->is_number_unsigned())
            return value->get<std::int64_t>();
        if (value->is_number_unsigned()) {
            const auto unsignedValue = value->get<std::uint64_t>();
            if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return fail<std::int64_t>();
            return static_cast<std::int64_t>(unsignedValue);
        }
        if (value->is_number_float()) {
            // 5.0 is an integer written another way; 5.5 and 1e30 are not integers of this file.
            const double number = value->get<double>();
            if (std::isfinite(number) && std::trunc(number) == number && number >= -9.2233720368547758e18
                && number < 9.2233720368547758e18)
                return static_cast<std::int64_t>(number);
        }
        return fail<std::int64_t>();
    }

    std::optional<bool> optionalFlag(const char* key)
    {
        const Json* value = present(key);
        if (!value)
            return std::nullopt;
        if (!value->is_boolean())
            return fail<bool>();
        return value->get<bool>();
    }

    std::string text(const char* key) { return required(optionalText(key)); }
    std::int64_t integer(const char* key) { return required(optionalInteger(key)); }
    bool flag(const char* key) { return required(optionalFlag(key)); }

    QUuid id()
    {
        const std::string raw = text("id");
        const auto parsed = DataArchive::readUUID(raw);
        if (!parsed)
            m_ok = false;
        return parsed.value_or(QUuid());
    }

private:
    template <typename T>
    std::optional<T> fail()
    {
        m_ok = false;
        return std::nullopt;
    }

    template <typename T>
    T required(std::optional<T> value)
    {
        if (!value) {
            m_ok = false;
            return T{};
        }
        return std::move(*value);
    }

    const Json& m_object;
    bool m_ok = true;
};

// The fields of one object as `fill` reads them off a FieldReader; nothing when `object` is not an
// object, a field `fill` requires is missing, or any field it reads holds the wrong kind of value.
template <typename Fill>
auto readFields(const Json& object, Fill&& fill) -> std::optional<decltype(fill(std::declval<FieldReader&>()))>
{
    if (!object.is_object())
        return std::nullopt;
    FieldReader read(object);
    auto fields = fill(read);
    if (!read.ok())
        return std::nullopt;
    return fields;
}

template <typename Record, typename Read>
bool readRecordList(const Json& list, std::vector<Record>& into, Read&& read)
{
    if (!list.is_array())
        return false;
    into.reserve(list.size());
    for (const Json& element : list) {
        std::optional<Record> record = read(element);
        if (!record)
            return false;
        into.push_back(std::move(*record));
    }
    return true;
}

template <typename Record>
std::vector<Record> collapseRecords(std::vector<Record> records)
{
    std::vector<Record> kept;
    kept.reserve(records.size());
    QHash<QUuid, std::size_t> position;
    position.reserve(static_cast<qsizetype>(records.size()));
    for (Record& record : records) {
        const auto found = position.constFind(record.id);
        if (found == position.constEnd()) {
            position.insert(record.id, kept.size());
            kept.push_back(std::move(record));
            continue;
        }
        Record& held = kept[found.value()];
        if (record.updatedAt.value_or(std::string()) >= held.updatedAt.value_or(std::string()))
            held = std::move(record);
    }
    return kept;
}

void putOptional(Json& object, const char* key, const std::optional<std::string>& value)
{
    if (value)
        object[key] = *value;
}

void putOptional(Json& object, const char* key, const std::optional<std::int64_t>& value)
{
    if (value)
        object[key] = *value;
}

} // namespace

std::string DataArchive::dateText(const CivilDate& date)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return buffer;
}

std::optional<CivilDate> DataArchive::readDate(std::string_view text)
{
    std::int64_t numbers[3] = {0, 0, 0};
    int count = 0;
    splitPieces(text, '-', [&](std::string_view piece) {
        if (const auto number = datePiece(piece)) {
            if (count < 3)
                numbers[count] = *number;
            ++count;
        }
        return count <= 3;
    });
    if (count != 3)
        return std::nullopt;
    return CivilDate{numbers[0], numbers[1], numbers[2]};
}

bool DataArchive::isValidDate(std::string_view text)
{
    const auto date = readDate(text);
    // A day the month lacks (30 February) would be stored as another day or not at all.
    return date && date->year >= 1901 && date->year <= 2100 && date->ok();
}

std::string DataArchive::uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::optional<QUuid> DataArchive::readUUID(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != '-' : !isHexDigit(text[i]))
            return std::nullopt;
    }
    const QUuid id = QUuid::fromString(QAnyStringView(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    if (id.isNull() && text.find_first_not_of("0-") != std::string_view::npos)
        return std::nullopt;
    return id;
}

std::string DataArchive::stampText(Instant instant)
{
    const std::int64_t held = std::clamp(instant, firstStampSecond, lastStampSecond);
    std::int64_t days = held / 86400;
    std::int64_t seconds = held % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    const CivilDate date = CivilDate::fromDayNumber(days + CalendarCore::unixEpochDayNumber).value_or(CivilDate{});
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day), static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buffer;
}

std::optional<std::string> DataArchive::stamp(std::optional<Instant> instant)
{
    if (!instant)
        return std::nullopt;
    return stampText(*instant);
}

std::string DataArchive::suggestedFileName(const CivilDate& date)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Veltrane-%04lld%02lld%02lld.json", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return buffer;
}

DataArchive::EventRecord::EventRecord(const EventItem& item, std::optional<std::string> stamp)
    : id(item.id), title(item.title), isAllDay(item.isAllDay), start(dateText(item.start)), startMinutes(item.startMinutes),
      end(dateText(item.end)), endMinutes(item.endMinutes), timeZoneID(item.timeZoneID),
      recurrence(VeltraneUI::rawValue(item.recurrence)), alarmOffsetMinutes(item.alarmOffsetMinutes), location(item.location),
      url(item.url), tagsRaw(item.tagsRaw), colorToken(item.colorToken), notes(item.notes), updatedAt(std::move(stamp)),
      category(std::string(VeltraneUI::rawValue(item.category)))
{
    if (!item.excludedDates.empty()) {
        std::string joined;
        for (const CivilDate& day : item.excludedDates) {   // the set is ascending
            if (!joined.empty())
                joined += ',';
            joined += dateText(day);
        }
        excludedDates = std::move(joined);
    }
    if (item.repeatUntil)
        repeatUntil = dateText(*item.repeatUntil);
}

bool DataArchive::EventRecord::isValid() const
{
    ZoneNames zones;
    return eventRecordPasses(*this, zones);
}

DataArchive::ReminderRecord::ReminderRecord(const ReminderRule& rule, std::optional<std::string> stamp)
    : id(rule.id), kind(VeltraneUI::rawValue(rule.kind)), title(rule.title), usesLunarCalendar(rule.usesLunarCalendar),
      lunarMonth(rule.lunarMonth), lunarDay(rule.lunarDay), isLeapMonth(rule.isLeapMonth),
      leapFallback(VeltraneUI::rawValue(rule.leapFallback)), shortMonthFallback(VeltraneUI::rawValue(rule.shortMonthFallback)),
      leadDays(rule.leadDays), triggerTimeMinutes(rule.triggerTimeMinutes), isEnabled(rule.isEnabled), updatedAt(std::move(stamp))
{
    if (rule.gregorianAnchor)
        gregorianAnchor = dateText(*rule.gregorianAnchor);
}

bool DataArchive::ReminderRecord::isValid() const
{
    if (TitleText::trimmed(title).empty() || TitleText::graphemeCount(title) > ReminderRule::maxTitleLength)
        return false;
    if (!CalendarCore::fromRawValue<ReminderKind>(kind) || !CalendarCore::fromRawValue<LeapFallback>(leapFallback)
        || !CalendarCore::fromRawValue<ShortMonthFallback>(shortMonthFallback))
        return false;
    if (leadDays < 0 || leadDays > 365 || triggerTimeMinutes < 0 || triggerTimeMinutes > 1439)
        return false;
    if (usesLunarCalendar
        && (!lunarMonth || !lunarDay || *lunarMonth < 1 || *lunarMonth > 12 || *lunarDay < 1 || *lunarDay > 30))
        return false;
    return !gregorianAnchor || isValidDate(*gregorianAnchor);
}

std::ostream& DataArchive::operator<<(std::ostream& out, const ImportError& error)
{
    static constexpr std::string_view names[] = {"newerFormat", "tooLarge", "tooManyEntries", "notReadable", "empty"};
    return out << names[static_cast<int>(error.which)] << '(' << error.found << ", " << error.limit << ')';
}

std::string_view DataArchive::rawValue(Disposition disposition) noexcept
{
    switch (disposition) {
    case Disposition::created: return "created";
    case Disposition::updated: return "updated";
    case Disposition::skippedOlder: return "skippedOlder";
    }
    return "skippedOlder";
}

std::optional<DataArchive::Disposition> DataArchive::dispositionFromRawValue(std::string_view text) noexcept
{
    for (const Disposition disposition : {Disposition::created, Disposition::updated, Disposition::skippedOlder})
        if (rawValue(disposition) == text)
            return disposition;
    return std::nullopt;
}

std::int64_t DataArchive::Plan::count(Disposition disposition) const noexcept
{
    const auto has = [disposition](const auto& pair) { return pair.second == disposition; };
    return static_cast<std::int64_t>(std::ranges::count_if(events, has) + std::ranges::count_if(reminders, has));
}

std::int64_t DataArchive::Plan::total() const noexcept
{
    return static_cast<std::int64_t>(events.size() + reminders.size());
}

DataArchive::Archive DataArchive::exportArchive(const std::vector<EventItem>& events, const std::vector<ReminderRule>& reminders,
                                                std::string exportedAt, const std::map<QUuid, Instant>& stamps)
{
    const auto stampOf = [&stamps](const QUuid& id) -> std::optional<std::string> {
        const auto found = stamps.find(id);
        return found == stamps.end() ? std::nullopt : std::optional<std::string>(stampText(found->second));
    };
    Archive archive;
    archive.formatVersion = DataArchive::formatVersion;
    archive.exportedAt = std::move(exportedAt);
    for (const EventItem& event : events)
        if (event.source == EventItem::Source::local)
            archive.events.emplace_back(event, stampOf(event.id));
    archive.reminders.reserve(reminders.size());
    for (const ReminderRule& reminder : reminders)
        archive.reminders.emplace_back(reminder, stampOf(reminder.id));
    return archive;
}

std::optional<EventItem> DataArchive::item(const EventRecord& record)
{
    const auto start = readDate(record.start);
    const auto end = readDate(record.end);
    const auto recurrence = CalendarCore::fromRawValue<EventItem::Recurrence>(record.recurrence);
    if (!start || !end || !recurrence)
        return std::nullopt;
    EventItem item;
    item.id = record.id;
    item.source = EventItem::Source::local;
    item.title = record.title;
    item.isAllDay = record.isAllDay;
    item.start = *start;
    item.startMinutes = record.startMinutes;
    item.end = *end;
    item.endMinutes = record.endMinutes;
    item.timeZoneID = record.timeZoneID;
    item.recurrence = *recurrence;
    item.alarmOffsetMinutes = record.alarmOffsetMinutes;
    item.location = record.location;
    item.url = record.url;
    item.tagsRaw = record.tagsRaw;
    item.colorToken = record.colorToken;
    item.notes = record.notes;
    item.category = record.category ? CalendarCore::fromRawValue<EventItem::Category>(*record.category)
                                          .value_or(EventItem::Category::personal)
                                    : EventItem::Category::personal;
    if (record.excludedDates)
        splitPieces(*record.excludedDates, ',', [&item](std::string_view piece) {
            if (const auto day = readDate(piece))
                item.excludedDates.insert(*day);
            return true;
        });
    if (record.repeatUntil)
        item.repeatUntil = readDate(*record.repeatUntil);
    return item;
}

std::optional<ReminderRule> DataArchive::rule(const ReminderRecord& record)
{
    const auto kind = CalendarCore::fromRawValue<ReminderKind>(record.kind);
    const auto leap = CalendarCore::fromRawValue<LeapFallback>(record.leapFallback);
    const auto shortMonth = CalendarCore::fromRawValue<ShortMonthFallback>(record.shortMonthFallback);
    if (!kind || !leap || !shortMonth)
        return std::nullopt;
    ReminderRule rule;
    rule.id = record.id;
    rule.kind = *kind;
    rule.title = record.title;
    rule.usesLunarCalendar = record.usesLunarCalendar;
    rule.lunarMonth = record.lunarMonth;
    rule.lunarDay = record.lunarDay;
    rule.isLeapMonth = record.isLeapMonth;
    rule.leapFallback = *leap;
    rule.shortMonthFallback = *shortMonth;
    rule.gregorianAnchor = record.gregorianAnchor ? readDate(*record.gregorianAnchor) : std::nullopt;
    rule.leadDays = record.leadDays;
    rule.triggerTimeMinutes = record.triggerTimeMinutes;
    rule.isEnabled = record.isEnabled;
    return rule;
}

nlohmann::json DataArchive::toJson(const EventRecord& record)
{
    Json object = Json::object();
    object["id"] = uuidText(record.id);
    object["title"] = record.title;
    object["isAllDay"] = record.isAllDay;
    object["start"] = record.start;
    object["startMinutes"] = record.startMinutes;
    object["end"] = record.end;
    object["endMinutes"] = record.endMinutes;
    object["timeZoneID"] = record.timeZoneID;
    object["recurrence"] = record.recurrence;
    putOptional(object, "alarmOffsetMinutes", record.alarmOffsetMinutes);
    putOptional(object, "location", record.location);
    putOptional(object, "url", record.url);
    putOptional(object, "tagsRaw", record.tagsRaw);
    putOptional(object, "colorToken", record.colorToken);
    putOptional(object, "notes", record.notes);
    putOptional(object, "updatedAt", record.updatedAt);
    putOptional(object, "category", record.category);
    putOptional(object, "excludedDates", record.excludedDates);
    putOptional(object, "repeatUntil", record.repeatUntil);
    return object;
}

nlohmann::json DataArchive::toJson(const ReminderRecord& record)
{
    Json object = Json::object();
    object["id"] = uuidText(record.id);
    object["kind"] = record.kind;
    object["title"] = record.title;
    object["usesLunarCalendar"] = record.usesLunarCalendar;
    putOptional(object, "lunarMonth", record.lunarMonth);
    putOptional(object, "lunarDay", record.lunarDay);
    object["isLeapMonth"] = record.isLeapMonth;
    object["leapFallback"] = record.leapFallback;
    object["shortMonthFallback"] = record.shortMonthFallback;
    putOptional(object, "gregorianAnchor", record.gregorianAnchor);
    object["leadDays"] = record.leadDays;
    object["triggerTimeMinutes"] = record.triggerTimeMinutes;
    object["isEnabled"] = record.isEnabled;
    putOptional(object, "updatedAt", record.updatedAt);
    return object;
}

std::optional<DataArchive::EventRecord> DataArchive::eventRecord(const nlohmann::json& object)
{
    return readFields(object, [](FieldReader& read) {
        EventRecord record;
        record.id = read.id();
        record.title = read.text("title");
        record.isAllDay = read.flag("isAllDay");
        record.start = read.text("start");
        record.startMinutes = read.integer("startMinutes");
        record.end = read.text("end");
        record.endMinutes = read.integer("endMinutes");
        record.timeZoneID = read.text("timeZoneID");
        record.recurrence = read.text("recurrence");
        record.alarmOffsetMinutes = read.optionalInteger("alarmOffsetMinutes");
        record.location = read.optionalText("location");
        record.url = read.optionalText("url");
        record.tagsRaw = read.optionalText("tagsRaw");
        record.colorToken = read.optionalText("colorToken");
        record.notes = read.optionalText("notes");
        record.updatedAt = read.optionalText("updatedAt");
        record.category = read.optionalText("category");
        record.excludedDates = read.optionalText("excludedDates");
        record.repeatUntil = read.optionalText("repeatUntil");
        return record;
    });
}

std::optional<DataArchive::ReminderRecord> DataArchive::reminderRecord(const nlohmann::json& object)
{
    return readFields(object, [](FieldReader& read) {
        ReminderRecord record;
        record.id = read.id();
        record.kind = read.text("kind");
        record.title = read.text("title");
        record.usesLunarCalendar = read.flag("usesLunarCalendar");
        record.lunarMonth = read.optionalInteger("lunarMonth");
        record.lunarDay = read.optionalInteger("lunarDay");
        record.isLeapMonth = read.flag("isLeapMonth");
        record.leapFallback = read.text("leapFallback");
        record.shortMonthFallback = read.text("shortMonthFallback");
        record.gregorianAnchor = read.optionalText("gregorianAnchor");
        record.leadDays = read.integer("leadDays");
        record.triggerTimeMinutes = read.integer("triggerTimeMinutes");
        record.isEnabled = read.flag("isEnabled");
        record.updatedAt = read.optionalText("updatedAt");
        return record;
    });
}

std::optional<std::string> DataArchive::encode(const Archive& archive)
{
    Json events = Json::array();
    for (const EventRecord& record : archive.events)
        events.push_back(toJson(record));
    Json reminders = Json::array();
    for (const ReminderRecord& record : archive.reminders)
        reminders.push_back(toJson(record));
    Json document = Json::object();
    document["events"] = std::move(events);
    document["exportedAt"] = archive.exportedAt;
    document["formatVersion"] = archive.formatVersion;
    document["reminders"] = std::move(reminders);
    try {
        // Object keys are held sorted; text outside ASCII is written as its characters.
        return document.dump(2, ' ', false, Json::error_handler_t::strict) + '\n';
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::variant<DataArchive::Archive, DataArchive::ImportError> DataArchive::decode(std::string_view bytes)
{
    if (static_cast<std::uint64_t>(bytes.size()) > static_cast<std::uint64_t>(maxBytes))
        return ImportError::tooLarge(static_cast<std::int64_t>(bytes.size()));
    // The count is checked before any record is built: a file of millions of tiny records would
    // otherwise cost seconds and hundreds of megabytes first.
    const auto outline = ArchiveOutline::read(bytes);
    if (!outline)
        return ImportError::notReadable();
    if (outline->records > maxEntries) {
        if (!outline->hasHeader())
            return ImportError::notReadable();
        if (*outline->formatVersion > formatVersion)
            return ImportError::newerFormat(*outline->formatVersion);
        return ImportError::tooManyEntries(outline->records);
    }
    Json document;
    try {
        document = Platform::parseBoundedJson(bytes);
    } catch (const std::exception&) {
        return ImportError::notReadable();
    }
    struct Header {
        std::int64_t formatVersion = 0;
        std::string exportedAt;
        const Json* events = nullptr;
        const Json* reminders = nullptr;
    };
    auto header = readFields(document, [](FieldReader& read) {
        Header fields;
        fields.formatVersion = read.integer("formatVersion");
        fields.exportedAt = read.text("exportedAt");
        fields.events = read.present("events");
        fields.reminders = read.present("reminders");
        return fields;
    });
    if (!header || !header->events || !header->reminders)
        return ImportError::notReadable();
    Archive archive;
    archive.formatVersion = header->formatVersion;
    archive.exportedAt = std::move(header->exportedAt);
    if (!readRecordList(*header->events, archive.events, [](const Json& element) { return eventRecord(element); })
        || !readRecordList(*header->reminders, archive.reminders,
                           [](const Json& element) { return reminderRecord(element); }))
        return ImportError::notReadable();
    if (archive.formatVersion > formatVersion)
        return ImportError::newerFormat(archive.formatVersion);
    const auto count = static_cast<std::int64_t>(archive.events.size() + archive.reminders.size());
    if (count > maxEntries)
        return ImportError::tooManyEntries(count);

    ZoneNames zones;
    std::vector<EventRecord> events;
    events.reserve(archive.events.size());
    for (EventRecord& record : archive.events) {
        if (TitleText::graphemeCount(record.title) > maxTitleLength)
            record.title = TitleText::graphemePrefix(record.title, maxTitleLength);
        if (eventRecordPasses(record, zones))
            events.push_back(std::move(record));
    }
    std::vector<ReminderRecord> reminders;
    reminders.reserve(archive.reminders.size());
    for (ReminderRecord& record : archive.reminders) {
        if (TitleText::graphemeCount(record.title) > ReminderRule::maxTitleLength)
            record.title = TitleText::graphemePrefix(record.title, ReminderRule::maxTitleLength);
        if (record.isValid())
            reminders.push_back(std::move(record));
    }
    archive.events = collapseDuplicates(std::move(events));
    archive.reminders = collapseDuplicates(std::move(reminders));
    if (archive.events.empty() && archive.reminders.empty())
        return ImportError::empty();
    return archive;
}

std::vector<DataArchive::EventRecord> DataArchive::collapseDuplicates(std::vector<EventRecord> records)
{
    return collapseRecords(std::move(records));
}

std::vector<DataArchive::ReminderRecord> DataArchive::collapseDuplicates(std::vector<ReminderRecord> records)
{
    return collapseRecords(std::move(records));
}

DataArchive::Disposition DataArchive::disposition(const QUuid& id, const std::optional<std::string>& fileStamp,
                                                  const ExistingStamps& existing)
{
    const auto found = existing.find(id);
    if (found == existing.end())
        return Disposition::created;
    if (!fileStamp || !found->second || *found->second == *fileStamp)
        return Disposition::skippedOlder;
    return *found->second < *fileStamp ? Disposition::updated : Disposition::skippedOlder;
}

DataArchive::Plan DataArchive::plan(const Archive& archive, const ExistingStamps& existingEvents,
                                    const ExistingStamps& existingReminders)
{
    Plan plan;
    plan.events.reserve(archive.events.size());
    for (const EventRecord& record : archive.events)
        plan.events.emplace_back(record.id, DataArchive::disposition(record.id, record.updatedAt, existingEvents));
    plan.reminders.reserve(archive.reminders.size());
    for (const ReminderRecord& record : archive.reminders)
        plan.reminders.emplace_back(record.id, DataArchive::disposition(record.id, record.updatedAt, existingReminders));
    return plan;
}

} // namespace VeltraneUI
