#pragma once

#include "Foundation/LunarLookup.h"
#include "Schedule/EventItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Failure messages show days as 2026-03-05 rather than bytes.
inline void PrintTo(const CivilDate& date, std::ostream* out)
{
    *out << date.description();
}

} // namespace VeltraneUI

namespace VeltraneUI::ScheduleFixtures {

// A local, all-day-free event of one day with a fixed id, the given repeat and days.
inline EventItem event(EventItem::Recurrence recurrence, const CivilDate& start,
                       std::optional<CivilDate> end = std::nullopt, std::initializer_list<CivilDate> excluded = {},
                       std::optional<CivilDate> repeatUntil = std::nullopt)
{
    EventItem item;
    item.id = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    item.title = "Tea";
    item.start = start;
    item.startMinutes = 600;
    item.end = end.value_or(start);
    item.endMinutes = 660;
    item.timeZoneID = "Asia/Taipei";
    item.recurrence = recurrence;
    item.excludedDates = excluded;
    item.repeatUntil = repeatUntil;
    return item;
}

// One field of a record in an editor's save over a copy changed elsewhere meanwhile.
template <class Record>
struct FieldEdit {
    std::string_view name;
    void (*mine)(Record&);     // the user's change in the editor
    void (*theirs)(Record&);   // a change of the stored copy made elsewhere meanwhile
};

// `Record::withEditsOf` field by field: with every field changed elsewhere, the user's change of one
// field wins and every other field keeps what the store holds; nothing typed takes nothing.
template <class Record>
void expectEditsTakenFieldByField(const Record& baseline, std::span<const FieldEdit<Record>> fields)
{
    Record storedNow = baseline;
    for (const FieldEdit<Record>& field : fields)
        field.theirs(storedNow);
    EXPECT_EQ(storedNow.withEditsOf(baseline, baseline), storedNow) << "nothing typed, nothing taken";
    for (const FieldEdit<Record>& field : fields) {
        SCOPED_TRACE(field.name);
        Record edited = baseline;
        field.mine(edited);
        ASSERT_NE(edited, baseline);
        Record expected = storedNow;
        field.mine(expected);
        EXPECT_EQ(storedNow.withEditsOf(baseline, edited), expected);
        // Untouched elsewhere, the field still takes the user's change.
        EXPECT_EQ(baseline.withEditsOf(baseline, edited), edited);
    }
}

// The process-wide lookup of the china reckoning.
inline LunarLookup& chinaLookup()
{
    return LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

// Seconds since 1970 of `hour`:`minute` on `date` on a clock `offsetSeconds` east of Greenwich.
inline std::int64_t instant(const CivilDate& date, std::int64_t hour, std::int64_t minute,
                            std::int64_t offsetSeconds = 0)
{
    return (*date.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + hour * 3600 + minute * 60 - offsetSeconds;
}

} // namespace VeltraneUI::ScheduleFixtures
