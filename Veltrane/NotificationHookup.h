#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "Foundation/DeepLink.h"
#include "Foundation/Language.h"
#endif

#include <functional>
#include <memory>

namespace Platform {
class NotificationCenter;
class NotificationResponder;
}

namespace VeltraneUI {
class DeepLinkRouter;
class NotificationScheduler;
}

namespace Veltrane {

// The app's end of notifications: starts the notification agent, plans through its scheduler, and
// takes clicks from it through the router to whoever opens links. Links of the command line and of
// later starts take the window's own road (the single instance), not this one.
class NotificationHookup : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(const VeltraneUI::DeepLink&)>;

    explicit NotificationHookup(QObject* parent = nullptr);
    ~NotificationHookup() override;

    [[nodiscard]] VeltraneUI::DeepLinkRouter& router() const noexcept { return *m_router; }
    [[nodiscard]] Platform::NotificationCenter& center() const noexcept { return *m_center; }
    [[nodiscard]] VeltraneUI::NotificationScheduler& scheduler() const noexcept { return *m_scheduler; }

    // Where clicked links go; a link clicked before there is one waits for it.
    void setOpener(Opener opener);
    // The language the permission question is asked in; unset: the device's.
    void setLanguage(std::function<VeltraneUI::Language()> language) { m_language = std::move(language); }

private:
    void openPending();

    VeltraneUI::DeepLinkRouter* const m_router;
    std::unique_ptr<Platform::NotificationCenter> m_center;
    std::unique_ptr<Platform::NotificationResponder> m_responder;
    VeltraneUI::NotificationScheduler* m_scheduler = nullptr;
    Opener m_opener;
    std::function<VeltraneUI::Language()> m_language;
};

} // namespace Veltrane
