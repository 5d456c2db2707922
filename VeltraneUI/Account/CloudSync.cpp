/*
 * Keeps events and reminders in step with a server field by field, each field travelling as a cell
 * of value and stamp. The shadow is the shared state: the server's cells as last seen, the feed
 * cursor, and the pushes still awaiting an answer. changes() compares the app's records with the
 * shadow and yields pushes; absorb() takes the server's items into the shadow and yields what the
 * app must store; forgetAnsweredCells() then drops sent cells those items answered. settle() works
 * out from a journal, the earlier shadow and the app's records which shadow to go on with after a
 * round that may have stopped half-way. The JSON functions at the end write and read these
 * structures, and their readers refuse malformed input as a whole.
 */
#include "Account/CloudSync.h"

#include "DataTransfer/DataArchive.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace VeltraneUI {

namespace {

using Json = nlohmann::json;

// Names fieldsOf() adds as null when the record's JSON lacks them. changes() walks only the fields
// a record has, so without the null a field the user cleared would never be pushed.
constexpr std::string_view eventOptionalFields[] = {"alarmOffsetMinutes", "location", "url", "tagsRaw", "colorToken",
                                                    "notes", "category", "excludedDates", "repeatUntil"};
constexpr std::string_view reminderOptionalFields[] = {"lunarMonth", "lunarDay", "gregorianAnchor"};

// Compares text by canonical equivalence: "é" as one code point equals "e" followed by a combining
// accent. Letter case still counts. Without this, text that comes back in another normal form
// would look like an edit.
bool sameText(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    // Only unequal bytes pay for the conversion and normalization.
    const QString left = QString::fromStdString(a).normalized(QString::NormalizationForm_C);
    const QString right = QString::fromStdString(b).normalized(QString::NormalizationForm_C);
    return left == right;
}

// One past a stamp, held at the largest stamp.
std::int64_t after(std::int64_t stamp) noexcept
{
    // Adding one to the largest value would be signed overflow, which is undefined.
    return stamp == std::numeric_limits<std::int64_t>::max() ? stamp : stamp + 1;
}

// Turns a record's JSON into comparable fields. The id and updatedAt are left out because they
// travel as the key and as the stamps; kept here, a new updatedAt alone would count as a changed
// field.
template <std::size_t N>
CloudSync::Fields fieldsOf(const Json& record, const std::string_view (&optionalNames)[N])
{
    CloudSync::Fields result;
    if (!record.is_object())
        return result;
    for (const auto& [name, value] : record.items()) {
        if (name == "id" || name == "updatedAt")
            continue;
        auto read = CloudSync::readValue(value);
        // One value that cannot be held as a cell, such as an array, empties the whole result. In
        // changes() such a record still counts as present, so it is not taken for deleted, and
        // none of its fields are pushed.
        if (!read)
            return {};
        result.emplace(name, std::move(*read));
    }
    // try_emplace leaves a value read above untouched; only missing names become null.
    for (std::string_view name : optionalNames)
        result.try_emplace(std::string(name), CloudSync::Value::null());
    return result;
}

// The way back from fields to the archive's JSON, shared by event() and reminder(). Null fields
// are left out rather than written as null, mirroring what fieldsOf() fills in, and the deleted
// mark is no part of a record. None when the id is no UUID.
std::optional<Json> recordObject(std::string_view id, const CloudSync::Fields& fields)
{
    const auto uuid = DataArchive::readUUID(id);
    if (!uuid)
        return std::nullopt;
    Json object = Json::object();
    for (const auto& [name, value] : fields)
        if (!value.isNull() && name != CloudSync::deletedField)
            object[name] = CloudSync::toJson(value);
    // Set after the fields, so a cell that happens to be named "id" cannot replace the record's
    // own id.
    object["id"] = DataArchive::uuidText(*uuid);
    return object;
}

// A missing deleted cell, or one whose value is not a boolean, counts as live.
bool markedDeleted(const CloudSync::Cells& cells)
{
    const auto found = cells.find(std::string(CloudSync::deletedField));
    if (found == cells.end())
        return false;
    const bool* flag = found->second.v.flag();
    return flag && *flag;
}

// Zero stands for no deleted cell, so the first mark pushed gets at least stamp 1.
std::int64_t deletedStamp(const CloudSync::Cells& cells)
{
    const auto found = cells.find(std::string(CloudSync::deletedField));
    return found == cells.end() ? 0 : found->second.t;
}

// The pointer is into the map and lasts only while that entry does; null when there is no such
// cell.
const CloudSync::Cell* cellOf(const CloudSync::Cells& cells, std::string_view name)
{
    const auto found = cells.find(std::string(name));
    return found == cells.end() ? nullptr : &found->second;
}

const CloudSync::Cells& sentCellsOf(const CloudSync::Shadow& shadow, const CloudSync::Key& key)
{
    // A static empty map lets the function return a reference even when nothing was sent for the
    // key.
    static const CloudSync::Cells none;
    const auto found = shadow.sentCells.find(key);
    return found == shadow.sentCells.end() ? none : found->second;
}

// Whether a cell sent without an answer holds another value than `value`: the server may hold it.
bool sentOther(const CloudSync::Cell* sent, const CloudSync::Value& value)
{
    // No sent cell means no doubt about the server, hence false.
    return sent && !(sent->v == value);
}

// The stamp of a cell pushed with `value`: one past the shadow's stamp of the field, and one past a
// sent cell of another value.
std::int64_t pushStamp(std::int64_t changedMs, std::int64_t baseStamp, const CloudSync::Cell* sent,
                       const CloudSync::Value& value)
{
    // The stamp must pass what the server may already hold, even if this computer's clock runs
    // behind. Changed at 1000 over a base stamp of 1500 gives 1501; with another value sent at
    // 1600 and unanswered, it gives 1601.
    const std::int64_t stamp = std::max(changedMs, after(baseStamp));
    return sentOther(sent, value) ? std::max(stamp, after(sent->t)) : stamp;
}

} // namespace

