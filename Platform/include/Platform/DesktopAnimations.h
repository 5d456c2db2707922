#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

// Whether the desktop wants animations, as the XDG desktop portal publishes GNOME's interface setting
// (org.gnome.desktop.interface enable-animations, a boolean). Read asynchronously and followed; no bus,
// no portal or no such setting leaves it unknown, and callers then keep motion on. Main thread only.
class DesktopAnimations {
public:
    // Called on the main thread when the first answer arrives and whenever the setting changes.
    using Listener = std::function<void(bool enabled)>;

    explicit DesktopAnimations(Listener listener, const std::string& busAddress = {});
    ~DesktopAnimations();
    DesktopAnimations(const DesktopAnimations&) = delete;
    DesktopAnimations& operator=(const DesktopAnimations&) = delete;

    [[nodiscard]] std::optional<bool> enabled() const noexcept;
    [[nodiscard]] bool settled() const noexcept;

private:
    class Watcher;
    std::unique_ptr<Watcher> m_watcher;
};

} // namespace Platform
