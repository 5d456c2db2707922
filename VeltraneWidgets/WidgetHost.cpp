#include "WidgetHost.h"

#include "Foundation/DeepLink.h"
#include "Foundation/DesktopLocale.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>
#include <Platform/Clock.h>
#include <Platform/Defaults.h>
#include <Platform/SystemEvents.h>

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace VeltraneWidgets {

namespace {

namespace fs = std::filesystem;
using VeltraneUI::WidgetSize;
using VeltraneUI::WidgetSnapshot;
namespace WidgetTimeline = VeltraneUI::WidgetTimeline;

constexpr std::string_view sizeKey = "widget.size";
constexpr std::string_view positionKey = "widget.position";
// Several folder events come with one replacement (the temporary, the rename, the lock file).
constexpr int debounceMilliseconds = 100;
// Timers are not trusted across a suspend; the clock is looked at at least this often.
constexpr std::int64_t longestWaitSeconds = 15 * 60;
// Seconds from 1970 to 2001-01-01T00:00:00Z, the snapshot's own epoch.
constexpr double referenceEpoch = 978'307'200;

// True when `file` is a regular file (after links) no larger than the cap: a FIFO or a device would
// block the reader, a huge file would stall it.
bool readableFile(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status))
        return false;
    const std::uintmax_t bytes = fs::file_size(file, error);
    return !error && bytes <= WidgetHost::maxFileBytes;
}