// Orders by kind, then by id without regard to ASCII case, then shorter first. "3f25" and "3F25"
// are therefore one key in each map and set here, though their spellings differ, which is why the
// ordering is weak.
std::weak_ordering CloudSync::operator<=>(const Key& a, const Key& b) noexcept
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? std::weak_ordering::less : std::weak_ordering::greater;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::size_t common = std::min(a.id.size(), b.id.size());
    for (std::size_t index = 0; index < common; ++index) {
        const char left = lower(a.id[index]);
        const char right = lower(b.id[index]);
        // Compared as unsigned so that bytes above 0x7F sort the same way whether or not char is
        // signed.
        if (left != right)
            return static_cast<unsigned char>(left) < static_cast<unsigned char>(right) ? std::weak_ordering::less
                                                                                         : std::weak_ordering::greater;
    }
    return a.id.size() <=> b.id.size();
}

// Rounds to the nearest millisecond: 2.0006 s becomes 2001. Values out of range, infinities
// included, are held at the nearest limit and NaN becomes 0, since casting any of them to an
// integer would be undefined.
std::int64_t CloudSync::ms(double unixSeconds) noexcept
{
    if (std::isnan(unixSeconds))
        return 0;
    const double milliseconds = std::round(unixSeconds * 1000.0);
    // 2^63 is the first double past the range.
    if (milliseconds >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (milliseconds <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(milliseconds);
}

// Values of different types are never equal, so integer 0 is neither false nor null. Text goes
// through sameText(); because both sides have the same alternative, b.text() is not null there.
bool CloudSync::operator==(const Value& a, const Value& b)
{
    if (a.m_payload.index() != b.m_payload.index())
        return false;
    if (const std::string* left = a.text())
        return sameText(*left, *b.text());
    return a.m_payload == b.m_payload;
}

std::string_view CloudSync::rawValue(Kind kind) noexcept
{
    return kind == Kind::event ? "event" : "reminder";
}

// The match is exact, case included. An unknown kind gives none, which makes the readers below
// refuse the record that carries it.
std::optional<CloudSync::Kind> CloudSync::kindFromRawValue(std::string_view text) noexcept
{
    if (text == "event")
        return Kind::event;
    if (text == "reminder")
        return Kind::reminder;
    return std::nullopt;
}

// A deletion carries the true mark and nothing else. A revival also carries the mark, but as
// false, so the size alone does not tell them apart.
bool CloudSync::Push::isDeletion() const
{
    return fields.size() == 1 && markedDeleted(fields);
}

bool CloudSync::Shadow::isDeleted(const Key& key) const
{
    const auto found = records.find(key);
    return found != records.end() && markedDeleted(found->second);
}

std::size_t CloudSync::Shadow::liveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& entry) { return !markedDeleted(entry.second); }));
}

