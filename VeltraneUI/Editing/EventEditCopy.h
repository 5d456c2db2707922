#pragma once

#include "Foundation/Language.h"

#include <string_view>

// The texts written in the event editor itself.
namespace VeltraneUI::EventEditCopy {

enum class Wording {
        newEvent,
        editEvent,
        title,
        allDay,
        starts,
        ends,
        category,
        repeat,
        alert,
        noAlert,
        location,
        url,
        tags,
        notes,
        cancel,
        save,
        discard,
        ok,
        // The date and time pickers' display formats (QDateTime format strings).
        pickerDateFormat,
        pickerClockFormat,
};

[[nodiscard]] std::string_view text(Wording which, Language language) noexcept;

} // namespace VeltraneUI::EventEditCopy
