#pragma once

#include "Information/PrivacyCentre.h"
#include "InformationViews/InformationPage.h"

#include <functional>
#include <string>

namespace VeltraneUI {

struct PrivacyCentreActions {
    std::function<void()> onDataInventory;
    std::function<void()> onLicences;
    std::function<void()> onExport;                // none: no export row
    std::function<void()> onImport;                // none: no import row
    std::function<void()> onNotificationSettings;  // where the notification answer is changed
    std::function<void()> onCalendarAccess;        // the calendar access page
    std::function<void(const std::string& url)> onOpenLink;   // a web page in the browser
};

// What the app does with the user's data, its permissions, and the pages and web pages that say more.
class PrivacyCentrePage : public InformationPage {
    Q_OBJECT
public:
    PrivacyCentrePage(PageContext& context, PrivacyCentre::Permissions permissions, PrivacyCentreActions actions,
                      QWidget* parent = nullptr);

protected:
    void fill(InformationListView& list) override;

private:
    PrivacyCentre::Permissions m_permissions;
    PrivacyCentreActions m_actions;
};

} // namespace VeltraneUI
