#pragma once

#include "Kit/PageView.h"
#include "Schedule/EventDeletion.h"
#include "Schedule/EventItem.h"

#include <QPointer>

#include <functional>
#include <optional>

class QMessageBox;
class QVBoxLayout;

namespace VeltraneUI {

class LunarLookup;
class RoleLabelView;
class ThemedListView;

// What the event page shows. No event means it was deleted elsewhere or an old link named it: the page
// then says the event no longer exists and offers nothing.
struct EventDetailInputs {
    std::optional<EventItem> event;
    // The day of a repeating event the page was opened for; ignored for anything that does not repeat.
    std::optional<CivilDate> occurrence;
};

struct EventDetailActions {
    std::function<void()> onEdit;
    // After a confirmed choice only, once; the host applies it and leaves the page.
    std::function<void(const EventDeletion& deletion)> onDelete;
};

// The read-only page of one event: title, the occurrence it was opened for, time, lunar date, repeat,
// and the location, URL, tags and notes as plain text (a URL is not a link). The user's own events get
// Edit and Delete; a mirrored system event shows its source instead and offers neither.
//
// Children for tests: "eventTitle", "sourceBadge", "occurrenceLine", "timeRange", "lunarLine",
// "repeatName", "customRepeatNote", "field.location" / "field.url" / "field.tags" / "field.notes" (the
// value labels), "editEvent", "deleteEvent", "eventGone"; the dialog "deleteConfirmation".
class EventDetailView : public PageView {
    Q_OBJECT
public:
    EventDetailView(PageContext& context, LunarLookup& lookup, EventDetailInputs inputs, EventDetailActions actions,
                    QWidget* parent = nullptr);

    [[nodiscard]] const EventDetailInputs& inputs() const noexcept { return m_inputs; }
    void setInputs(EventDetailInputs inputs);
    [[nodiscard]] bool confirmsDelete() const;

private:
    void render();
    void build(ThemedListView& list, const EventItem& event);
    void confirmDelete();

    LunarLookup& m_lookup;
    EventDetailInputs m_inputs;
    EventDetailActions m_actions;
    RoleLabelView* const m_title;
    QVBoxLayout* const m_layout;
    QWidget* m_body = nullptr;
    QPointer<QMessageBox> m_deleteConfirmation;
};

} // namespace VeltraneUI
