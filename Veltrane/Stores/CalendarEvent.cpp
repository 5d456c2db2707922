#include "Stores/CalendarEvent.h"

#include "Stores/CurrentZone.h"
#include "Stores/RecordFields.h"

#include "Schedule/ZoneCache.h"

#include <CalendarCore/TimeZone.h>

#include <algorithm>

namespace Veltrane {

namespace {

using nlohmann::json;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
namespace Fields = RecordFields;

ReferenceTime::Seconds instantOf(const CivilDate& day, std::int64_t minutes, const CalendarCore::TimeZone& zone)
{
    const auto unix = VeltraneUI::ZonedDay::instant(day, minutes, zone);
    return unix ? ReferenceTime::fromUnixSeconds(*unix) : ReferenceTime::distantPast;
}

std::string excludedText(const std::set<CivilDate>& days)
{
    std::string text;
    for (const CivilDate& day : days) {   // the set is ordered by year, month, day
        if (!text.empty())
            text += ',';
        text += day.description();
    }
    return text;
}

} // namespace

VeltraneUI::ZonedDay::DateAndMinutes civilDateAndMinutes(ReferenceTime::Seconds instant,
                                                         const CalendarCore::TimeZone& zone)
{
    const auto unix = ReferenceTime::unixSeconds(instant);
    if (unix)
        if (const auto result = VeltraneUI::ZonedDay::civilDateAndMinutes(*unix, zone))
            return *result;
    return {CivilDate{2001, 1, 1}, 0};   // not a number: the reference day
}

CalendarEvent CalendarEvent::make(const EventItem& item, ReferenceTime::Seconds stamp,
                                  VeltraneUI::ZoneCache& zones)
{
    CalendarEvent event;
    event.uuid = item.id;
    event.createdAt = stamp;
    event.apply(item, stamp, zones);
    return event;
}

CalendarEvent CalendarEvent::make(const EventItem& item, ReferenceTime::Seconds stamp)
{
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    return make(item, stamp, zones);
}

void CalendarEvent::apply(const EventItem& item, ReferenceTime::Seconds stamp)
{
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    apply(item, stamp, zones);
}

void CalendarEvent::apply(const EventItem& item, ReferenceTime::Seconds stamp, VeltraneUI::ZoneCache& zones)
{
    const CalendarCore::TimeZone& zone = zones.zone(item.timeZoneID);
    title = item.trimmedTitle();
    isAllDay = item.isAllDay;
    startAt = instantOf(item.start, item.startMinutes, zone);
    endAt = instantOf(item.end, item.endMinutes, zone);
    timeZoneID = item.timeZoneID;
    recurrenceRuleRaw = std::string(rawValue(item.recurrence));
    categoryRaw = std::string(rawValue(item.category));
    alarmOffsetMinutes = item.alarmOffsetMinutes;
    location = item.location;
    url = item.url;
    tagsRaw = item.tagsRaw;
    colorToken = item.colorToken;
    notes = item.notes;
    excludedDatesRaw = excludedText(item.excludedDates);
    repeatUntilRaw = item.repeatUntil ? std::optional(item.repeatUntil->description()) : std::nullopt;
    updatedAt = stamp;
}

EventItem CalendarEvent::eventItem() const
{
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    return eventItem(zones.zone(timeZoneID));
}

EventItem CalendarEvent::eventItem(const CalendarCore::TimeZone& zone) const
{
    EventItem item;
    const auto start = civilDateAndMinutes(startAt, zone);
    const auto end = civilDateAndMinutes(endAt, zone);
    item.id = uuid;
    item.source = EventItem::Source::local;
    item.title = title;
    item.isAllDay = isAllDay;
    item.start = start.date;
    item.startMinutes = start.minutes;
    item.end = end.date;
    item.endMinutes = end.minutes;
    item.timeZoneID = timeZoneID;
    item.recurrence = CalendarCore::fromRawValue<EventItem::Recurrence>(recurrenceRuleRaw).value_or(EventItem::Recurrence::none);
    item.alarmOffsetMinutes = alarmOffsetMinutes;
    item.location = location;
    item.url = url;
    item.tagsRaw = tagsRaw;
    item.colorToken = colorToken;
    item.notes = notes;
    item.category = CalendarCore::fromRawValue<EventItem::Category>(categoryRaw).value_or(EventItem::Category::personal);
    std::size_t from = 0;
    while (from <= excludedDatesRaw.size()) {
        const std::size_t comma = std::min(excludedDatesRaw.find(',', from), excludedDatesRaw.size());
        if (const auto day = parseDay(std::string_view(excludedDatesRaw).substr(from, comma - from)))
            item.excludedDates.insert(*day);
        from = comma + 1;
    }
    if (repeatUntilRaw)
        item.repeatUntil = parseDay(*repeatUntilRaw);
    return item;
}

std::optional<CivilDate> CalendarEvent::parseDay(std::string_view text)
{
    return CivilDate::fromDashedNumbers(text);
}

void to_json(json& out, const CalendarEvent& event)
{
    out = json::object();
    out["uuid"] = Fields::uuidText(event.uuid);
    out["title"] = event.title;
    out["isAllDay"] = event.isAllDay;
    out["startAt"] = event.startAt;
    out["endAt"] = event.endAt;
    out["timeZoneID"] = event.timeZoneID;
    out["recurrenceRuleRaw"] = event.recurrenceRuleRaw;
    Fields::setOptional(out, "alarmOffsetMinutes", event.alarmOffsetMinutes);
    Fields::setOptional(out, "location", event.location);
    Fields::setOptional(out, "url", event.url);
    Fields::setOptional(out, "tagsRaw", event.tagsRaw);
    Fields::setOptional(out, "colorToken", event.colorToken);
    Fields::setOptional(out, "notes", event.notes);
    out["categoryRaw"] = event.categoryRaw;
    out["excludedDatesRaw"] = event.excludedDatesRaw;
    Fields::setOptional(out, "repeatUntilRaw", event.repeatUntilRaw);
    out["createdAt"] = event.createdAt;
    out["updatedAt"] = event.updatedAt;
}

void from_json(const json& in, CalendarEvent& event)
{
    const json& record = Fields::object(in);
    const ReferenceTime::Seconds now = ReferenceTime::now();
    event.uuid = Fields::requiredUuid(record, "uuid");
    event.title = Fields::text(record, "title").value_or("");
    event.isAllDay = Fields::boolean(record, "isAllDay").value_or(false);
    event.startAt = Fields::instant(record, "startAt").value_or(now);
    event.endAt = Fields::instant(record, "endAt").value_or(event.startAt);
    auto zoneID = Fields::text(record, "timeZoneID");
    event.timeZoneID = zoneID ? std::move(*zoneID) : currentZoneID();
    event.recurrenceRuleRaw = Fields::text(record, "recurrenceRuleRaw").value_or("none");
    event.alarmOffsetMinutes = Fields::integer(record, "alarmOffsetMinutes");
    event.location = Fields::text(record, "location");
    event.url = Fields::text(record, "url");
    event.tagsRaw = Fields::text(record, "tagsRaw");
    event.colorToken = Fields::text(record, "colorToken");
    event.notes = Fields::text(record, "notes");
    event.categoryRaw = Fields::text(record, "categoryRaw").value_or("personal");
    event.excludedDatesRaw = Fields::text(record, "excludedDatesRaw").value_or("");
    event.repeatUntilRaw = Fields::text(record, "repeatUntilRaw");
    event.createdAt = Fields::instant(record, "createdAt").value_or(now);
    event.updatedAt = Fields::instant(record, "updatedAt").value_or(event.createdAt);
}

} // namespace Veltrane
