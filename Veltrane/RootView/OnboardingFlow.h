#pragma once

#include "Onboarding/IntroPosters.h"

#include <QObject>
#include <QPointer>

class QPushButton;

namespace VeltraneUI {
class IntroTourSheet;
class OnboardingSheet;
class PageContext;
} // namespace VeltraneUI

namespace Veltrane {

class RootController;
class RootView;

// The first-run onboarding sheet and the feature tour, following the controller: the onboarding is up
// while it is due (before anything else, once the window shows), writes the region, language and
// online-service choice to the settings as they are picked and ends with `finishOnboarding`; the tour
// is up while the state asks for it and is opened from the More section.
class OnboardingFlow : public QObject {
    Q_OBJECT
public:
    OnboardingFlow(RootController& root, VeltraneUI::PageContext& context, RootView& view, QObject* parent = nullptr);
    ~OnboardingFlow() override;

    [[nodiscard]] VeltraneUI::OnboardingSheet* sheet() const noexcept;
    [[nodiscard]] VeltraneUI::IntroTourSheet* tour() const noexcept;
    [[nodiscard]] QPushButton* tourEntry() const noexcept;

    // Where the tour asks for a fresher poster set (the online service); none: it shows what it has.
    void setPosterFetch(VeltraneUI::IntroPosterFetch fetch) { m_fetch = std::move(fetch); }
    // Puts the tour's entry on the More section's root page again after that page was rebuilt.
    void addTourEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void finish();

    RootController& m_root;
    VeltraneUI::PageContext& m_context;
    RootView& m_view;
    VeltraneUI::IntroPosterFetch m_fetch;
    QPointer<VeltraneUI::OnboardingSheet> m_sheet;
    QPointer<VeltraneUI::IntroTourSheet> m_tour;
    QPointer<QPushButton> m_tourEntry;
};

} // namespace Veltrane
