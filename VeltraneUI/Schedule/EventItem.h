#pragma once

#include <CalendarCore/EnumTraits.h>

#include "Foundation/EventAlerts.h"
#include "Schedule/EventDeletion.h"

#include <QUuid>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// One calendar event: the user's own, or a read-only one from the system calendar store. Every part
// that shows, expands, stores, mirrors or alerts on events works on this value. Texts are UTF-8 and
// kept exactly as entered; equality and hashing read them under canonical equivalence.
struct EventItem {
    enum class Source { local, system };
    // `custom` is a repeat rule kept from elsewhere but never expanded: the event counts on its start.
    enum class Recurrence { none, daily, weekly, monthly, yearly, custom };
    enum class Category { daily, personal, work, meeting, other };

    QUuid id;                                   // shared by all occurrences of a series
    Source source = Source::local;
    std::string title;                          // as entered, surrounding blanks included
    bool isAllDay = false;
    CivilDate start;                            // first day of the first occurrence
    std::int64_t startMinutes = 0;              // minutes after midnight, 0 to 1439
    CivilDate end;                              // last day of the first occurrence
    std::int64_t endMinutes = 0;                // minutes after midnight, 0 to 1439
    std::string timeZoneID;                     // IANA zone the times are meant in
    Recurrence recurrence = Recurrence::none;
    std::optional<std::int64_t> alarmOffsetMinutes;   // alert this long before the start; none: no alert
    std::optional<std::string> location;
    std::optional<std::string> url;
    std::optional<std::string> tagsRaw;
    std::optional<std::string> colorToken;
    std::optional<std::string> notes;
    Category category = Category::personal;
    std::set<CivilDate> excludedDates;          // occurrence days removed from a series
    std::optional<CivilDate> repeatUntil;       // last day a series may occur on, inclusive

    // `title` without white space and line breaks at either end.
    [[nodiscard]] std::string trimmedTitle() const;
    [[nodiscard]] bool isSavable() const;
    [[nodiscard]] bool isEditable() const noexcept { return source == Source::local; }

    // A tidied copy for saving: an end before the start moves to the start day, one hour after the
    // start time (at most 23:59); a series that does not repeat loses its excluded days and repeat end;
    // excluded days before the start are dropped. Everything else is kept as it is.
    [[nodiscard]] EventItem normalized() const;

    // The event that remains after `deletion`, with the same id, or nothing when the whole stored
    // event is to be deleted: for `all`, for every deletion of an event that does not repeat, for
    // "this and following" from the first day on, and whenever the series has no occurrence left.
    [[nodiscard]] std::optional<EventItem> applying(const EventDeletion& deletion) const;

    // This event as stored now with the fields an editor changed taken over: every field of `edited`
    // that differs from `baseline` (the event the editor opened on), the others as stored; the
    // excluded days the editor added or dropped are added to or dropped from the stored ones. The id
    // and source stay this event's.
    [[nodiscard]] EventItem withEditsOf(const EventItem& baseline, const EventItem& edited) const;

    // The repeat choices the editor offers: every case but `custom`, which appears only when `current`
    // already is `custom`.
    [[nodiscard]] static std::vector<Recurrence> recurrencePickerOptions(Recurrence current);

    // All nineteen fields; texts under canonical equivalence, the excluded days as a set.
    friend bool operator==(const EventItem& a, const EventItem& b);
};

[[nodiscard]] constexpr std::string_view rawValue(EventItem::Source source) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(EventItem::Recurrence recurrence) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(EventItem::Category category) noexcept;

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::EventItem::Source> : CalendarCore::RawValueBeside<VeltraneUI::EventItem::Source, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::EventItem::Source::local, VeltraneUI::EventItem::Source::system};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::EventItem::Recurrence> : CalendarCore::RawValueBeside<VeltraneUI::EventItem::Recurrence, std::string_view> {
    using R = VeltraneUI::EventItem::Recurrence;
    static constexpr std::array allCases{R::none, R::daily, R::weekly, R::monthly, R::yearly, R::custom};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::EventItem::Category> : CalendarCore::RawValueBeside<VeltraneUI::EventItem::Category, std::string_view> {
    using C = VeltraneUI::EventItem::Category;
    static constexpr std::array allCases{C::daily, C::personal, C::work, C::meeting, C::other};
};

namespace VeltraneUI {

// Implementation

constexpr std::string_view rawValue(EventItem::Source source) noexcept
{
    switch (source) {
    case EventItem::Source::local: return "local";
    case EventItem::Source::system: return "system";
    }
    return "local";
}

constexpr std::string_view rawValue(EventItem::Recurrence recurrence) noexcept
{
    switch (recurrence) {
    case EventItem::Recurrence::none: return "none";
    case EventItem::Recurrence::daily: return "daily";
    case EventItem::Recurrence::weekly: return "weekly";
    case EventItem::Recurrence::monthly: return "monthly";
    case EventItem::Recurrence::yearly: return "yearly";
    case EventItem::Recurrence::custom: return "custom";
    }
    return "none";
}

constexpr std::string_view rawValue(EventItem::Category category) noexcept
{
    switch (category) {
    case EventItem::Category::daily: return "daily";
    case EventItem::Category::personal: return "personal";
    case EventItem::Category::work: return "work";
    case EventItem::Category::meeting: return "meeting";
    case EventItem::Category::other: return "other";
    }
    return "personal";
}

static_assert(CalendarCore::rawValuesAreUnique<EventItem::Source>());
static_assert(CalendarCore::rawValuesAreUnique<EventItem::Recurrence>());
static_assert(CalendarCore::rawValuesAreUnique<EventItem::Category>());
static_assert(CalendarCore::fromRawValue<EventItem::Recurrence>("weekly") == EventItem::Recurrence::weekly);
static_assert(!CalendarCore::fromRawValue<EventItem::Recurrence>("Weekly"));

} // namespace VeltraneUI

// Feeds the nineteen fields in declaration order, enumerations by raw value, texts in canonical form,
// each optional after a presence mark; equal items hash alike.
template <>
struct std::hash<VeltraneUI::EventItem> {
    std::size_t operator()(const VeltraneUI::EventItem& item) const;
};
