#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

namespace Platform {
class NotificationCenter;
class NotificationResponder;
}

namespace VeltraneUI {
class DeepLinkRouter;
}

namespace Veltrane {

class MainWindow;

// The app's end of notifications: starts the notification agent, takes clicks from it (and the deep
// link of the command line) through the router, and shows the day they lead to. Lives as long as
// the window.
class NotificationHookup : public QObject {
    Q_OBJECT
public:
    NotificationHookup(MainWindow& window, const QStringList& arguments);
    ~NotificationHookup() override;

    [[nodiscard]] VeltraneUI::DeepLinkRouter& router() const noexcept { return *m_router; }
    [[nodiscard]] Platform::NotificationCenter& center() const noexcept { return *m_center; }

private:
    void openPending();

    MainWindow& m_window;
    VeltraneUI::DeepLinkRouter* const m_router;
    std::unique_ptr<Platform::NotificationCenter> m_center;
    std::unique_ptr<Platform::NotificationResponder> m_responder;
};

} // namespace Veltrane
