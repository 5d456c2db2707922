#pragma once

#include "Settings/CalendarAccess.h"
#include "Schedule/EventItem.h"

#include <Platform/Defaults.h>
#include <Platform/SystemCalendarStore.h>

#include <QObject>
#include <QUuid>

#include <CalendarCore/TimeZone.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltrane {

// Read-only access to the system calendars: the access state, the calendar list for the picker,
// the user's choice of calendars, and a mirror of the chosen calendars' occurrences in a window of
// days around a centre, each one EventItem with source `system`. The app's own write calendar is
// never mirrored. A change in the calendar folders refreshes the mirror. Lives on the main thread;
// the mirror's folders are read on a worker thread, one read at a time, and the newest result is
// posted back (mirrorChanged, only when it differs), so that a hostile or huge folder never stalls the window.
class SystemCalendarService : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view selectedIDsKey = "systemCalendar.selectedIDs";
    static constexpr std::string_view writeCalendarIDKey = "systemCalendar.writeCalendarID";
    static constexpr std::int64_t defaultSpanDays = 120;
    // The app re-centres the window when the shown day lies further than this from the centre.
    static constexpr std::int64_t recentreSeconds = 5'184'000;

    // `defaults` holds the selection and the write calendar's identifier; `store` the folders, or
    // the store configured in `defaults` when none is given. Reads nothing yet.
    explicit SystemCalendarService(Platform::Defaults defaults,
                                   std::unique_ptr<Platform::SystemCalendarStore> store = nullptr,
                                   std::int64_t center = currentUnixSeconds(), QObject* parent = nullptr);
    // Waits for a read in progress, whose result is then dropped.
    ~SystemCalendarService() override;

    [[nodiscard]] VeltraneUI::CalendarAccess::State state() const noexcept { return m_state; }
    [[nodiscard]] const std::vector<VeltraneUI::EventItem>& mirror() const noexcept { return m_mirror; }
    [[nodiscard]] const std::vector<VeltraneUI::PickerCalendar>& calendars() const noexcept { return m_calendars; }
    [[nodiscard]] const std::set<std::string>& selectedCalendarIDs() const noexcept { return m_selected; }
    [[nodiscard]] bool selectionLoaded() const noexcept { return m_selectionLoaded; }
    [[nodiscard]] std::int64_t center() const noexcept { return m_center; }
    // Whether a read of the folders for the mirror is under way or waiting.
    [[nodiscard]] bool isReading() const noexcept { return m_reading; }
    [[nodiscard]] Platform::SystemCalendarStore& store() noexcept { return *m_store; }

    void refreshState();
    void loadCalendars();
    // Moves the centre to `around` (Unix seconds) when given, then mirrors center ± spanDays: at
    // once when nothing is to be shown, else when the read posts its result.
    void refreshMirror(std::optional<std::int64_t> around, std::int64_t spanDays);
    void reload();
    // Asks `askUser` when nothing was decided yet; then refreshes.
    void requestAccess(const std::function<bool()>& askUser);
    // The app's own access answer, as if the user answered now; then reloads.
    void setAccessAllowed(bool allowed);
    // Reads the calendars from `root` from now on (kept in the settings); then reloads.
    void setRoot(const std::filesystem::path& root);
    // Publishes the set; stores it once the stored selection has been loaded and when it changed.
    void setSelectedCalendarIDs(const std::set<std::string>& ids);

    // The app shell's rule: a shown instant further than recentreSeconds from the centre.
    [[nodiscard]] static bool needsRecentre(std::int64_t center, std::int64_t shown) noexcept;
    // The identifier of an occurrence: a name-based UUID of event key "|" start text.
    [[nodiscard]] static QUuid occurrenceID(std::string_view eventKey, double startSeconds);
    // Seconds as the shortest decimal that reads back, with ".0" after a whole number.
    [[nodiscard]] static std::string startText(double seconds);
    [[nodiscard]] static std::int64_t currentUnixSeconds();

signals:
    void stateChanged();
    void mirrorChanged();
    void calendarsChanged();
    void selectedCalendarIDsChanged();

private:
    struct MirrorRead {
        std::uint64_t generation = 0;
        std::set<std::string> selected;
        std::optional<std::string> writeCalendarID;
        std::int64_t windowStart = 0;
        std::int64_t windowEnd = 0;
        std::string zoneID;
        std::shared_ptr<const CalendarCore::TimeZone> zone;
    };
    void startRead(MirrorRead read);
    void finishRead(std::uint64_t generation, std::vector<VeltraneUI::EventItem> items);
    void publishMirror(std::vector<VeltraneUI::EventItem> items);
    // Emits mirrorChanged only for a mirror that differs from the one shown.
    void publishIfChanged(std::vector<VeltraneUI::EventItem> items);
    // The mirror's items from the folders under `root`; runs on the worker thread.
    [[nodiscard]] static std::vector<VeltraneUI::EventItem> readMirror(const Platform::Defaults& defaults,
                                                                       const std::filesystem::path& root,
                                                                       const MirrorRead& read);

    Platform::Defaults m_defaults;
    std::unique_ptr<Platform::SystemCalendarStore> m_store;
    VeltraneUI::CalendarAccess::State m_state = VeltraneUI::CalendarAccess::State::notDetermined;
    std::vector<VeltraneUI::EventItem> m_mirror;
    std::vector<VeltraneUI::PickerCalendar> m_calendars;
    std::set<std::string> m_selected;
    bool m_selectionLoaded = false;
    std::int64_t m_center = 0;
    std::uint64_t m_generation = 0;
    bool m_reading = false;
    std::optional<MirrorRead> m_pendingRead;
    std::thread m_worker;
};

} // namespace Veltrane
