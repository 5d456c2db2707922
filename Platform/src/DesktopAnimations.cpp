#include "Platform/DesktopAnimations.h"

#include "PortalSetting.h"

namespace Platform {

class DesktopAnimations::Watcher {
public:
    Watcher(Listener listener, const std::string& busAddress)
        : m_listener(std::move(listener)),
          m_setting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"),
                    [this](const QVariant& value) { publish(value); }, busAddress)
    {
    }

    std::optional<bool> m_enabled;
    [[nodiscard]] bool settled() const noexcept { return m_setting.settled(); }

private:
    void publish(const QVariant& value)
    {
        if (value.metaType() != QMetaType::fromType<bool>() || m_enabled == value.toBool())
            return;
        m_enabled = value.toBool();
        if (m_listener)
            m_listener(*m_enabled);
    }

    Listener m_listener;
    PortalSetting m_setting;
};

DesktopAnimations::DesktopAnimations(Listener listener, const std::string& busAddress)
    : m_watcher(std::make_unique<Watcher>(std::move(listener), busAddress))
{
}

DesktopAnimations::~DesktopAnimations() = default;

std::optional<bool> DesktopAnimations::enabled() const noexcept
{
    return m_watcher->m_enabled;
}

bool DesktopAnimations::settled() const noexcept
{
    return m_watcher->settled();
}

} // namespace Platform