CloudSync::Fields CloudSync::fields(const EventItem& item)
{
    return fieldsOf(DataArchive::toJson(DataArchive::EventRecord(item)), eventOptionalFields);
}

CloudSync::Fields CloudSync::fields(const ReminderRule& rule)
{
    return fieldsOf(DataArchive::toJson(DataArchive::ReminderRecord(rule)), reminderOptionalFields);
}

// None when the id is no UUID, the archive cannot read the fields, or the record read is not
// valid. reminder() works the same way.
std::optional<EventItem> CloudSync::event(std::string_view id, const Fields& fields)
{
    const auto object = recordObject(id, fields);
    if (!object)
        return std::nullopt;
    const auto record = DataArchive::eventRecord(*object);
    if (!record || !record->isValid())
        return std::nullopt;
    return DataArchive::item(*record);
}

std::optional<ReminderRule> CloudSync::reminder(std::string_view id, const Fields& fields)
{
    const auto object = recordObject(id, fields);
    if (!object)
        return std::nullopt;
    const auto record = DataArchive::reminderRecord(*object);
    if (!record || !record->isValid())
        return std::nullopt;
    return DataArchive::rule(*record);
}

// Drops the stamps and the deleted mark, leaving the shape fields() produces, so that a shadow
// entry and an app record can be compared directly.
CloudSync::Fields CloudSync::values(const Cells& cells)
{
    Fields result;
    for (const auto& [name, cell] : cells)
        if (name != deletedField)
            result.emplace(name, cell.v);
    return result;
}

// A trial conversion whose result is thrown away; changes() uses it to tell records the app could
// hold from those it could not.
bool CloudSync::converts(const Key& key, const Cells& cells)
{
    const Fields fields = values(cells);
    return key.kind == Kind::event ? event(key.id, fields).has_value() : reminder(key.id, fields).has_value();
}

std::int64_t CloudSync::latestStamp(const Cells& cells)
{
    if (cells.empty())
        return 0;
    // Starting from the smallest value rather than 0 keeps negative stamps right: -9 and -5 give
    // -5. Only an empty map gives 0.
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    for (const auto& [name, cell] : cells)
        latest = std::max(latest, cell.t);
    return latest;
}

