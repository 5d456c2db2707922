#pragma once

#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"
#include "Kit/ThemedSheet.h"
#include "Onboarding/OnboardingModel.h"
#include "Online/OnlineServiceChoice.h"

#include <functional>
#include <optional>

class QPushButton;
class QShortcut;
class QVBoxLayout;

namespace VeltraneUI {
class OnboardingStrings;
}

namespace VeltraneUI {

// What the first-run sheet starts from and where it reports. The region, language and online-service
// choice are written back through the callbacks as soon as they are picked, so a choice made before
// the app is quit survives; `onFinish` is called when Get started is pressed, and only then.
struct OnboardingSheetArguments {
    RegionCode regionCode = RegionCode::US;
    Language language = Language::en;
    std::optional<OnboardingModel::RegionSource> regionSource;
    bool languageIsSystemDerived = false;
    std::optional<OnlineServiceChoice> onlineService;
    std::function<void(RegionCode)> onRegion;
    std::function<void(Language)> onLanguage;
    std::function<void(OnlineServiceChoice)> onOnlineService;
    std::function<void()> onFinish;
};

// The first-run onboarding: the value pages (the carried posters), region and language with their
// choosers, then the permissions the app may ask for later and the online-service choice. A
// window-modal sheet that Escape and the close button do not dismiss; the caller closes it once the
// onboarding is finished. Draws in the context's policy, which the caller keeps in step with the
// chosen region and language.
class OnboardingSheet : public ThemedSheet {
    Q_OBJECT
public:
    enum class Picker { region, language };

    OnboardingSheet(PageContext& context, OnboardingSheetArguments arguments, QWidget* parent = nullptr);

    [[nodiscard]] OnboardingModel::Step step() const noexcept { return m_step; }
    [[nodiscard]] std::optional<Picker> picker() const noexcept { return m_picker; }
    [[nodiscard]] QPushButton* primaryButton() const noexcept { return m_primary; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void followBackKey();
    void rebuild();
    void advance();
    void goTo(OnboardingModel::Step step);
    void openPicker(std::optional<Picker> picker);
    void selectRegion(RegionCode code);
    void selectLanguage(Language language);
    // A setup step: its bar, then in `body` the heading, the card `box` and the footnote.
    struct SetupPage {
        QWidget* page = nullptr;
        QVBoxLayout* layout = nullptr;
        QWidget* body = nullptr;
        QVBoxLayout* bodyLayout = nullptr;
        QWidget* box = nullptr;
    };
    [[nodiscard]] SetupPage setupPage(const OnboardingStrings& strings, std::string_view barTitle, std::string_view title,
                                      std::string_view subtitle, std::optional<std::string_view> footnote);
    // The page's Continue, Confirm or Get started, which Enter presses.
    void addPrimary(QVBoxLayout* layout, std::string_view text);
    [[nodiscard]] QWidget* valuePage();
    [[nodiscard]] QWidget* regionAndLanguagePage();
    [[nodiscard]] QWidget* permissionsPage();
    [[nodiscard]] QWidget* regionPicker();
    [[nodiscard]] QWidget* languagePicker();

    PageContext& m_context;
    OnboardingSheetArguments m_arguments;
    OnboardingModel::Step m_step = OnboardingModel::first;
    std::optional<Picker> m_picker;
    QPushButton* m_primary = nullptr;
    std::optional<int> m_dragStartX;
    QShortcut* m_backKey = nullptr;
};

} // namespace VeltraneUI
