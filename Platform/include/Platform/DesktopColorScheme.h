#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

// The desktop's light or dark preference, as the XDG desktop portal publishes it
// (org.freedesktop.appearance color-scheme: 0, 1, 2).
enum class ColorSchemePreference { noPreference, preferDark, preferLight };

// Watches the portal's colour-scheme setting over D-Bus. The first read is asynchronous, so the main
// thread never waits on the bus; no bus or no portal is a normal outcome and leaves the preference
// unknown. Main thread only.
class DesktopColorScheme {
public:
    // Called on the main thread when the first answer arrives and whenever the setting changes.
    using Listener = std::function<void(ColorSchemePreference)>;

    // Watches the session bus, or the bus at `busAddress` when it is not empty.
    explicit DesktopColorScheme(Listener listener, const std::string& busAddress = {});
    ~DesktopColorScheme();
    DesktopColorScheme(const DesktopColorScheme&) = delete;
    DesktopColorScheme& operator=(const DesktopColorScheme&) = delete;

    // None until the portal has answered, and for good when there is no bus or no portal.
    [[nodiscard]] std::optional<ColorSchemePreference> current() const noexcept;

    // True once the first read has finished, with an answer or an error.
    [[nodiscard]] bool settled() const noexcept;

    // The preference a setting value stands for; none for a value that is no unsigned 0 to 2.
    [[nodiscard]] static std::optional<ColorSchemePreference> fromPortalValue(long long value) noexcept;

private:
    class Watcher;
    std::unique_ptr<Watcher> m_watcher;
};

} // namespace Platform
