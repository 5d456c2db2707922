#include "Kit/PageContext.h"

#include "Kit/ThemeColors.h"
#include "Kit/VeltraneFont.h"

#include <Platform/DesktopColorScheme.h>

#include <QEvent>
#include <QGuiApplication>

namespace VeltraneUI {

namespace {

// The desktop's own text size; the user's text size moves from here.
constexpr DynamicTypeSize desktopTypeSize = DynamicTypeSize::large;

std::optional<Appearance> appearanceOf(Platform::ColorSchemePreference preference)
{
    switch (preference) {
    case Platform::ColorSchemePreference::preferDark: return Appearance::dark;
    case Platform::ColorSchemePreference::preferLight: return Appearance::light;
    case Platform::ColorSchemePreference::noPreference: break;
    }
    return std::nullopt;
}

} // namespace

PageContext::PageContext(QObject* parent)
    : PageContext(PresentationPolicy({
                      .language = Language::zhHant,
                      .obsoleteWords = ObsoleteWordPolicy::hide,
                      .themeKey = DesignTokens::themeSystem.key,
                  }),
                  parent)
{
}

PageContext::PageContext(PresentationPolicy policy, QObject* parent)
    : QObject(parent), m_policy(std::move(policy)), m_theme(m_policy), m_language(m_policy.language())
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

PageContext::~PageContext() = default;

DynamicTypeSize PageContext::typeSize() const noexcept
{
    return apply(m_textSize, desktopTypeSize);
}

Appearance PageContext::appearance() const noexcept
{
    if (m_appearanceChoice) {
        return *m_appearanceChoice;
    }
    if (m_desktopPreference) {
        return *m_desktopPreference;
    }
    return ThemeColors::isDark(QGuiApplication::palette()) ? Appearance::dark : Appearance::light;
}

void PageContext::setPolicy(PresentationPolicy policy)
{
    const Theme theme(policy);
    const bool themeMoved = theme != m_theme;
    const bool languageMoved = policy.language() != m_language;
    m_policy = std::move(policy);
    m_theme = theme;
    m_language = m_policy.language();
    emit policyChanged();
    if (themeMoved) {
        emit themeChanged();
    }
    if (languageMoved) {
        emit languageChanged();
    }
    emit changed();
}

void PageContext::setTheme(const Theme& theme)
{
    if (theme == m_theme) {
        return;
    }
    m_theme = theme;
    emit themeChanged();
    emit changed();
}

void PageContext::setLanguage(Language language)
{
    if (language == m_language) {
        return;
    }
    m_language = language;
    emit languageChanged();
    emit changed();
}

void PageContext::setTextSize(AppPreferences::TextSize textSize)
{
    if (textSize == m_textSize) {
        return;
    }
    m_textSize = textSize;
    emit textSizeChanged();
    emit changed();
}

void PageContext::setAppearanceChoice(std::optional<Appearance> choice)
{
    const Appearance before = appearance();
    m_appearanceChoice = choice;
    notifyAppearance(before);
}

void PageContext::setAppearanceMode(AppPreferences::AppearanceMode mode)
{
    switch (mode) {
    case AppPreferences::AppearanceMode::light: setAppearanceChoice(Appearance::light); return;
    case AppPreferences::AppearanceMode::dark: setAppearanceChoice(Appearance::dark); return;
    case AppPreferences::AppearanceMode::system: setAppearanceChoice(std::nullopt); return;
    }
}

void PageContext::setDesktopPreference(std::optional<Appearance> preference)
{
    const Appearance before = appearance();
    m_desktopPreference = preference;
    notifyAppearance(before);
}

void PageContext::followDesktopColorScheme(const std::string& busAddress)
{
    m_colorScheme = std::make_unique<Platform::DesktopColorScheme>(
        [this](Platform::ColorSchemePreference preference) { setDesktopPreference(appearanceOf(preference)); }, busAddress);
}

QPalette PageContext::palette() const
{
    return ThemeColors::palette(m_theme, appearance(), QGuiApplication::palette());
}

QColor PageContext::color(const DynamicColor& color) const
{
    return ThemeColors::resolve(color, appearance(), QGuiApplication::palette());
}

QFont PageContext::font(DesignTokens::TypeRole role, FontDesign design) const
{
    return veltraneFont(role, design, typeSize(), m_language);
}

void PageContext::follow(QObject* receiver, std::function<void()> apply)
{
    apply();
    connect(this, &PageContext::changed, receiver, std::move(apply));
}

bool PageContext::eventFilter(QObject* watched, QEvent* event)
{
    // The desktop's palette is the last word on light or dark, and the system palette's colours.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        emit appearanceChanged();
        emit changed();
    }
    return QObject::eventFilter(watched, event);
}

void PageContext::notifyAppearance(Appearance before)
{
    if (appearance() != before) {
        emit appearanceChanged();
        emit changed();
    }
}

} // namespace VeltraneUI
