#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"
#endif

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;

namespace VeltraneUI {

class EventFormRowView;
class LunarRepeatHintView;
class PageContext;
class ThemedFormView;

// What the event editor's choices group shows: each choice with the ones offered for it.
struct EventChoices {
    EventItem::Category category = EventItem::Category::personal;
    EventItem::Recurrence recurrence = EventItem::Recurrence::none;
    std::vector<EventItem::Recurrence> repeats{};            // offered repeats; a missing current one shows none
    bool showsCustomRepeatNote = false;
    std::optional<std::int64_t> alarmOffsetMinutes{};
    std::vector<std::optional<std::int64_t>> alerts{};        // offered alerts, none for "no alert"
};

// The event editor's choices group: the category, the repeat with the note a custom repeat carries
// ("category", "repeat", "customRepeatNote"), the alert ("alert"), and under the group the link to a
// lunar repeating reminder ("lunarRepeatHint").
class EventChoicesSectionView : public QObject {
    Q_OBJECT
public:
    // Starts a group in `form` and adds its rows and the link under it.
    EventChoicesSectionView(PageContext& context, ThemedFormView& form, QObject* parent = nullptr);

    // The captions, the note and the link in `language`.
    void present(Language language);
    // Lists and selects `choices` without reporting a choice.
    void show(const EventChoices& choices, Language language);
    // What the menus show now: the offered lists and the current choices.
    [[nodiscard]] const EventChoices& choices() const noexcept { return m_shown; }

signals:
    // The user picked a choice.
    void categoryChosen(VeltraneUI::EventItem::Category category);
    void recurrenceChosen(VeltraneUI::EventItem::Recurrence recurrence);
    void alarmOffsetChosen(std::optional<std::int64_t> minutes);
    // The user wants a yearly lunar repeat instead.
    void lunarRepeatRequested();

private:
    PageContext& m_context;
    EventChoices m_shown;
    QComboBox* const m_category;
    QComboBox* const m_repeat;
    QLabel* const m_customNote;
    QComboBox* const m_alert;
    LunarRepeatHintView* const m_lunarHint;
    EventFormRowView* m_categoryRow = nullptr;
    EventFormRowView* m_repeatRow = nullptr;
    EventFormRowView* m_alertRow = nullptr;
};

} // namespace VeltraneUI
