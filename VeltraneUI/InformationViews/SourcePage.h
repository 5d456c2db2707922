#pragma once

#include "InformationViews/InformationPage.h"

#include <functional>
#include <string>

namespace VeltraneUI {

// Where the almanac's conclusions come from, and how to report a wrong date.
class SourcePage : public InformationPage {
    Q_OBJECT
public:
    SourcePage(PageContext& context, std::string supportAddress, std::function<void()> onReportError,
               QWidget* parent = nullptr);

protected:
    void fill(InformationListView& list) override;

private:
    std::string m_supportAddress;
    std::function<void()> m_onReportError;
};

} // namespace VeltraneUI
