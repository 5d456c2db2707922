#pragma once

#ifndef Q_MOC_RUN
#include "Editing/ReminderListModel.h"
#endif

#include "Kit/KeptPlaceList.h"
#include "Kit/PageView.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

class QMessageBox;
class QToolButton;
class QVBoxLayout;

namespace VeltraneUI {

class RoleLabelView;
class ThemedListView;

// The reminders screen: the rows in a lunar-recurring and a dated group, each with its date phrase,
// its next date or note and its fallback notes; a bell on silent rows that opens an explanation with
// a way to the notification settings; a banner when the notification budget put some reminders off;
// deletion through a confirmation; a plus button; an empty state; and the failure text when the
// reminders could not be read. It changes no data: every action goes to the caller.
class ReminderListView : public PageView {
    Q_OBJECT
public:
    struct Content {
        std::vector<ReminderListModel::Row> rows;
        bool didTrim = false;               // the plan held some reminders back
        bool notificationsDenied = false;   // carried along; rows say it through `isSilent`
        bool loadFailed = false;            // the reminders could not be read: nothing else is shown
    };

    struct Actions {
        std::function<void()> onAdd;
        std::function<void(const QUuid&)> onSelect;
        // Only from the confirmation's Delete button, once per confirmation.
        std::function<void(const QUuid&)> onDelete;
        std::function<void()> onOpenSettings;
    };

    ReminderListView(PageContext& context, Content content, Actions actions, QWidget* parent = nullptr);
    ~ReminderListView() override;

    // New content from the caller; the open explanation, the banner's state and a pending
    // confirmation stay.
    void setContent(Content content);
    [[nodiscard]] const Content& content() const noexcept { return m_content; }

    [[nodiscard]] std::optional<QUuid> silentExplainRow() const noexcept { return m_silentExplainRow; }
    [[nodiscard]] bool showsTrimDetail() const noexcept { return m_showTrimExplain; }
    [[nodiscard]] const std::optional<ReminderListModel::Row>& pendingDelete() const noexcept
    {
        return m_pendingDelete;
    }

    // What a row's delete action does: asks for confirmation of deleting that row.
    void requestDelete(const QUuid& id);
    // A tap on a silent row's bell: opens its explanation, or closes it when it is the open one.
    void toggleSilentExplanation(const QUuid& id);
    void toggleTrimDetail();

private:
    void render();
    void refreshExpansions();
    void buildRows(ThemedListView& list);
    QWidget* makeRow(const ReminderListModel::Row& row);
    void buildEmptyState(ThemedListView& list);
    void buildTrimBanner(ThemedListView& list);
    void confirmDelete();
    void finishDelete(bool deleting);

    Content m_content;
    const Actions m_actions;
    std::optional<QUuid> m_silentExplainRow;
    bool m_showTrimExplain = false;
    std::optional<ReminderListModel::Row> m_pendingDelete;

    RoleLabelView* const m_title;
    QToolButton* const m_add;
    QVBoxLayout* const m_layout;
    KeptPlaceList m_list;
    QMessageBox* m_confirmation = nullptr;
};

} // namespace VeltraneUI
