#pragma once

#include "Information/InfoCopy.h"
#include "InformationViews/InformationPage.h"

#include <functional>
#include <string>

namespace VeltraneUI {

struct StaticInfoActions {
    std::function<void()> onSources;       // the data-notes page's "verified differently" row
    std::function<void()> onReportError;
    std::function<void()> onLicences;      // the about page shows its row only when set
    std::function<void()> onIntroTour;     // the about page shows its row only when set
};

// The about page and the data-notes page: sections of selectable lines, then a few entry rows.
class StaticInfoPage : public InformationPage {
    Q_OBJECT
public:
    enum class Kind { about, dataNotes };

    StaticInfoPage(PageContext& context, Kind kind, std::string appVersion, InfoCopy::DeviceCode device,
                   StaticInfoActions actions, QWidget* parent = nullptr);

protected:
    void fill(InformationListView& list) override;

private:
    Kind m_kind;
    std::string m_appVersion;
    InfoCopy::DeviceCode m_device;
    StaticInfoActions m_actions;
};

} // namespace VeltraneUI
