#pragma once

#include "CalendarGrid/CalendarPaging.h"
#include "Foundation/EventAlerts.h"

#include <CalendarCore/EnumTraits.h>

#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Veltrane {

// The sidebar's sections: calendar, day finder, schedule, more.
enum class RootTab { calendar, pick, schedule, more };

// How the calendar pane shows its period.
enum class CalendarViewMode { month, week, year };

[[nodiscard]] constexpr std::string_view rawValue(CalendarViewMode mode) noexcept
{
    constexpr std::array<std::string_view, 3> names{"month", "week", "year"};
    return names[static_cast<std::size_t>(mode)];
}

// The paging step of a view mode: a month, a week or a year.
[[nodiscard]] constexpr VeltraneUI::CalendarPaging::Mode pagingMode(CalendarViewMode mode) noexcept
{
    switch (mode) {
    case CalendarViewMode::month: return VeltraneUI::CalendarPaging::Mode::month;
    case CalendarViewMode::week: return VeltraneUI::CalendarPaging::Mode::week;
    case CalendarViewMode::year: return VeltraneUI::CalendarPaging::Mode::year;
    }
    return VeltraneUI::CalendarPaging::Mode::month;
}

// A page on one section's navigation stack. Equal when the case and its values are equal.
struct Push {
    enum class Page {
        day, reminders, themes, appIcons, search, moonPhases, sunTimes, astroAlerts, dataInventory, licences,
        calendarAccess, calendarPicker, fullSpirits, country,
    };
    // A settings screen, by the raw value of its destination ("sources", "dataNotes", ...).
    struct Settings {
        std::string destination;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    struct EventDetail {
        QUuid id;
        std::optional<VeltraneUI::CivilDate> occurrence;
        friend bool operator==(const EventDetail&, const EventDetail&) = default;
    };
    // The page of one activity term, by its key.
    struct Term {
        std::string key;
        friend bool operator==(const Term&, const Term&) = default;
    };
    struct InboxMessage {
        std::int64_t id = 0;
        friend bool operator==(const InboxMessage&, const InboxMessage&) = default;
    };

    std::variant<Page, Settings, EventDetail, Term, InboxMessage> destination;

    [[nodiscard]] static Push page(Page page) { return {page}; }
    [[nodiscard]] static Push settings(std::string destination) { return {Settings{std::move(destination)}}; }
    [[nodiscard]] static Push eventDetail(const QUuid& id, std::optional<VeltraneUI::CivilDate> occurrence)
    {
        return {EventDetail{id, occurrence}};
    }
    [[nodiscard]] static Push term(std::string key) { return {Term{std::move(key)}}; }
    [[nodiscard]] static Push inboxMessage(std::int64_t id) { return {InboxMessage{id}}; }

    friend bool operator==(const Push&, const Push&) = default;
};

} // namespace Veltrane

template <>
struct CalendarCore::EnumTraits<Veltrane::CalendarViewMode>
    : RawValueBeside<Veltrane::CalendarViewMode, std::string_view> {
    using E = Veltrane::CalendarViewMode;
    static constexpr std::array allCases{E::month, E::week, E::year};
};
static_assert(CalendarCore::rawValuesAreUnique<Veltrane::CalendarViewMode>());
static_assert(!CalendarCore::fromRawValue<Veltrane::CalendarViewMode>("Month"));
