#pragma once

#include "Editing/ScheduleListModel.h"
// The event page opens from the list; its hosts take both from here.
#include "EditingViews/EventDetailView.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Kit/PageView.h"
#include "Schedule/EventDeletion.h"
#include "Schedule/EventItem.h"

#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QMessageBox;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace VeltraneUI {

class LunarLookup;
class RoleLabelView;
class ScheduleRowsModel;
class ScheduleRowsView;

// What the schedule list shows; the language and the theme come from the page context.
struct ScheduleListInputs {
    ScheduleListModel::SectionList sections;
    // The filter the picker shows; the page reports a choice through `onFilterChange` and waits for the
    // sections of the new filter.
    ScheduleListModel::Filter filter = ScheduleListModel::Filter::all;
    // The list opens at the first section on or after this day (else at the last one).
    CivilDate today;
    // A day asked for in place of today (the day pane's "and N more"); each higher ask count brings
    // the list back to it.
    std::optional<CivilDate> shownDay;
    std::int64_t shownDayAsks = 0;
    bool showsImportCard = false;
    // The one item of the "more" menu: the calendar choice while access is granted, the import offer
    // while it is undecided, none (an empty menu) while it is denied or restricted. The host words it.
    std::optional<std::string> calendarMenuTitle;
};

// Every request the list makes; it never changes its own data. Row ids are the model's
// ("event:<UUID>@yyyy-mm-dd", "reminder:<UUID>"); the host reads them back with the model.
struct ScheduleListActions {
    std::function<void(const std::string& rowID)> onSelect;
    std::function<void(const std::string& rowID)> onEdit;
    // After a confirmed choice only, at most once per confirmation.
    std::function<void(const std::string& rowID, const EventDeletion& deletion)> onDelete;
    std::function<void()> onNewEvent;
    std::function<void()> onLongPressPlus;   // the plus button held: a new reminder
    std::function<void()> onReminders;
    std::function<void()> onImportCalendar;
    std::function<void()> onDismissImportCard;
    std::function<void()> onSearch;   // empty: no search button
    std::function<void(ScheduleListModel::Filter filter)> onFilterChange;
};

// The schedule section's page: a filter, the optional system-calendar card, an empty state or the dated
// sections of events and reminders, a toolbar (reminders, search, a menu) and a "New event" bar at the
// bottom. Only the user's own events can be edited or deleted from the list, and a deletion always goes
// through a confirmation that offers the occurrence choices of a repeating event. A held row of a
// mirrored system event explains that it is read-only.
//
// The dated sections are rows of a list view ("list") painted by a delegate, so that thousands of rows
// open at once; the filter, the card and the empty state sit above it. A row of the user's own events
// draws Edit and Delete buttons; a right click or the menu key offers them too, Return opens the current
// row and Delete deletes it.
//
// Children for tests: "filter.all" / "filter.events" / "filter.reminders", "importCard",
// "dismissImportCard", "learnMore", "emptyTitle", "emptyMessage", the list "list" (rowsView(), whose
// partRect finds a row's parts by row id); "reminders", "search", "moreMenu", "newEvent"; the dialogs
// "deleteConfirmation" and "readOnlyNotice".
class ScheduleListView : public PageView {
    Q_OBJECT
public:
    ScheduleListView(PageContext& context, ScheduleListInputs inputs, ScheduleListActions actions,
                     QWidget* parent = nullptr);

    [[nodiscard]] const ScheduleListInputs& inputs() const noexcept { return m_inputs; }
    // New data from the host; an open confirmation or notice stays. A new filter scrolls back to today.
    void setInputs(ScheduleListInputs inputs);

    // The row whose deletion is being confirmed, if any.
    [[nodiscard]] std::optional<std::string> pendingDeleteRowID() const;
    [[nodiscard]] bool showsReadOnlyNotice() const;
    // Opens the delete confirmation of a row, as its Delete action does; rows that allow no deletion
    // are refused.
    bool confirmDeletion(const std::string& rowID);
    // The header of the section the list is scrolled to; none while it shows no sections.
    [[nodiscard]] std::optional<std::size_t> topSectionIndex() const;
    [[nodiscard]] ScheduleRowsView& rowsView() const noexcept { return *m_rows; }

    [[nodiscard]] static std::string_view pageTitle(Language language) noexcept;
    [[nodiscard]] static std::string_view remindersButton(Language language) noexcept;
    [[nodiscard]] static std::string_view searchLabel(Language language) noexcept;
    [[nodiscard]] static std::string_view newEventButton(Language language) noexcept;
    [[nodiscard]] static std::string_view learnMoreButton(Language language) noexcept;
    [[nodiscard]] static std::string_view dismissLabel(Language language) noexcept;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void buildFilter(QBoxLayout& top);
    void buildImportCard(QBoxLayout& above);
    void buildEmptyState(QBoxLayout& top);
    void chooseRow(const std::string& rowID, int part);
    void refreshToolbar();
    void chooseFilter(ScheduleListModel::Filter filter);
    void showReadOnlyNotice();
    void scrollToToday();
    // The day the list opens at: the day asked for, else today.
    [[nodiscard]] CivilDate openingDay() const noexcept { return m_inputs.shownDay.value_or(m_inputs.today); }
    [[nodiscard]] const ScheduleListModel::Row* findRow(const std::string& rowID) const;

    ScheduleListInputs m_inputs;
    ScheduleListActions m_actions;
    RoleLabelView* const m_title;
    QToolButton* const m_reminders;
    QToolButton* const m_search;
    QToolButton* const m_more;
    QAbstractButton* const m_newEvent;
    QVBoxLayout* const m_layout;
    QWidget* m_top = nullptr;   // the filter, the card and the empty state, built anew with the list
    ScheduleRowsModel* const m_rowsModel;
    ScheduleRowsView* const m_rows;
    bool m_todayScrollPending = true;
    std::optional<ScheduleListModel::Row> m_pendingDelete;
    QPointer<QMessageBox> m_deleteConfirmation;
    QPointer<QMessageBox> m_readOnlyNotice;
};

} // namespace VeltraneUI
