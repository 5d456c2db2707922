#pragma once

#include "Stores/ReferenceTime.h"

#include "Foundation/Language.h"
#include "Schedule/EventItem.h"

#include <Platform/Defaults.h>
#include <Platform/SystemCalendarStore.h>

#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Veltrane {

// Keeps one calendar of the system calendar folders, the write calendar, as a copy of the user's
// own events, and finds what was changed there. Each sync writes, updates and removes system events
// so that the write calendar follows the app's events, links each app event to its system event, and
// reports the edits made on the system side for the app to apply. It keeps no state in memory: the
// links live in three keys of `defaults`. Main thread only.
//
// What the app cannot express is never lost: a system rule with an interval, BY-parts or COUNT reads
// as the app's custom repeat and is left as it is when the event is written back, and so are EXDATEs,
// overrides, further alarms and unknown properties. An event found in the write calendar that the
// app does not know is reported with an identifier derived from its system identifier, and linked
// only at a later sync that finds the app has stored it. A file that cannot be read, or a missing
// root, is never taken for a deletion, and the write calendar is not made again while the root is
// missing. Only an edit in the app rewrites a file, so a sync after a sync is quiet and a file nobody
// edited in the app stays byte for byte as it was; a file with a field that is not UTF-8 is never
// written.
class SystemCalendarWriter {
public:
    static constexpr std::string_view writeCalendarIDKey = "systemCalendar.writeCalendarID";
    static constexpr std::string_view writeMapKey = "systemCalendar.writeMap";
    static constexpr std::string_view writeSeenKey = "systemCalendar.writeSeen";
    static constexpr std::string_view calendarAccount = "local";
    static constexpr std::string_view calendarFolder = "veltrane";

    struct Upsert {
        VeltraneUI::EventItem event;
    };
    struct Delete {
        QUuid id;
    };
    // An edit found on the system side.
    using Inbound = std::variant<Upsert, Delete>;

    // `store` defaults to the folders configured in `defaults`; `zoneID` is the current zone (IANA).
    explicit SystemCalendarWriter(Platform::Defaults defaults, std::unique_ptr<Platform::SystemCalendarStore> store = nullptr,
                                  std::string zoneID = {});

    // True when the app may write the calendar folders; asks `askUser` once when nothing was decided.
    bool requestAccess(const std::function<bool()>& askUser);

    // One round: `events` are the app's own events, `updatedAt` their change stamps, `title` the
    // write calendar's title. Gives the edits found: deletions and changes first, then new events.
    std::vector<Inbound> sync(std::span<const VeltraneUI::EventItem> events,
                              const std::map<QUuid, ReferenceTime::Seconds>& updatedAt, std::string_view title);

    // Removes the write calendar (when it exists) and the three keys.
    void removeCalendar();

    // The write calendar's title in an interface language.
    [[nodiscard]] static std::string_view calendarTitle(VeltraneUI::Language language) noexcept;
    // The app id given to an event taken in from the write calendar.
    [[nodiscard]] static QUuid takenInID(std::string_view itemID);

    [[nodiscard]] Platform::SystemCalendarStore& store() noexcept { return *m_store; }

private:
    Platform::Defaults m_defaults;
    std::unique_ptr<Platform::SystemCalendarStore> m_store;
    std::string m_zoneID;
};

} // namespace Veltrane
