#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/DynamicTypeSize.h"
#include "Foundation/Language.h"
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

// What every page draws with: the theme, the interface language, the text size and the light or
// dark appearance. Pages receive it by reference and repaint when it tells them it changed.
// Light or dark is the user's choice when there is one, else the desktop portal's colour scheme,
// else the look of the application's palette. Main thread only.
class PageContext : public QObject {
    Q_OBJECT
public:
    explicit PageContext(QObject* parent = nullptr);
    ~PageContext() override;

    [[nodiscard]] const Theme& theme() const noexcept { return m_theme; }
    [[nodiscard]] Language language() const noexcept { return m_language; }
    // The size the text is set in: the user's steps applied to the desktop's own size.
    [[nodiscard]] DynamicTypeSize typeSize() const noexcept;
    [[nodiscard]] int textSizeSteps() const noexcept { return m_textSizeSteps; }
    [[nodiscard]] Appearance appearance() const noexcept;
    [[nodiscard]] std::optional<Appearance> appearanceChoice() const noexcept { return m_appearanceChoice; }

    void setTheme(const Theme& theme);
    void setLanguage(Language language);
    void setTextSizeSteps(int steps);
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
    void themeChanged();
    void languageChanged();
    void textSizeChanged();
    void appearanceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Emits the specific signal and `changed` when the resolved appearance moved.
    void notifyAppearance(Appearance before);

    Theme m_theme;
    Language m_language = Language::en;
    int m_textSizeSteps = 0;
    std::optional<Appearance> m_appearanceChoice;
    std::optional<Appearance> m_desktopPreference;
    std::unique_ptr<Platform::DesktopColorScheme> m_colorScheme;
};

} // namespace VeltraneUI
