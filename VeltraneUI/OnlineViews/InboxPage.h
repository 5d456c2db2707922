#pragma once

#include "Online/DeviceProtocol.h"

#include "Kit/PageView.h"

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace VeltraneUI {

class ThemedListView;

// The inbox: the messages newest first with an unread dot, an empty or loading state, or the note
// that the online service is needed. Built from values; every action goes to the host.
class InboxPage : public PageView {
    Q_OBJECT
public:
    struct Content {
        std::vector<InboxItem> items;
        bool onlineOn = false;
        bool loading = false;
    };
    struct Actions {
        std::function<void(const InboxItem&)> onOpen;
        std::function<void()> onRefresh;   // only offered while online
        std::function<void()> onOpenOnlineService;
    };

    InboxPage(PageContext& context, Content content, Actions actions, QWidget* parent = nullptr);

    // New values from the host, shown in place; nothing changes while they are the same.
    void setContent(Content content);

    // The row of each message, in order.
    [[nodiscard]] const std::vector<QAbstractButton*>& rows() const noexcept { return m_rows; }

private:
    void apply(Content content);

    Actions m_actions;
    Content m_content;
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_header = nullptr;
    QPushButton* m_refresh = nullptr;
    ThemedListView* m_list = nullptr;
    std::vector<QAbstractButton*> m_rows;
};

// One message: its date, title, body (selectable) and, when it carries one of the app's links, a
// button that follows it. Without a message: loading, or that it is not available.
class InboxMessagePage : public PageView {
    Q_OBJECT
public:
    InboxMessagePage(PageContext& context, std::optional<InboxItem> item, bool loading, bool hasLink,
                     std::function<void()> onLink, QWidget* parent = nullptr);
};

} // namespace VeltraneUI