// Works in three passes: records the app holds, records only the shadow holds, and keys sent but
// never recorded. The last two become deletions unless their kind is in untrustedKinds, where a
// missing record proves nothing. The shadow is only read, so calling this again with the same
// input gives the same pushes.
std::vector<CloudSync::Push> CloudSync::changes(const std::vector<Local>& local, const Shadow& shadow,
                                                std::int64_t nowMs, const std::set<Kind>& untrustedKinds)
{
    static const Cells noCells;
    std::set<Key> seen;
    std::vector<Push> result;
    for (const Local& record : local) {
        // The first record of a key wins; later ones, including those whose id differs only in
        // case, are ignored.
        if (!seen.insert(record.key).second)
            continue;
        const auto known = shadow.records.find(record.key);
        const Cells& base = known == shadow.records.end() ? noCells : known->second;
        const Cells& sent = sentCellsOf(shadow, record.key);
        // Once the shadow knows the record, its spelling of the id is the one pushed, not the
        // app's.
        Push push{record.key.kind, known == shadow.records.end() ? record.key.id : known->first.id, {}};
        for (const auto& [name, value] : record.fields) {
            const auto cell = base.find(name);
            const Cell* sentCell = cellOf(sent, name);
            // Matching the shadow is not enough while another value awaits its answer. Shadow "A"
            // at 10, "B" sent at 20, user back to "A": skipping would let the server keep "B", so
            // "A" goes out with stamp 21 or later.
            if (cell != base.end() && cell->second.v == value && !sentOther(sentCell, value))
                continue;
            const std::int64_t baseStamp = cell == base.end() ? 0 : cell->second.t;
            push.fields[name] = Cell{value, pushStamp(record.updatedAtMs, baseStamp, sentCell, value)};
        }
        const Cell* sentDeleted = cellOf(sent, deletedField);
        // The app holds the record, yet the server has it as deleted or may have received a
        // deletion, so the mark is explicitly set back to false. This goes out even if no other
        // field changed.
        if (shadow.isDeleted(record.key) || sentOther(sentDeleted, Value::boolean(false)))
            push.fields[std::string(deletedField)] =
                Cell{Value::boolean(false), pushStamp(record.updatedAtMs, deletedStamp(base), sentDeleted, Value::boolean(false))};
        if (!push.fields.empty())
            result.push_back(std::move(push));
    }
    for (const auto& [key, cells] : shadow.records) {
        // A revival sent without an answer may stand on the server.
        const Cell* sentDeleted = cellOf(sentCellsOf(shadow, key), deletedField);
        const bool revivalSent = sentOther(sentDeleted, Value::boolean(true));
        // Skips records the app still holds, deletions the server already has, and kinds whose
        // local list cannot be relied on. A deleted record is sent again only when a revival may
        // have undone its deletion.
        if (seen.contains(key) || (markedDeleted(cells) && !revivalSent) || untrustedKinds.contains(key.kind))
            continue;
        // The app could not have stored it, so its absence is no deletion by the user.
        if (!converts(key, cells))
            continue;
        // Only the mark is pushed. No local record is left to tell when it was deleted, so the
        // present time serves as the change time.
        result.push_back(Push{key.kind, key.id,
                              {{std::string(deletedField),
                                Cell{Value::boolean(true), pushStamp(nowMs, deletedStamp(cells), sentDeleted, Value::boolean(true))}}}});
    }
    // Sent but never recorded: the server may hold it, so it is deleted there too.
    for (const Key& key : shadow.sent) {
        if (seen.contains(key) || shadow.records.contains(key) || untrustedKinds.contains(key.kind))
            continue;
        // The shadow has no cells for this key, so the floor is 1, the same as one past a missing
        // stamp.
        result.push_back(Push{key.kind, key.id, {{std::string(deletedField), Cell{Value::boolean(true), std::max<std::int64_t>(nowMs, 1)}}}});
    }
    // Sorting by kind name and id makes the order independent of the order of the local records.
    std::stable_sort(result.begin(), result.end(), [](const Push& a, const Push& b) {
        if (a.kind != b.kind)
            return rawValue(a.kind) < rawValue(b.kind);
        return a.id < b.id;
    });
    return result;
}

// The server's cells replace the shadow's entry whole, without merging. An Apply is produced only
// where the app's record differs, so an echo of the app's own push causes no write. The unanswered
// pushes in the shadow are left alone; forgetAnsweredCells() can judge its cells only once the
// answers are here.
std::vector<CloudSync::Apply> CloudSync::absorb(const std::vector<Remote>& items, Shadow& shadow,
                                                const std::map<Key, Fields>& local, CursorMove cursor)
{
    std::vector<Apply> result;
    for (const Remote& item : items) {
        Key key{item.kind, item.id};
        // The server's spelling of the id replaces any other.
        shadow.records.erase(key);
        // emplace() alone would keep the old spelling and the old cells, because keys differing
        // only in case are equal to the map. Hence the erase before it.
        shadow.records.emplace(key, item.fields);
        // Taking the larger value keeps the cursor from moving back when items are not in seq
        // order.
        if (cursor == CursorMove::advance)
            shadow.cursor = std::max(shadow.cursor, item.seq);
        const auto held = local.find(key);
        // The shadow has already recorded the deletion; the app needs to act only if it still
        // holds the record.
        if (item.deleted) {
            if (held != local.end())
                result.push_back(Apply::remove(std::move(key)));
            continue;
        }
        Fields fields = values(item.fields);
        if (held != local.end() && held->second == fields)
            continue;
        result.push_back(Apply::upsert(std::move(key), std::move(fields), latestStamp(item.fields)));
    }
    return result;
}

