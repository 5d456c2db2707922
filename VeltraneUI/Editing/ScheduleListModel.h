#pragma once

#include "Editing/ReminderListModel.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"

#include <CalendarCore/EnumTraits.h>

#include <QUuid>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

class LunarLookup;

// The schedule list's dated sections: the user's events (repeating ones by their occurrences), the
// events mirrored from the system calendar and the reminders' next days, one section per day in
// ascending order. Rows are addressed by text ids the list hands back: "event:<UUID>@yyyy-mm-dd" or
// "reminder:<UUID>".
namespace ScheduleListModel {

enum class Filter { all, events, reminders };
enum class RowKind { event, reminder, systemEvent };
enum class PlusAction { newEvent, newReminder };

[[nodiscard]] constexpr std::string_view rawValue(Filter filter) noexcept
{
    switch (filter) {
    case Filter::all: return "all";
    case Filter::events: return "events";
    case Filter::reminders: return "reminders";
    }
    return "all";
}

[[nodiscard]] constexpr std::string_view rawValue(RowKind kind) noexcept
{
    switch (kind) {
    case RowKind::event: return "event";
    case RowKind::reminder: return "reminder";
    case RowKind::systemEvent: return "systemEvent";
    }
    return "event";
}

// What every row of one event (each of its occurrences) or of one reminder shows alike, made once and
// shared by those rows: a list of tens of thousands of occurrences holds a few thousand texts.
struct RowTexts {
    std::string id;       // a reminder's whole id; an event's "event:<UUID>@", which its rows end with their day
    std::string title;    // plain text, never markup
    std::string detail;   // time range, the all-day word or the reminder's day
    std::optional<std::string> sourceBadge;   // mirrored system events only
    std::optional<std::string> colorToken;

    friend bool operator==(const RowTexts&, const RowTexts&) = default;
};

struct Row {
    std::shared_ptr<const RowTexts> texts;
    std::optional<CivilDate> day;   // an event's occurrence: the end of the row's id
    RowKind kind = RowKind::event;
    bool isSilent = false;
    // Only the user's own events can be edited or deleted from the list; a mirrored event offers neither.
    bool allowsSwipeActions = false;
    bool isRecurring = false;

    // "event:<UUID>@yyyy-mm-dd" or "reminder:<UUID>", made on each call.
    [[nodiscard]] std::string id() const;
    // Whether the row's id is `rowID`, without making it.
    [[nodiscard]] bool hasID(std::string_view rowID) const;
    [[nodiscard]] const std::string& title() const noexcept;
    [[nodiscard]] const std::string& detail() const noexcept;
    [[nodiscard]] const std::optional<std::string>& sourceBadge() const noexcept;
    [[nodiscard]] const std::optional<std::string>& colorToken() const noexcept;

};

// Rows are equal when they show the same, whether or not they share their texts.
[[nodiscard]] bool operator==(const Row& a, const Row& b);

// Texts for rows of their own (a row not made by `sections`).
[[nodiscard]] std::shared_ptr<const RowTexts> sharedTexts(RowTexts texts);

struct Section {
    CivilDate date;
    std::string header;
    std::vector<Row> rows;

    friend bool operator==(const Section&, const Section&) = default;
};

// Sections that copies share: the schedule content, the page's inputs and its list all hold the same
// rows, which can run to tens of thousands. A change through `erase` gives the holder its own copy.
class SectionList {
public:
    using value_type = Section;
    using const_iterator = std::vector<Section>::const_iterator;
    using iterator = const_iterator;

    SectionList() = default;
    SectionList(std::vector<Section> sections)   // implicit: stands wherever a vector of sections did
        : m_sections(std::make_shared<std::vector<Section>>(std::move(sections)))
    {
    }
    SectionList(std::initializer_list<Section> sections) : SectionList(std::vector<Section>(sections)) {}

    [[nodiscard]] const_iterator begin() const noexcept { return all().begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return all().end(); }
    [[nodiscard]] const Section* data() const noexcept { return all().data(); }
    [[nodiscard]] std::size_t size() const noexcept { return all().size(); }
    [[nodiscard]] bool empty() const noexcept { return all().empty(); }
    [[nodiscard]] const Section& operator[](std::size_t i) const { return all()[i]; }
    [[nodiscard]] const Section& front() const { return all().front(); }
    [[nodiscard]] const Section& back() const { return all().back(); }

    const_iterator erase(const_iterator first, const_iterator last);

    friend bool operator==(const SectionList& a, const SectionList& b)
    {
        return a.m_sections == b.m_sections || a.all() == b.all();
    }

private:
    [[nodiscard]] const std::vector<Section>& all() const noexcept;

    std::shared_ptr<std::vector<Section>> m_sections;
};

struct SectionInputs {
    Filter filter = Filter::all;
    Language language = Language::en;
    LunarLookup& lookup;   // for the headers' lunar days only
    CivilDate today;
    // A day the list is opened at: every event occurrence that starts on it is listed, also where the
    // list would leave it out (before today, beyond the horizon of repeating events).
    std::optional<CivilDate> shownDay = std::nullopt;
};

[[nodiscard]] std::vector<Section> sections(std::span<const EventItem> events,
                                            std::span<const ReminderListModel::Row> reminders,
                                            const SectionInputs& inputs);

// The section the list opens at: the first on or after today, else the last one; nothing when empty.
[[nodiscard]] std::optional<std::size_t> todayIndex(std::span<const Section> sections, const CivilDate& today);

[[nodiscard]] std::optional<QUuid> eventID(std::string_view rowID);
[[nodiscard]] std::optional<CivilDate> occurrence(std::string_view rowID);
[[nodiscard]] constexpr PlusAction plusTapAction() noexcept { return PlusAction::newEvent; }

} // namespace ScheduleListModel

// `text` after its first `count` user-perceived characters; empty when it has no more.
[[nodiscard]] std::string dropFirstCharacters(std::int64_t count, std::string_view text);

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::ScheduleListModel::Filter>
    : CalendarCore::RawValueBeside<VeltraneUI::ScheduleListModel::Filter, std::string_view> {
    using Filter = VeltraneUI::ScheduleListModel::Filter;
    static constexpr std::array allCases{Filter::all, Filter::events, Filter::reminders};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::ScheduleListModel::RowKind>
    : CalendarCore::RawValueBeside<VeltraneUI::ScheduleListModel::RowKind, std::string_view> {
    using RowKind = VeltraneUI::ScheduleListModel::RowKind;
    static constexpr std::array allCases{RowKind::event, RowKind::reminder, RowKind::systemEvent};
};
