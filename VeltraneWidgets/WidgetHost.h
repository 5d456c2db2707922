#pragma once

#include "WidgetShared/WidgetSize.h"
#include "WidgetShared/WidgetSnapshot.h"
#include "WidgetShared/WidgetTimeline.h"

#include "Foundation/AppPreferences.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

namespace Platform {
class SystemEvents;
}

namespace VeltraneWidgets {

// The desktop widget's state: the snapshot the app left in the shared suite (read only, size-capped),
// the timeline built from it, the entry in force, the widget's own settings, and the hand-over to the
// app. It looks again at every entry's time, when the suite's or the app settings' folder changes
// (the app replaces its files by rename), and when the wall clock was set, the machine resumed or
// the zone changed. Main thread only.
class WidgetHost : public QObject {
    Q_OBJECT
public:
    // Starts `program` with `arguments`, detached, never through a shell; false when it could not.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    struct Setup {
        std::filesystem::path suiteFile;      // the shared suite that holds the snapshot
        std::filesystem::path settingsFile;   // the widget's own settings
        std::filesystem::path appSettingsFile;   // the app's settings: its light or dark choice
        std::function<std::int64_t()> clock;     // seconds since 1970; the system clock when empty
        // The desktop's zone, asked afresh each time; the system's current zone when empty.
        std::function<std::shared_ptr<const CalendarCore::TimeZone>()> deviceZone;
        std::function<std::vector<std::string>()> preferredLanguages;   // the desktop's when empty
        QString appProgram = QStringLiteral("veltrane");
        Launcher launcher;   // QProcess::startDetached when empty
        bool watchSystemEvents = true;
    };

    // Files above this size are not read: the snapshot is a few kilobytes.
    static constexpr std::uintmax_t maxFileBytes = 1 << 20;

    explicit WidgetHost(Setup setup, QObject* parent = nullptr);
    ~WidgetHost() override;

    // The shared suite, the widget's settings and the app's settings of this user.
    [[nodiscard]] static Setup userSetup();

    [[nodiscard]] const VeltraneUI::WidgetSnapshot& snapshot() const noexcept { return m_snapshot; }
    // False when no snapshot could be read and the fallback one stands in.
    [[nodiscard]] bool snapshotStored() const noexcept { return m_stored; }
    [[nodiscard]] const std::vector<VeltraneUI::WidgetTimeline::Entry>& timeline() const noexcept { return m_timeline; }
    [[nodiscard]] const VeltraneUI::WidgetTimeline::Entry& entry() const { return m_timeline.at(m_current); }
    [[nodiscard]] VeltraneUI::AppPreferences::AppearanceMode appearanceMode() const noexcept { return m_appearance; }

    [[nodiscard]] VeltraneUI::WidgetSize size() const noexcept { return m_size; }
    void setSize(VeltraneUI::WidgetSize size);
    // Where the user left the window, if anywhere.
    [[nodiscard]] std::optional<QPoint> position() const;
    void setPosition(QPoint position);

    // The arguments that open the app: on the shown day's link, or none without a day.
    [[nodiscard]] QStringList openArguments() const;
    // Starts the app with `openArguments()`; false when it could not be started.
    bool openApp();

    // Reads the snapshot and the app's light or dark choice again and rebuilds the timeline.
    void reload();
    // Looks at the clock: moves to the entry in force, or rebuilds a spent timeline.
    void recheckClock();
    // The wall clock was set, the machine woke or the desktop's zone changed: the timeline is built
    // afresh from the time it is now.
    void systemChanged();

    // The instant the timer waits for.
    [[nodiscard]] std::int64_t nextCheck() const noexcept { return m_nextCheck; }

signals:
    // The entry, the snapshot or the appearance changed.
    void changed();
    void sizeChanged();

private:
    [[nodiscard]] std::int64_t now() const;
    void rebuild();
    void schedule();
    void watchFolders();
    void foldersChanged();

    Setup m_setup;
    VeltraneUI::WidgetSnapshot m_snapshot;
    bool m_stored = false;
    std::vector<VeltraneUI::WidgetTimeline::Entry> m_timeline;
    std::size_t m_current = 0;
    VeltraneUI::AppPreferences::AppearanceMode m_appearance = VeltraneUI::AppPreferences::AppearanceMode::system;
    VeltraneUI::WidgetSize m_size = VeltraneUI::WidgetSize::small;
    std::int64_t m_nextCheck = 0;
    QTimer m_timer;
    QTimer m_debounce;
    QFileSystemWatcher m_watcher;
    std::unique_ptr<Platform::SystemEvents> m_systemEvents;
};

// The snapshot stored in the suite file, or none: a missing, oversized or unreadable file, a file
// that is not a regular one, no entry, or one that does not decode. Never writes or locks for writing.
[[nodiscard]] std::optional<VeltraneUI::WidgetSnapshot> readStoredSnapshot(const std::filesystem::path& suiteFile);

} // namespace VeltraneWidgets
