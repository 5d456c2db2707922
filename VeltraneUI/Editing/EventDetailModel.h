#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/EventDeletion.h"
#include "Schedule/EventItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// What the event page shows of one event and which actions it offers. Every value is plain text: a
// title, note, location, URL or tag is shown as typed, never read as markup or made a link.
namespace EventDetailModel {

enum class Field { location, url, tags, notes };

struct DetailField {
    Field field = Field::location;
    std::string label;
    std::string value;   // as stored, not trimmed
    friend bool operator==(const DetailField&, const DetailField&) = default;
};

struct Detail {
    std::string title;                        // trimmed
    std::optional<std::string> sourceBadge;   // mirrored system events only
    std::optional<CivilDate> occurrence;      // kept only for the user's own repeating events
    std::string timeRange;
    std::vector<DetailField> fields;          // the non-empty ones, in field order
    // Edit and Delete exist only for the user's own events: a mirrored event is changed in the system
    // calendar, never deleted from here.
    bool offersActions = false;
    // The delete confirmation's choices in order: the day alone, the day and later ones and the whole
    // series for an occurrence; the whole event otherwise; none for a mirrored event.
    std::vector<EventDeletion> deleteChoices;
};

[[nodiscard]] Detail detail(const EventItem& event, std::optional<CivilDate> occurrence, Language language);

[[nodiscard]] std::string_view fieldLabel(Field field, Language language) noexcept;
[[nodiscard]] std::string_view pageTitle(Language language) noexcept;
[[nodiscard]] std::string_view repeatHeader(Language language) noexcept;
[[nodiscard]] std::string_view editButton(Language language) noexcept;
[[nodiscard]] std::string_view deleteButton(Language language) noexcept;
[[nodiscard]] std::string_view cancelButton(Language language) noexcept;

} // namespace EventDetailModel

} // namespace VeltraneUI
