#include "Editing/EventEditForm.h"

#include <algorithm>
#include <utility>

namespace VeltraneUI {

namespace {

// A day the pickers can show, or none for a value that names no real day.
std::optional<CivilDate> eventEditPickableDay(const CivilDate& day)
{
    if (!day.ok())
        return std::nullopt;
    return std::clamp(day, EventEditForm::firstDay, EventEditForm::lastDay);
}

std::int64_t eventEditPickableMinutes(std::int64_t minutes)
{
    return std::clamp<std::int64_t>(minutes, 0, EventEditForm::lastMinute);
}

} // namespace

EventEditForm::EventEditForm(const EventItem& event, std::optional<bool> countdownPinned)
    : m_original(event), m_event(event), m_countdownPinned(countdownPinned), m_pin(countdownPinned.value_or(false))
{
}

void EventEditForm::setTitle(std::string title)
{
    m_event.title = std::move(title);
}

void EventEditForm::setAllDay(bool allDay)
{
    m_event.isAllDay = allDay;
}

void EventEditForm::setStartDay(const CivilDate& day)
{
    const auto pickable = eventEditPickableDay(day);
    if (!pickable || *pickable == m_event.start)
        return;
    m_event.start = *pickable;
    normalizeAfterStartChange();
}

void EventEditForm::setStartMinutes(std::int64_t minutes)
{
    const std::int64_t pickable = eventEditPickableMinutes(minutes);
    if (pickable == m_event.startMinutes)
        return;
    m_event.startMinutes = pickable;
    normalizeAfterStartChange();
}

void EventEditForm::setEndDay(const CivilDate& day)
{
    if (const auto pickable = eventEditPickableDay(day))
        m_event.end = *pickable;
}

void EventEditForm::setEndMinutes(std::int64_t minutes)
{
    m_event.endMinutes = eventEditPickableMinutes(minutes);
}

void EventEditForm::setCategory(EventItem::Category category)
{
    m_event.category = category;
}

void EventEditForm::setRecurrence(EventItem::Recurrence recurrence)
{
    m_event.recurrence = recurrence;
}

std::vector<EventItem::Recurrence> EventEditForm::repeatChoices() const
{
    return EventItem::recurrencePickerOptions(m_event.recurrence);
}

bool EventEditForm::showsCustomRepeatNote() const noexcept
{
    return m_event.recurrence == EventItem::Recurrence::custom;
}

void EventEditForm::setAlarmOffset(std::optional<std::int64_t> minutes)
{
    m_event.alarmOffsetMinutes = minutes;
}

std::vector<std::optional<std::int64_t>> EventEditForm::alertPickerChoices() const
{
    std::vector<std::optional<std::int64_t>> choices(alertChoices.begin(), alertChoices.end());
    if (std::find(choices.begin(), choices.end(), m_event.alarmOffsetMinutes) == choices.end())
        choices.push_back(m_event.alarmOffsetMinutes);
    return choices;
}

void EventEditForm::setText(Text which, std::string text)
{
    auto& stored = field(which);
    if (text.empty())
        stored.reset();
    else
        stored = std::move(text);
}

std::string EventEditForm::text(Text which) const
{
    return field(which).value_or(std::string());
}

bool EventEditForm::hasChanges() const
{
    return !(m_event == m_original);
}

bool EventEditForm::canSave() const
{
    return m_event.isSavable();
}

EventItem EventEditForm::finished() const
{
    return m_event.normalized();
}

std::optional<bool> EventEditForm::pinToReport() const noexcept
{
    if (!m_countdownPinned || *m_countdownPinned == m_pin)
        return std::nullopt;
    return m_pin;
}

void EventEditForm::normalizeAfterStartChange()
{
    m_event = m_event.normalized();
}

std::optional<std::string>& EventEditForm::field(Text which) noexcept
{
    return const_cast<std::optional<std::string>&>(std::as_const(*this).field(which));
}

const std::optional<std::string>& EventEditForm::field(Text which) const noexcept
{
    switch (which) {
    case Text::location: return m_event.location;
    case Text::url: return m_event.url;
    case Text::tags: return m_event.tagsRaw;
    case Text::notes: return m_event.notes;
    }
    return m_event.notes;
}

} // namespace VeltraneUI
