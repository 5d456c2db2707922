#pragma once

#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <nlohmann/json_fwd.hpp>

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The field-level cloud sync of events and reminders: every record is a map of named fields, each
// field on the wire and in the shadow a cell of value and stamp. The client stamps what changed
// since the shadow; the server settles conflicts. Pure values and functions; no state, any thread.
namespace VeltraneUI::CloudSync {

enum class Kind { event, reminder };

[[nodiscard]] std::string_view rawValue(Kind kind) noexcept;
[[nodiscard]] std::optional<Kind> kindFromRawValue(std::string_view text) noexcept;

// A field's value: text, 64-bit integer, boolean or null, in that order. Texts compare by their
// NFC forms, so composed and decomposed spellings are one value.
class Value {
public:
    Value() = default;   // null
    static Value string(std::string text) { return Value(Payload(std::in_place_index<0>, std::move(text))); }
    static Value integer(std::int64_t number) { return Value(Payload(std::in_place_index<1>, number)); }
    static Value boolean(bool flag) { return Value(Payload(std::in_place_index<2>, flag)); }
    static Value null() { return {}; }

    [[nodiscard]] bool isNull() const noexcept { return m_payload.index() == 3; }
    [[nodiscard]] const std::string* text() const noexcept { return std::get_if<0>(&m_payload); }
    [[nodiscard]] const std::int64_t* integer() const noexcept { return std::get_if<1>(&m_payload); }
    [[nodiscard]] const bool* flag() const noexcept { return std::get_if<2>(&m_payload); }

    friend bool operator==(const Value& a, const Value& b);

private:
    using Payload = std::variant<std::string, std::int64_t, bool, std::monostate>;
    explicit Value(Payload payload) : m_payload(std::move(payload)) {}
    Payload m_payload{std::in_place_index<3>};
};

bool operator==(const Value& a, const Value& b);

struct Cell {
    Value v;
    std::int64_t t = 0;   // stamp; this client's are milliseconds since 1970 UTC

    friend bool operator==(const Cell&, const Cell&) = default;
};

// The identity of a synced record: the app uses the upper-case text of the item's UUID, other
// clients may write it in lower case, so ids compare without regard to ASCII case.
struct Key {
    Kind kind = Kind::event;
    std::string id;

    friend bool operator==(const Key& a, const Key& b) noexcept { return (a <=> b) == 0; }
    friend std::weak_ordering operator<=>(const Key& a, const Key& b) noexcept;
};

std::weak_ordering operator<=>(const Key& a, const Key& b) noexcept;

using Fields = std::map<std::string, Value>;
using Cells = std::map<std::string, Cell>;

// The reserved field that marks a record deleted (true) or brought back (false).
inline constexpr std::string_view deletedField = "_deleted";

// One record as the app holds it now.
struct Local {
    Key key;
    Fields fields;
    std::int64_t updatedAtMs = 0;   // the app's last change of the record

    friend bool operator==(const Local&, const Local&) = default;
};

// One record sent: only the changed cells.
struct Push {
    Kind kind = Kind::event;
    std::string id;
    Cells fields;

    [[nodiscard]] bool isDeletion() const;
    friend bool operator==(const Push&, const Push&) = default;
};

// One record received: the server's whole cell map at its place in the change feed.
struct Remote {
    Kind kind = Kind::event;
    std::string id;
    std::int64_t seq = 0;
    bool deleted = false;
    Cells fields;

    friend bool operator==(const Remote&, const Remote&) = default;
};

// The client's memory of the server state.
struct Shadow {
    std::int64_t cursor = 0;   // highest change-feed position pulled
    std::map<Key, Cells> records;
    std::string accountEmail;
    // Records pushed whose reply has not been recorded: they may be on the server, so their absence
    // from the app is a deletion to push like that of any known record.
    std::set<Key> sent;
    // Cells of known records pushed whose answer has not been recorded, as sent: the server may hold
    // them, so a field set back to the value `records` holds differs from the server's and is pushed.
    std::map<Key, Cells> sentCells{};

    [[nodiscard]] bool isDeleted(const Key& key) const;
    // Records not marked deleted.
    [[nodiscard]] std::size_t liveCount() const;

    friend bool operator==(const Shadow&, const Shadow&) = default;
};

// A round recorded before the app writes what it brought, so that a round cut short between the
// record files and the shadow (a kill, a full disk, a failed write) is settled against what the app
// holds instead of being taken for the user's own edits.
struct Journal {
    struct Entry {
        Key key;
        std::optional<std::int64_t> seq;   // the lowest feed position pulled for it; none: a push reply's
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    Shadow shadow;                // the shadow the round stores once the app holds all it brought
    std::vector<Entry> applying;  // the records the app is to write
    // The round began from a journal that could not be read: what the records hold beyond the shadow
    // before it may be what that round wrote, so it goes out with the stamps of the shadow's cells,
    // never newer than the server's.
    bool doubtful = false;