// Drops each sent cell that the shadow's own cell settles. For "B" sent at 20, a cell at 21 with
// any value or "B" at 20 is an answer; "C" at 20, anything at 15, or no cell is not, and the sent
// cell stays so that changes() keeps stamping past it.
void CloudSync::forgetAnsweredCells(Shadow& shadow)
{
    for (auto entry = shadow.sentCells.begin(); entry != shadow.sentCells.end();) {
        // A record the shadow no longer knows (the cloud copy was wiped) needs none.
        const auto known = shadow.records.find(entry->first);
        if (known == shadow.records.end()) {
            entry = shadow.sentCells.erase(entry);
            continue;
        }
        std::erase_if(entry->second, [&known](const auto& sent) {
            const Cell* answer = cellOf(known->second, sent.first);
            return answer && (answer->t > sent.second.t || (answer->t == sent.second.t && answer->v == sent.second.v));
        });
        // Both branches yield the next iterator, as erasing invalidates the current one; the loop
        // header therefore has no step.
        entry = entry->second.empty() ? shadow.sentCells.erase(entry) : std::next(entry);
    }
}

// The journal's shadow is the state the round was heading for, `earlier` the one before it, and
// `local` what the app holds now. A first pass over the applied entries gathers signs, per kind,
// of whether the file was written; a second keeps, mixes or rolls back each entry. Records not
// listed in `applying` stay as the journal has them, and changes() can then run on the result.
CloudSync::Shadow CloudSync::settle(const Journal& journal, const Shadow& earlier, const std::map<Key, Fields>& local)
{
    const auto live = [](const std::map<Key, Cells>& records, const Key& key) -> const Cells* {
        const auto found = records.find(key);
        return found == records.end() || markedDeleted(found->second) ? nullptr : &found->second;
    };
    // A record file is written whole. The round's write of a kind's file landed when its records
    // hold values the round changed and none holds the values of before instead; then the one
    // record of it found missing was deleted since. With more missing the app may have stopped
    // part-way, and they are pulled again.
    struct Signs {
        bool written = false;
        bool unwritten = false;
        int missing = 0;
    };
    std::map<Kind, Signs> signs;
    for (const Journal::Entry& entry : journal.applying) {
        Signs& kind = signs[entry.key.kind];
        const Cells* recorded = live(journal.shadow.records, entry.key);
        const auto held = local.find(entry.key);
        if (!recorded) {
            // The round meant to delete this record; finding it still held shows the file was not
            // written.
            kind.unwritten = kind.unwritten || held != local.end();
            continue;
        }
        if (held == local.end()) {
            ++kind.missing;
            continue;
        }
        // A record deleted before has no values to compare with, so each of its recorded fields
        // counts as changed.
        const Cells* before = live(earlier.records, entry.key);
        bool changed = false;
        bool shown = false;
        for (const auto& [name, cell] : *recorded) {
            if (name == deletedField)
                continue;
            // The empty iterator is never compared or read, because both uses test `before` first.
            const auto was = before ? before->find(name) : Cells::const_iterator{};
            if (before && was != before->end() && was->second.v == cell.v)
                continue;
            changed = true;
            const auto value = held->second.find(name);
            // One changed field with the round's value is enough, since the user may have edited
            // the others after the write.
            shown = shown || (value != held->second.end() && value->second == cell.v);
        }
        kind.written = kind.written || shown;
        // A record the round left with the same values tells nothing either way, so it sets
        // neither sign.
        kind.unwritten = kind.unwritten || (changed && !shown);
    }
    const auto landed = [&signs](Kind kind) {
        const Signs& found = signs[kind];
        // With three events applied, two holding new values and one missing, the file landed and
        // the missing one was deleted by the user. With two missing, neither is taken as deleted
        // on this evidence.
        return found.written && !found.unwritten && found.missing == 1;
    };
    Shadow settled = journal.shadow;
    for (const Journal::Entry& entry : journal.applying) {
        const auto recorded = settled.records.find(entry.key);
        const bool recordedLive = recorded != settled.records.end() && !markedDeleted(recorded->second);
        const auto held = local.find(entry.key);
        const auto known = earlier.records.find(entry.key);
        // Deleted by the round and gone from the app: the journal's entry already says so.
        if (!recordedLive && held == local.end())
            continue;
        if (recordedLive && held == local.end()) {
            // Gone from a file the round wrote: the user deleted it, and the deletion goes out. A
            // record the app held before is the user's to delete whatever the round did.
            if (landed(entry.key.kind) && (known == earlier.records.end() || markedDeleted(known->second)))
                continue;
        } else if (recordedLive) {
            // Field by field: a field held as the round wrote it takes the round's cell; any other
            // keeps its cell of before, so that only what the user changed goes out, stamped when
            // the user changed it, and the server keeps whichever edit is newer.
            const Fields& fields = held->second;
            if (fields == values(recorded->second))
                continue;
            // Say title and location were "A" and "X" at 10, the round brought "B" and "Y" at 20,
            // and the app holds "B" and "Z". The result is title "B" at 20 and location "X" at 10,
            // so the next changes() pushes only "Z".
            Cells cells;
            // The deleted mark is no field of the app's record, so it is taken from the round as
            // it stands.
            const auto deleted = recorded->second.find(std::string(deletedField));
            if (deleted != recorded->second.end())
                cells.insert(*deleted);
            for (const auto& [name, cell] : recorded->second) {
                if (name == deletedField)
                    continue;
                const auto value = fields.find(name);
                if (value != fields.end() && value->second == cell.v) {
                    cells.emplace(name, cell);
                    continue;
                }
                // With no earlier cell the field is left out, and changes() treats the app's value
                // as new.
                if (known == earlier.records.end())
                    continue;
                if (const auto before = known->second.find(name); before != known->second.end())
                    cells.emplace(name, before->second);
            }
            // Copied first, because erasing the entry destroys the key it refers to.
            const Key key = recorded->first;
            settled.records.erase(recorded);
            settled.records.emplace(key, std::move(cells));
            // Moves the cursor to just before this item so it is pulled again: with the cursor at
            // 50 and seq 42 it becomes 41. The minimum lets the earliest such item decide, and 0
            // is the floor. An entry without a seq leaves the cursor alone.
            if (entry.seq)
                settled.cursor = std::min(settled.cursor, std::max<std::int64_t>(0, *entry.seq - 1));
            continue;
        }
        // The round's write did not land: the record keeps its entry of before and is pulled again.
        if (recorded != settled.records.end())
            settled.records.erase(recorded);
        // A record unknown before ends up with no entry at all. One that was known gets its old
        // cells back, so if the app lacks it, changes() still sends the user's deletion.
        if (known != earlier.records.end())
            settled.records.emplace(known->first, known->second);
        if (entry.seq)
            settled.cursor = std::min(settled.cursor, std::max<std::int64_t>(0, *entry.seq - 1));
    }
    // `sent` is for keys without a record; those that have one now are covered by the shadow's own
    // entry.
    std::erase_if(settled.sent, [&settled](const Key& key) { return settled.records.contains(key); });
    return settled;
}

