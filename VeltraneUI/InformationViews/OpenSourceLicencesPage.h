#pragma once

#include "InformationViews/InformationPage.h"

namespace VeltraneUI {

// The credited sources and the linked libraries, each with its licence and full text.
class OpenSourceLicencesPage : public InformationPage {
    Q_OBJECT
public:
    explicit OpenSourceLicencesPage(PageContext& context, QWidget* parent = nullptr);

protected:
    void fill(InformationListView& list) override;
};

} // namespace VeltraneUI
