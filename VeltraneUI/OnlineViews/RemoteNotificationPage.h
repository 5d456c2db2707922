#pragma once

#include "Online/AppNotifications.h"

#include "Kit/PageView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QVBoxLayout;

namespace VeltraneUI {

class ThemedListView;

// The service's notices in the notification settings: while the online service is off only the note
// that it is needed; while on, the note that this computer gets the inbox only, then one switch per
// notice type. The switches hand the user's choice to the host and show what the host passes next.
class RemoteNotificationPage : public PageView {
    Q_OBJECT
public:
    RemoteNotificationPage(PageContext& context, bool onlineOn, const std::vector<AppNotifications::TypeRow>& rows,
                             std::function<void(const std::string& key, bool on)> onType,
                             std::function<void()> onOpenOnlineService, QWidget* parent = nullptr);

    // New values from the host: the same notice types keep their switches (and the focus) and only
    // take their values; other types are built again.
    void setContent(bool onlineOn, const std::vector<AppNotifications::TypeRow>& rows);

    [[nodiscard]] const std::map<std::string, QCheckBox*>& switches() const noexcept { return m_switches; }

private:
    void build(bool onlineOn, const std::vector<AppNotifications::TypeRow>& rows);

    std::function<void(const std::string&, bool)> m_onType;
    std::function<void()> m_onOpenOnlineService;
    bool m_onlineOn = false;
    std::vector<AppNotifications::TypeRow> m_rows;
    QVBoxLayout* m_layout = nullptr;
    ThemedListView* m_list = nullptr;
    std::map<std::string, QCheckBox*> m_switches;
};

} // namespace VeltraneUI