nlohmann::json CloudSync::toJson(const Value& value)
{
    if (const std::string* text = value.text())
        return *text;
    if (const std::int64_t* number = value.integer())
        return *number;
    if (const bool* flag = value.flag())
        return *flag;
    return nullptr;
}

// Accepts null, booleans, text and numbers that fit a signed 64-bit integer; arrays, objects and
// larger numbers give none. Fractions are cut toward zero, so 2.9 reads as 2 and -2.9 as -2.
std::optional<CloudSync::Value> CloudSync::readValue(const nlohmann::json& json)
{
    switch (json.type()) {
    case Json::value_t::null: return Value::null();
    case Json::value_t::boolean: return Value::boolean(json.get<bool>());
    case Json::value_t::number_integer: return Value::integer(json.get<std::int64_t>());
    // The parser stores non-negative integers as unsigned, so ordinary numbers such as 5 come
    // through here and need the upper check before the cast.
    case Json::value_t::number_unsigned: {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return Value::integer(static_cast<std::int64_t>(number));
    }
    case Json::value_t::number_float: {
        const double number = std::trunc(json.get<double>());
        // 2^63 is the first double past the range; NaN fails both comparisons.
        if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
            return std::nullopt;
        return Value::integer(static_cast<std::int64_t>(number));
    }
    case Json::value_t::string: return Value::string(json.get<std::string>());
    default: return std::nullopt;
    }
}

