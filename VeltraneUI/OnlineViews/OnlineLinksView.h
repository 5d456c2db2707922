#pragma once

#include "Kit/PageView.h"

#include <functional>

class QAbstractButton;
class QPushButton;

namespace VeltraneUI {

// The More section's way into the online service: the inbox with its unread count, the notice
// settings and the online-service page. The settings index takes these rows over once it exists.
class OnlineLinksView : public PageView {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onInbox;
        std::function<void()> onNotifications;
        std::function<void()> onOnlineService;
    };

    OnlineLinksView(PageContext& context, int unread, Actions actions, QWidget* parent = nullptr);

    [[nodiscard]] QAbstractButton* inboxRow() const noexcept { return m_inbox; }
    [[nodiscard]] QAbstractButton* notificationsRow() const noexcept { return m_notifications; }
    [[nodiscard]] QAbstractButton* onlineServiceRow() const noexcept { return m_online; }

private:
    QAbstractButton* m_inbox = nullptr;
    QAbstractButton* m_notifications = nullptr;
    QAbstractButton* m_online = nullptr;
};

} // namespace VeltraneUI
