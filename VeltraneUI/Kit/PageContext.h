#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/Appearance.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/DynamicTypeSize.h"
#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/Theme.h"
#include "Kit/FontDesign.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class DesktopColorScheme;
}

namespace VeltraneUI {

// What every page draws with: the presentation policy, the theme built from it, the user's text size
// and the light or dark appearance. Pages receive it by reference and repaint when it tells them it changed.
// Light or dark is the user's choice when there is one, else the desktop portal's colour scheme,
// else the look of the application's palette. Main thread only.
class PageContext : public QObject {
    Q_OBJECT
public:
    // Outside any themed window: a Traditional Chinese policy on the system palette, whose theme is
    // the default one (red accent family, desktop colours), at the standard text size.
    explicit PageContext(QObject* parent = nullptr);
    explicit PageContext(PresentationPolicy policy, QObject* parent = nullptr);
    ~PageContext() override;

    [[nodiscard]] const PresentationPolicy& policy() const noexcept { return m_policy; }
    [[nodiscard]] const Theme& theme() const noexcept { return m_theme; }
    [[nodiscard]] Language language() const noexcept { return m_language; }
    [[nodiscard]] AppPreferences::TextSize textSize() const noexcept { return m_textSize; }
    // The size the text is set in: the user's text size applied to the desktop's own size.
    [[nodiscard]] DynamicTypeSize typeSize() const noexcept;
    [[nodiscard]] Appearance appearance() const noexcept;
    [[nodiscard]] std::optional<Appearance> appearanceChoice() const noexcept { return m_appearanceChoice; }

    // A new policy brings its theme and interface language with it.
    void setPolicy(PresentationPolicy policy);
    // A theme other than the policy's, for previews such as a palette gallery.
    void setTheme(const Theme& theme);
    void setLanguage(Language language);
    void setTextSize(AppPreferences::TextSize textSize);
    // The user's appearance mode: system follows the desktop.
    void setAppearanceMode(AppPreferences::AppearanceMode mode);
    // None follows the desktop.
    void setAppearanceChoice(std::optional<Appearance> choice);
    // What the desktop prefers, none when it states nothing; normally fed by the portal watcher.
    void setDesktopPreference(std::optional<Appearance> preference);
    // Starts watching the portal's colour scheme on the session bus (or the bus at `busAddress`).
    void followDesktopColorScheme(const std::string& busAddress = {});

    // Drawing values in the current state.
    [[nodiscard]] QPalette palette() const;
    [[nodiscard]] QColor color(const DynamicColor& color) const;
    [[nodiscard]] QFont font(DesignTokens::TypeRole role, FontDesign design = FontDesign::standard) const;

    // Calls `apply` now and after every change, for as long as `receiver` lives.
    void follow(QObject* receiver, std::function<void()> apply);

signals:
    // Any of the values above changed; emitted once per change, after the specific signal.
    void changed();
    void policyChanged();
    void themeChanged();
    void languageChanged();
    void textSizeChanged();
    void appearanceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Emits the specific signal and `changed` when the resolved appearance moved.
    void notifyAppearance(Appearance before);

    PresentationPolicy m_policy;
    Theme m_theme;
    Language m_language;
    AppPreferences::TextSize m_textSize = AppPreferences::TextSize::standard;
    std::optional<Appearance> m_appearanceChoice;
    std::optional<Appearance> m_desktopPreference;
    std::unique_ptr<Platform::DesktopColorScheme> m_colorScheme;
};

} // namespace VeltraneUI