namespace {

// Stricter than readValue(): 3.0 is refused because cursors, stamps and sequence numbers must be
// written as integers. is_number_integer() is also true for unsigned numbers, hence the range
// check that follows.
std::optional<std::int64_t> readInteger(const Json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return found->get<std::int64_t>();
}

std::optional<std::string> readText(const Json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<CloudSync::Kind> readKind(const Json& object)
{
    const auto text = readText(object, "kind");
    return text ? CloudSync::kindFromRawValue(*text) : std::nullopt;
}

// A record's key as the shadow and the journal write it: its kind and id, in an object that may
// hold more.
Json keyJson(const CloudSync::Key& key)
{
    return Json{{"kind", CloudSync::rawValue(key.kind)}, {"id", key.id}};
}

// Cell maps by key as the shadow writes them: one flat array alternating a key and its cells.
Json recordsJson(const std::map<CloudSync::Key, CloudSync::Cells>& records)
{
    Json result = Json::array();
    for (const auto& [key, cells] : records) {
        result.push_back(keyJson(key));
        result.push_back(CloudSync::toJson(cells));
    }
    return result;
}

// The id is taken as any text; whether it is a UUID is tested only when a record is built from it.
std::optional<CloudSync::Key> readKey(const Json& object)
{
    if (!object.is_object())
        return std::nullopt;
    const auto kind = readKind(object);
    auto id = readText(object, "id");
    if (!kind || !id)
        return std::nullopt;
    return CloudSync::Key{*kind, std::move(*id)};
}

// The cell maps of recordsJson() into `records`; false for a broken key or cell map. `array` is an
// array of even size.
bool readRecords(const Json& array, std::map<CloudSync::Key, CloudSync::Cells>& records)
{
    // The even size the caller has checked is what keeps index + 1 inside the array.
    for (std::size_t index = 0; index < array.size(); index += 2) {
        auto key = readKey(array[index]);
        auto cells = CloudSync::readCells(array[index + 1]);
        if (!key || !cells)
            return false;
        // For a repeated key the later cells win. After a false return `records` may hold the
        // pairs read so far, so the caller must discard it.
        records[std::move(*key)] = std::move(*cells);
    }
    return true;
}

} // namespace

nlohmann::json CloudSync::toJson(const Cells& cells)
{
    Json object = Json::object();
    for (const auto& [name, cell] : cells)
        object[name] = Json{{"v", toJson(cell.v)}, {"t", cell.t}};
    return object;
}

// All or nothing: one broken cell refuses the map, since a partial one would look like fields the
// server does not have. "v" must be present even when it is null.
std::optional<CloudSync::Cells> CloudSync::readCells(const nlohmann::json& json)
{
    if (!json.is_object())
        return std::nullopt;
    Cells cells;
    for (const auto& [name, cellJson] : json.items()) {
        if (!cellJson.is_object() || !cellJson.contains("v"))
            return std::nullopt;
        auto value = readValue(cellJson["v"]);
        const auto stamp = readInteger(cellJson, "t");
        if (!value || !stamp)
            return std::nullopt;
        cells.emplace(name, Cell{std::move(*value), *stamp});
    }
    return cells;
}

nlohmann::json CloudSync::toJson(const Push& push)
{
    return Json{{"kind", rawValue(push.kind)}, {"id", push.id}, {"fields", toJson(push.fields)}};
}

std::optional<CloudSync::Push> CloudSync::readPush(const nlohmann::json& json)
{
    // The member is tested first because operator[] on a const object is undefined for a missing
    // key.
    if (!json.is_object() || !json.contains("fields"))
        return std::nullopt;
    const auto kind = readKind(json);
    auto id = readText(json, "id");
    auto cells = readCells(json["fields"]);
    if (!kind || !id || !cells)
        return std::nullopt;
    return Push{*kind, std::move(*id), std::move(*cells)};
}

nlohmann::json CloudSync::toJson(const Remote& remote)
{
    return Json{{"kind", rawValue(remote.kind)},
                {"id", remote.id},
                {"seq", remote.seq},
                {"deleted", remote.deleted},
                {"fields", toJson(remote.fields)}};
}

std::optional<CloudSync::Remote> CloudSync::readRemote(const nlohmann::json& json)
{
    // `deleted` is required and must be a real boolean, as absorb() decides by it whether to
    // remove or store the record.
    if (!json.is_object() || !json.contains("fields") || !json.contains("deleted") || !json["deleted"].is_boolean())
        return std::nullopt;
    const auto kind = readKind(json);
    auto id = readText(json, "id");
    const auto seq = readInteger(json, "seq");
    auto cells = readCells(json["fields"]);
    if (!kind || !id || !seq || !cells)
        return std::nullopt;
    return Remote{*kind, std::move(*id), *seq, json["deleted"].get<bool>(), std::move(*cells)};
}

nlohmann::json CloudSync::toJson(const Shadow& shadow)
{
    Json result{{"cursor", shadow.cursor}, {"records", recordsJson(shadow.records)}, {"accountEmail", shadow.accountEmail}};
    if (!shadow.sent.empty()) {
        Json sent = Json::array();
        for (const Key& key : shadow.sent)
            sent.push_back(keyJson(key));
        result["sent"] = std::move(sent);
    }
    if (!shadow.sentCells.empty())
        result["sentCells"] = recordsJson(shadow.sentCells);
    return result;
}

// None for a malformed shadow, with one exception: an integer cursor outside 0 to feedLimit is
// read as 0 and the records are kept.
std::optional<CloudSync::Shadow> CloudSync::readShadow(const nlohmann::json& json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto cursor = readInteger(json, "cursor");
    auto email = readText(json, "accountEmail");
    const auto records = json.find("records");
    if (!cursor || !email || records == json.end() || !records->is_array() || records->size() % 2 != 0)
        return std::nullopt;
    // A cursor outside the feed (an earlier client stored what a server sent) would hide every later
    // change; pulling everything again is safe.
    Shadow shadow{*cursor >= 0 && *cursor <= feedLimit ? *cursor : 0, {}, std::move(*email), {}};
    if (!readRecords(*records, shadow.records))
        return std::nullopt;
    // Written only while pushes await their replies; older files lack it.
    if (const auto sent = json.find("sent"); sent != json.end()) {
        // A member that is present but malformed refuses the shadow; ignoring it would lose track
        // of what the server may hold.
        if (!sent->is_array())
            return std::nullopt;
        for (const Json& item : *sent) {
            auto key = readKey(item);
            if (!key)
                return std::nullopt;
            shadow.sent.insert(std::move(*key));
        }
    }
    // Written only while pushed cells await their answers; older files lack it.
    if (const auto sentCells = json.find("sentCells"); sentCells != json.end())
        if (!sentCells->is_array() || sentCells->size() % 2 != 0 || !readRecords(*sentCells, shadow.sentCells))
            return std::nullopt;
    return shadow;
}

nlohmann::json CloudSync::toJson(const Journal& journal)
{
    Json applying = Json::array();
    for (const Journal::Entry& entry : journal.applying) {
        Json item = keyJson(entry.key);
        // An entry without a seq is written without the member, so that reading it back gives none
        // rather than 0.
        if (entry.seq)
            item["seq"] = *entry.seq;
        applying.push_back(std::move(item));
    }
    Json result{{"shadow", toJson(journal.shadow)}, {"applying", std::move(applying)}};
    if (journal.doubtful)
        result["doubtful"] = true;
    return result;
}

// Refuses the journal if any part is broken, including its shadow, because settle() needs the two
// to match. A missing `doubtful` means false, as toJson() writes it only when true.
std::optional<CloudSync::Journal> CloudSync::readJournal(const nlohmann::json& json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto shadow = json.find("shadow");
    const auto applying = json.find("applying");
    if (shadow == json.end() || applying == json.end() || !applying->is_array())
        return std::nullopt;
    auto read = readShadow(*shadow);
    if (!read)
        return std::nullopt;
    Journal journal{std::move(*read), {}, false};
    if (const auto doubtful = json.find("doubtful"); doubtful != json.end()) {
        if (!doubtful->is_boolean())
            return std::nullopt;
        journal.doubtful = doubtful->get<bool>();
    }
    for (const Json& item : *applying) {
        auto key = readKey(item);
        if (!key)
            return std::nullopt;
        std::optional<std::int64_t> seq;
        if (item.contains("seq")) {
            seq = readInteger(item, "seq");
            // Unlike the shadow's cursor, a seq out of range is not replaced: settle() moves the
            // cursor back by it, and a wrong one would pull from the wrong place.
            if (!seq || *seq < 0 || *seq > feedLimit)
                return std::nullopt;
        }
        journal.applying.push_back({std::move(*key), seq});
    }
    return journal;
}

} // namespace VeltraneUI
