#include "RootView/OnboardingFlow.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Onboarding/OnboardingStrings.h"
#include "OnboardingViews/IntroTourSheet.h"
#include "OnboardingViews/OnboardingSheet.h"
#include "RootView/RootView.h"
#include "Shell/RootController.h"
#include "Stores/SettingsStore.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Veltrane {

OnboardingFlow::OnboardingFlow(RootController& root, VeltraneUI::PageContext& context, RootView& view, QObject* parent)
    : QObject(parent), m_root(root), m_context(context), m_view(view)
{
    connect(&m_root, &RootController::stateChanged, this, &OnboardingFlow::follow);
    connect(&m_root.settings(), &SettingsStore::didFinishOnboardingChanged, this, &OnboardingFlow::follow);
    view.installEventFilter(this);
    addTourEntry();
}

OnboardingFlow::~OnboardingFlow()
{
    delete m_sheet;
    delete m_tour;
}

VeltraneUI::OnboardingSheet* OnboardingFlow::sheet() const noexcept { return m_sheet; }
VeltraneUI::IntroTourSheet* OnboardingFlow::tour() const noexcept { return m_tour; }
QPushButton* OnboardingFlow::tourEntry() const noexcept { return m_tourEntry; }

bool OnboardingFlow::eventFilter(QObject* watched, QEvent* event)
{
    // The sheets wait for the window: a sheet over a hidden window would stand alone on the desktop.
    if (watched == &m_view && event->type() == QEvent::Show)
        follow();
    return QObject::eventFilter(watched, event);
}

void OnboardingFlow::addTourEntry()
{
    // The More section's entry to the feature tour, above what the section shows.
    QWidget* more = m_view.stack(RootTab::more).widget(0);
    auto* layout = more ? qobject_cast<QVBoxLayout*>(more->layout()) : nullptr;
    if (!layout || (m_tourEntry && m_tourEntry->parent() == more))
        return;
    m_tourEntry = new QPushButton(more);
    m_tourEntry->setObjectName("more.introTour");
    m_tourEntry->setFlat(true);
    layout->insertWidget(0, m_tourEntry, 0, Qt::AlignLeft);
    m_context.follow(m_tourEntry, [this] {
        m_tourEntry->setText(VeltraneUI::qText(VeltraneUI::OnboardingStrings(m_context.language()).tourTitle()));
        m_tourEntry->setIcon(VeltraneUI::SymbolIcons::tintedIcon("info.circle", m_context.color(m_context.theme().accent())));
    });
    connect(m_tourEntry, &QPushButton::clicked, this,
            [this] { m_root.change([](RootState& s) { s.showingIntroTour = true; }); });
}

void OnboardingFlow::finish()
{
    // Display preferences nobody chose yet were the defaults of the guessed region; they become those
    // of the region the user confirmed (the lunar day shows everywhere but overseas).
    SettingsStore& settings = m_root.settings();
    if (!VeltraneUI::AppPreferences::load(settings.defaults()))
        settings.setPrefs(VeltraneUI::AppPreferences::defaults(settings.region()));
    m_root.finishOnboarding();
}

void OnboardingFlow::follow()
{
    QWidget* window = m_view.window();
    const bool windowShown = window && window->isVisible();
    if (m_root.presentsOnboarding() && !m_sheet && windowShown) {
        SettingsStore& settings = m_root.settings();
        const OnboardingArguments start = m_root.onboardingArguments();
        m_sheet = new VeltraneUI::OnboardingSheet(
            m_context,
            {.regionCode = start.regionCode,
             .language = start.language,
             .regionSource = start.regionSource,
             .languageIsSystemDerived = start.languageIsSystemDerived,
             .onlineService = settings.onlineService(),
             .onRegion = [&settings](VeltraneUI::RegionCode code) { settings.setRegionCode(code); },
             .onLanguage = [&settings](VeltraneUI::Language language) { settings.setLanguage(language); },
             .onOnlineService = [&settings](VeltraneUI::OnlineServiceChoice choice) { settings.setOnlineService(choice); },
             .onFinish = [this] { finish(); }},
            window);
        m_sheet->show();
        m_sheet->raise();
        m_sheet->activateWindow();
    } else if (!m_root.presentsOnboarding() && m_sheet) {
        VeltraneUI::OnboardingSheet* done = m_sheet;
        m_sheet.clear();
        done->hide();
        done->deleteLater();
    }

    const bool tourWanted = m_root.state().showingIntroTour;
    if (tourWanted && !m_tour && windowShown) {
        m_tour = new VeltraneUI::IntroTourSheet(m_context, m_root.settings().defaults(), m_fetch,
                                                [this] { m_root.change([](RootState& s) { s.showingIntroTour = false; }); },
                                                window);
        m_tour->show();
    } else if (!tourWanted && m_tour) {
        VeltraneUI::IntroTourSheet* done = m_tour;
        m_tour.clear();
        done->hide();
        done->deleteLater();
    }
}

} // namespace Veltrane