    friend bool operator==(const Journal&, const Journal&) = default;
};

// One change for the app's stores, relative to the local list and the changes before it.
struct Apply {
    enum class Op { upsert, remove };
    Op op = Op::upsert;
    Key key;
    Fields fields;   // upsert only: the whole map, without "_deleted"
    // Upsert only: the server's latest stamp among the record's cells, the record's stamp once written,
    // so that sending the record back can never beat a newer edit on the server.
    std::int64_t stampMs = 0;

    static Apply upsert(Key key, Fields fields, std::int64_t stampMs = 0)
    {
        return {Op::upsert, std::move(key), std::move(fields), stampMs};
    }
    static Apply remove(Key key) { return {Op::remove, std::move(key), {}, 0}; }
    friend bool operator==(const Apply&, const Apply&) = default;
};

// Milliseconds of a Unix instant given in seconds, rounded half away from zero, held inside 64 bits
// (not a number gives 0).
[[nodiscard]] std::int64_t ms(double unixSeconds) noexcept;

// The largest change-feed position a reply may carry: JSON's exact integers. A larger one (INT64_MAX,
// say) stored as the cursor would hide every later change.
inline constexpr std::int64_t feedLimit = (std::int64_t{1} << 53) - 1;

// The whole field map of a record (17 fields for an event, 12 for a reminder; cleared optional
// fields as null); empty when the record cannot be written.
[[nodiscard]] Fields fields(const EventItem& item);
[[nodiscard]] Fields fields(const ReminderRule& rule);

// The item a field map makes, a local one with the UUID of `id` (any case); none for an id that is
// not UUID text, a missing or mistyped field, or a record the archive's checks refuse.
[[nodiscard]] std::optional<EventItem> event(std::string_view id, const Fields& fields);
[[nodiscard]] std::optional<ReminderRule> reminder(std::string_view id, const Fields& fields);
// The values of a record's cells, without "_deleted": the field map the app holds of it.
[[nodiscard]] Fields values(const Cells& cells);
// Whether a record's cells (without "_deleted") make an item of its kind.
[[nodiscard]] bool converts(const Key& key, const Cells& cells);
// The latest stamp among a record's cells ("_deleted" too); 0 for none.
[[nodiscard]] std::int64_t latestStamp(const Cells& cells);

// What the local records changed against the shadow, events before reminders, each by id, with the
// id spelt as the server has it; a field that differs from its sent cell is pushed too, stamped past
// it. A shadow record or a sent key missing from `local` is pushed as deleted, except when its kind is in
// `untrustedKinds` (the app could not read that kind's file) or when its cells do not make an item
// (then the app could never have held it, so its absence says nothing).
[[nodiscard]] std::vector<Push> changes(const std::vector<Local>& local, const Shadow& shadow, std::int64_t nowMs,
                                        const std::set<Kind>& untrustedKinds = {});

// Whether an item's position in the change feed may move the shadow's cursor. Only pull pages
// may: a push reply's seq says nothing about other devices' changes below it.
enum class CursorMove { advance, keep };

// Folds server items into the shadow and gives the operations that bring `local` up to them.
[[nodiscard]] std::vector<Apply> absorb(const std::vector<Remote>& items, Shadow& shadow,
                                        const std::map<Key, Fields>& local, CursorMove cursor);

// Forgets the sent cells the shadow holds the server's answer to (a cell of that field stamped later,
// or at the same stamp with the same value) and those of records it no longer knows.
void forgetAnsweredCells(Shadow& shadow);

// The shadow a journal leaves once the app holds `local`: a record held as the round wrote it
// (present with the round's fields, or absent when the round deleted it) takes the round's entry.
// One held with other fields takes, field by field, the round's cell where it holds the round's
// value and its cell of `earlier` elsewhere, so that only what the user changed goes out. One
// absent that the round wrote is the user's deletion when `earlier` knew it live, or when it is the
// one record missing from a file that the others show the round wrote. Anything else (its write failed, the app
// stopped first) keeps its entry of `earlier`. Every record not held as written is pulled again
// from below its feed position.
[[nodiscard]] Shadow settle(const Journal& journal, const Shadow& earlier, const std::map<Key, Fields>& local);

// JSON forms. Readers give none for a missing key, a wrong type, an unknown kind, an array or
// object as a cell value, or an integer outside 64 bits; a fraction is cut toward zero.
[[nodiscard]] nlohmann::json toJson(const Value& value);
[[nodiscard]] std::optional<Value> readValue(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Cells& cells);
[[nodiscard]] std::optional<Cells> readCells(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Push& push);
[[nodiscard]] std::optional<Push> readPush(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Remote& remote);
[[nodiscard]] std::optional<Remote> readRemote(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Shadow& shadow);
[[nodiscard]] std::optional<Shadow> readShadow(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Journal& journal);
[[nodiscard]] std::optional<Journal> readJournal(const nlohmann::json& json);

} // namespace VeltraneUI::CloudSync
