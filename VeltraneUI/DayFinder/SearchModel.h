#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <CalendarCore/CalendarBasis.h>

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace VeltraneUI {

class LunarLookup;

// One typed line as places to go: a date or year to jump to, a solar term's days, festivals' days,
// the user's events and reminders. Pure: every call works on the values it is given.
namespace SearchModel {

// Festivals are the twelve traditional ones.
enum class Group { dateJump, solarTerm, festival, event, reminder };
inline constexpr std::array<Group, 5> allGroups{Group::dateJump, Group::solarTerm, Group::festival, Group::event,
                                                Group::reminder};
[[nodiscard]] std::string_view rawValue(Group group) noexcept;

struct Result {
    Group group = Group::dateJump;
    std::string title;
    std::optional<CivilDate> date;        // none for a reminder without an upcoming day
    std::optional<QUuid> eventID;
    std::optional<QUuid> reminderID;

    // group:title:YYYY-MM-DD (nothing after the second colon without a date); not unique.
    [[nodiscard]] std::string id() const;
    friend bool operator==(const Result&, const Result&) = default;
};

struct Output {
    std::vector<Result> results;                 // in group order
    std::optional<std::int64_t> outOfRangeYear;  // a typed year outside 1901-2100

    [[nodiscard]] bool isEmpty() const noexcept { return results.empty(); }
    [[nodiscard]] std::vector<Result> inGroup(Group group) const;
};

// The events and reminders to search, with their titles trimmed and folded once, so that a keystroke
// does not fold them again. Immutable after it is made.
class Corpus {
public:
    Corpus() = default;
    Corpus(std::vector<EventItem> events, std::vector<ReminderRule> reminders);

    struct Entry {
        std::string title;   // trimmed
        QString folded;
    };
    [[nodiscard]] const std::vector<EventItem>& events() const noexcept { return m_events; }
    [[nodiscard]] const std::vector<ReminderRule>& reminders() const noexcept { return m_reminders; }
    [[nodiscard]] const std::vector<Entry>& eventEntries() const noexcept { return m_eventEntries; }
    [[nodiscard]] const std::vector<Entry>& reminderEntries() const noexcept { return m_reminderEntries; }
    // By event, the result it gives when it matches: made once, copied out at each keystroke.
    [[nodiscard]] const std::vector<Result>& eventResults() const noexcept { return m_eventResults; }

private:
    std::vector<EventItem> m_events;
    std::vector<ReminderRule> m_reminders;
    std::vector<Entry> m_eventEntries;
    std::vector<Entry> m_reminderEntries;
    std::vector<Result> m_eventResults;
};

// Never fails: an inner failure only leaves a result out. `lookup` may be null (reminders then carry
// no date). A solar term is found by any of its names, a festival by its name in `language`; the days
// are reckoned as `basis` does. Every match is listed, group by group, in the order found: nothing is
// sorted, limited or merged.
[[nodiscard]] Output search(const QString& query, const Corpus& corpus, const CivilDate& today, Language language,
                            CalendarCore::CalendarBasis basis, LunarLookup* lookup);
[[nodiscard]] Output search(const QString& query, const std::vector<EventItem>& events, const CivilDate& today,
                            Language language, CalendarCore::CalendarBasis basis,
                            const std::vector<ReminderRule>& reminders, LunarLookup* lookup);

// A result's day when it names a day that exists in 1901-2100; a typed "2026-02-31" names none.
[[nodiscard]] std::optional<CivilDate> openableDate(const Result& result);

} // namespace SearchModel

} // namespace VeltraneUI
