#include "Platform/DesktopColorScheme.h"

#include "PortalSetting.h"

namespace Platform {

class DesktopColorScheme::Watcher {
public:
    Watcher(Listener listener, const std::string& busAddress)
        : m_listener(std::move(listener)),
          m_setting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    [this](const QVariant& value) { publish(value); }, busAddress)
    {
    }

    std::optional<ColorSchemePreference> m_current;
    [[nodiscard]] bool settled() const noexcept { return m_setting.settled(); }

private:
    void publish(const QVariant& value)
    {
        if (value.metaType() != QMetaType::fromType<uint>() && value.metaType() != QMetaType::fromType<int>())
            return;
        const auto preference = DesktopColorScheme::fromPortalValue(value.toLongLong());
        if (!preference || preference == m_current)
            return;
        m_current = preference;
        if (m_listener)
            m_listener(*preference);
    }

    Listener m_listener;
    PortalSetting m_setting;
};

DesktopColorScheme::DesktopColorScheme(Listener listener, const std::string& busAddress)
    : m_watcher(std::make_unique<Watcher>(std::move(listener), busAddress))
{
}

DesktopColorScheme::~DesktopColorScheme() = default;

std::optional<ColorSchemePreference> DesktopColorScheme::current() const noexcept
{
    return m_watcher->m_current;
}

bool DesktopColorScheme::settled() const noexcept
{
    return m_watcher->settled();
}

std::optional<ColorSchemePreference> DesktopColorScheme::fromPortalValue(long long value) noexcept
{
    switch (value) {
    case 0: return ColorSchemePreference::noPreference;
    case 1: return ColorSchemePreference::preferDark;
    case 2: return ColorSchemePreference::preferLight;
    default: return std::nullopt;
    }
}

} // namespace Platform

