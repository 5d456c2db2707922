#pragma once

#include "Foundation/EventAlerts.h"
#include "Schedule/EventItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// The event editor's working copy and the rules it follows while the user types. The editor keeps one
// of these for as long as it is open; every control reads from it and writes through one setter.
//
// Days and times are the event's own civil day and minutes after midnight: no setter goes through an
// instant of any time zone, so a time that a clock change skips on that day (02:30 on a spring-forward
// Sunday) is kept exactly as entered.
class EventEditForm {
public:
    // The optional texts, each stored as typed and dropped when empty.
    enum class Text { location, url, tags, notes };

    // The days the pickers offer.
    static constexpr CivilDate firstDay{1901, 1, 1};
    static constexpr CivilDate lastDay{2100, 12, 31};
    static constexpr std::int64_t lastMinute = 24 * 60 - 1;   // 23:59

    // The alert choices in picker order: none, at the start, then minutes before the start.
    static constexpr std::array<std::optional<std::int64_t>, 7> alertChoices{
        std::nullopt, 0, 5, 15, 30, 60, 1440};

    // `event` becomes both the working copy and the original that changes are measured against.
    // `countdownPinned` none: the event offers no countdown pin.
    explicit EventEditForm(const EventItem& event, std::optional<bool> countdownPinned = std::nullopt);

    [[nodiscard]] const EventItem& event() const noexcept { return m_event; }
    [[nodiscard]] const EventItem& original() const noexcept { return m_original; }

    // Stored exactly as typed, surrounding blanks included.
    void setTitle(std::string title);

    // Leaves both minute fields alone, so switching back shows the earlier times again.
    void setAllDay(bool allDay);

    // A change of the start day or time tidies the whole copy (`EventItem::normalized`): an end that
    // now lies before the start moves to the start day, an hour after the start time (at most 23:59).
    // Days are held to `firstDay`...`lastDay` and minutes to 0...`lastMinute`; setting the value already
    // there changes nothing.
    void setStartDay(const CivilDate& day);
    void setStartMinutes(std::int64_t minutes);
    // The end is taken as given (within the same bounds); an end before the start is put right on the
    // next change of the start, and in the saved value.
    void setEndDay(const CivilDate& day);
    void setEndMinutes(std::int64_t minutes);

    void setCategory(EventItem::Category category);
    void setRecurrence(EventItem::Recurrence recurrence);
    // The repeat choices for the copy as it is now: custom only while the copy repeats that way.
    [[nodiscard]] std::vector<EventItem::Recurrence> repeatChoices() const;
    // A custom repeat never expands, which the editor explains under the picker.
    [[nodiscard]] bool showsCustomRepeatNote() const noexcept;

    // None: no alert. Any other value is stored unchanged, negative ones included.
    void setAlarmOffset(std::optional<std::int64_t> minutes);
    // `alertChoices`, followed by the copy's own offset when it is none of them, so that an offset
    // set elsewhere (10 minutes, say) is shown and kept until the user picks another.
    [[nodiscard]] std::vector<std::optional<std::int64_t>> alertPickerChoices() const;

    // The empty text stores none; anything else is kept exactly, a text of spaces alone too.
    void setText(Text field, std::string text);
    // The stored text, or the empty text when there is none.
    [[nodiscard]] std::string text(Text field) const;

    // The countdown switch; the pin is reported only after a successful save.
    void setPin(bool pin) noexcept { m_pin = pin; }
    [[nodiscard]] bool pin() const noexcept { return m_pin; }
    [[nodiscard]] std::optional<bool> countdownPinned() const noexcept { return m_countdownPinned; }

    // Whether the working copy differs from the original in any of the event's fields. The countdown
    // switch is not part of the event and does not count.
    [[nodiscard]] bool hasChanges() const;
    // A title with something besides white space and line breaks.
    [[nodiscard]] bool canSave() const;
    // The value to save: the working copy tidied by `EventItem::normalized`; the copy itself stays.
    [[nodiscard]] EventItem finished() const;
    // After a successful save: the new pin when the event offers one and the switch moved, else none.
    [[nodiscard]] std::optional<bool> pinToReport() const noexcept;

private:
    void normalizeAfterStartChange();
    std::optional<std::string>& field(Text which) noexcept;
    [[nodiscard]] const std::optional<std::string>& field(Text which) const noexcept;

    EventItem m_original;
    EventItem m_event;
    std::optional<bool> m_countdownPinned;
    bool m_pin = false;
};

} // namespace VeltraneUI