// The folder itself when it exists, else the nearest ancestor that does, so that its creation is seen.
QString watchableFolder(fs::path folder)
{
    std::error_code error;
    while (!folder.empty() && !fs::is_directory(folder, error)) {
        const fs::path parent = folder.parent_path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return QString::fromStdString(folder.string());
}

std::int64_t systemSeconds()
{
    return Platform::Clock::wholeUnixSeconds();
}

std::shared_ptr<const CalendarCore::TimeZone> systemZone()
{
    if (std::shared_ptr<const CalendarCore::TimeZone> zone = CalendarCore::SystemTimeZone::current())
        return zone;
    return std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
}

std::string currentZoneName()
{
    const auto zone = CalendarCore::SystemTimeZone::current();
    return zone ? std::string(zone->name()) : std::string("UTC");
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

// The app beside this program when it is there (an installed or a built tree), else by name.
QString besideProgram()
{
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/veltrane"));
    return beside.isExecutable() ? beside.absoluteFilePath() : QStringLiteral("veltrane");
}

} // namespace

std::optional<WidgetSnapshot> readStoredSnapshot(const fs::path& suiteFile)
{
    if (!readableFile(suiteFile))
        return std::nullopt;
    const auto data = Platform::Defaults(suiteFile).data(WidgetSnapshot::defaultsKey);
    if (!data)
        return std::nullopt;
    return WidgetSnapshot::decode(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

WidgetHost::Setup WidgetHost::userSetup()
{
    const fs::path configFolder = Platform::Defaults::standard().file().parent_path();
    Setup setup;
    setup.suiteFile = Platform::Defaults::groupContainer() / (std::string(WidgetSnapshot::appGroup) + ".defaults.json");
    setup.settingsFile = configFolder / "widget.json";
    setup.appSettingsFile = Platform::Defaults::standard().file();
    setup.appProgram = besideProgram();
    return setup;
}

WidgetHost::WidgetHost(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    if (!m_setup.clock)
        m_setup.clock = systemSeconds;
    if (!m_setup.deviceZone)
        m_setup.deviceZone = systemZone;
    if (!m_setup.preferredLanguages)
        m_setup.preferredLanguages = [] { return VeltraneUI::DesktopLocale::current().preferredLanguages; };
    if (!m_setup.launcher)
        m_setup.launcher = startDetached;

    if (readableFile(m_setup.settingsFile))
        if (const auto stored = Platform::Defaults(m_setup.settingsFile).string(sizeKey))
            if (const auto size = CalendarCore::fromRawValue<WidgetSize>(*stored);
                size && std::ranges::any_of(VeltraneUI::widgetWindowSizes, [&](const auto& row) { return row.size == *size; }))
                m_size = *size;

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &WidgetHost::recheckClock);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMilliseconds);
    connect(&m_debounce, &QTimer::timeout, this, &WidgetHost::foldersChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_debounce, qOverload<>(&QTimer::start));
    watchFolders();
    if (m_setup.watchSystemEvents)
        m_systemEvents = std::make_unique<Platform::SystemEvents>([this](Platform::SystemEvents::Change) { systemChanged(); });
    reload();
}

WidgetHost::~WidgetHost() = default;

std::int64_t WidgetHost::now() const
{
    return m_setup.clock();
}

void WidgetHost::setSize(WidgetSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    (void)Platform::Defaults(m_setup.settingsFile).setString(sizeKey, VeltraneUI::rawValue(size));
    emit sizeChanged();
}

std::optional<QPoint> WidgetHost::position() const
{
    if (!readableFile(m_setup.settingsFile))
        return std::nullopt;
    const auto stored = Platform::Defaults(m_setup.settingsFile).array(positionKey);
    if (!stored || stored->size() != 2 || !(*stored)[0].is_number_integer() || !(*stored)[1].is_number_integer())
        return std::nullopt;
    const auto x = (*stored)[0].get<std::int64_t>();
    const auto y = (*stored)[1].get<std::int64_t>();
    constexpr std::int64_t limit = 1'000'000;   // far beyond any screen, well inside int
    if (std::abs(x) > limit || std::abs(y) > limit)
        return std::nullopt;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

void WidgetHost::setPosition(QPoint position)
{
    if (this->position() == position)
        return;
    (void)Platform::Defaults(m_setup.settingsFile).setArray(positionKey, nlohmann::json::array({position.x(), position.y()}));
}

QStringList WidgetHost::openArguments() const
{
    const auto& day = entry().day;
    if (!day)
        return {};
    // "--" ends the options, so the link can never be read as one.
    return {QStringLiteral("--"), QString::fromStdString(VeltraneUI::DeepLink::day(day->date).url())};
}

bool WidgetHost::openApp()
{
    return m_setup.launcher(m_setup.appProgram, openArguments());
}

void WidgetHost::reload()
{
    if (auto stored = readStoredSnapshot(m_setup.suiteFile)) {
        m_snapshot = std::move(*stored);
        m_stored = true;
    } else {
        const std::vector<std::string> languages = m_setup.preferredLanguages();
        m_snapshot = WidgetSnapshot::fallback(languages, currentZoneName(), static_cast<double>(now()) - referenceEpoch);
        m_stored = false;
    }
    m_appearance = VeltraneUI::AppPreferences::AppearanceMode::system;
    if (readableFile(m_setup.appSettingsFile))
        if (const auto prefs = VeltraneUI::AppPreferences::load(Platform::Defaults(m_setup.appSettingsFile)))
            m_appearance = prefs->appearanceMode;
    rebuild();
}

void WidgetHost::rebuild()
{
    const std::int64_t at = now();
    m_timeline = WidgetTimeline::entries(m_snapshot, at, *m_setup.deviceZone());
    m_current = WidgetTimeline::current(m_timeline, at);
    schedule();
    emit changed();
}

void WidgetHost::recheckClock()
{
    const std::int64_t at = now();
    if (WidgetTimeline::spent(m_timeline, at)) {
        rebuild();
        return;
    }
    const std::size_t current = WidgetTimeline::current(m_timeline, at);
    const bool moved = current != m_current;
    m_current = current;
    schedule();
    if (moved)
        emit changed();
}

void WidgetHost::systemChanged()
{
    rebuild();
}

void WidgetHost::schedule()
{
    const std::int64_t at = now();
    m_nextCheck = WidgetTimeline::nextCheck(m_timeline, at);
    const std::int64_t wait = std::clamp<std::int64_t>(m_nextCheck - at, 0, longestWaitSeconds);
    m_timer.start(std::chrono::milliseconds(wait * 1000));
}

void WidgetHost::watchFolders()
{
    const QStringList wanted{watchableFolder(m_setup.suiteFile.parent_path()),
                             watchableFolder(m_setup.appSettingsFile.parent_path())};
    const QStringList watched = m_watcher.directories();
    for (const QString& folder : watched)
        if (!wanted.contains(folder))
            m_watcher.removePath(folder);
    for (const QString& folder : wanted)
        if (!folder.isEmpty() && !m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
}

void WidgetHost::foldersChanged()
{
    // A folder made since (the app's first run) is watched from now on.
    watchFolders();
    reload();
}

} // namespace VeltraneWidgets
