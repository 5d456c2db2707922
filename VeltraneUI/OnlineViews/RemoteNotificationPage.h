#pragma once

#include "Online/AppNotifications.h"

#include "Kit/PageView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;

namespace VeltraneUI {

// The service's notices in the notification settings: while the online service is off only the note
// that it is needed; while on, the note that this computer gets the inbox only, then one switch per
// notice type. The switches hand the user's choice to the host and show what the host passes next.
class RemoteNotificationPage : public PageView {
    Q_OBJECT
public:
    RemoteNotificationPage(PageContext& context, bool onlineOn, const std::vector<AppNotifications::TypeRow>& rows,
                             std::function<void(const std::string& key, bool on)> onType,
                             std::function<void()> onOpenOnlineService, QWidget* parent = nullptr);

    [[nodiscard]] const std::map<std::string, QCheckBox*>& switches() const noexcept { return m_switches; }

private:
    std::map<std::string, QCheckBox*> m_switches;
};

} // namespace VeltraneUI
