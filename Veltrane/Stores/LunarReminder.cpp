#include "Stores/LunarReminder.h"

#include "Stores/CalendarEvent.h"
#include "Stores/RecordFields.h"

#include "Schedule/ZonedDay.h"

namespace Veltrane {

namespace {

using nlohmann::json;
using VeltraneUI::CivilDate;
using VeltraneUI::ReminderRule;
namespace Fields = RecordFields;

template <class E>
E caseOf(const std::string& raw, E fallback)
{
    return CalendarCore::fromRawValue<E>(raw).value_or(fallback);
}

std::int64_t within(std::int64_t value, std::int64_t low, std::int64_t high, std::int64_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

} // namespace

LunarReminder LunarReminder::make(const ReminderRule& rule, ReferenceTime::Seconds stamp,
                                  const CalendarCore::TimeZone& zone)
{
    LunarReminder reminder;
    reminder.uuid = rule.id;
    reminder.createdAt = stamp;
    reminder.apply(rule, stamp, zone);
    return reminder;
}

void LunarReminder::apply(const ReminderRule& rule, ReferenceTime::Seconds stamp, const CalendarCore::TimeZone& zone)
{
    kindRaw = std::string(rawValue(rule.kind));
    title = rule.trimmedTitle();
    usesLunarCalendar = rule.usesLunarCalendar;
    lunarMonth = rule.lunarMonth;
    lunarDay = rule.lunarDay;
    isLeapMonth = rule.isLeapMonth;
    leapFallbackRaw = std::string(rawValue(rule.leapFallback));
    shortMonthFallbackRaw = std::string(rawValue(rule.shortMonthFallback));
    if (rule.gregorianAnchor) {
        gregorianAnchorDay = rule.gregorianAnchor->description();
        const auto unix = VeltraneUI::ZonedDay::instant(*rule.gregorianAnchor, 0, zone);
        gregorianAnchor = unix ? ReferenceTime::fromUnixSeconds(*unix) : ReferenceTime::distantPast;
    } else {
        gregorianAnchorDay.reset();
        gregorianAnchor.reset();
    }
    leadDays = rule.leadDays;
    triggerTimeMinutes = rule.triggerTimeMinutes;
    isEnabled = rule.isEnabled;
    updatedAt = stamp;
}

ReminderRule LunarReminder::rule(const CalendarCore::TimeZone& zone) const
{
    ReminderRule rule;
    rule.id = uuid;
    rule.kind = caseOf(kindRaw, VeltraneUI::ReminderKind::lunarRecurring);
    rule.title = title;
    rule.usesLunarCalendar = usesLunarCalendar;
    rule.lunarMonth = lunarMonth;
    rule.lunarDay = lunarDay;
    rule.isLeapMonth = isLeapMonth;
    rule.leapFallback = caseOf(leapFallbackRaw, VeltraneUI::LeapFallback::sameDayInNormalMonth);
    rule.shortMonthFallback = caseOf(shortMonthFallbackRaw, VeltraneUI::ShortMonthFallback::lastDayOfMonth);
    if (gregorianAnchorDay)
        rule.gregorianAnchor = parseAnchorDay(*gregorianAnchorDay);
    if (!rule.gregorianAnchor && gregorianAnchor)
        rule.gregorianAnchor = civilDateAndMinutes(*gregorianAnchor, zone).date;
    rule.leadDays = within(leadDays, 0, ReminderRule::maxLeadDays, defaultLeadDays);
    rule.triggerTimeMinutes = within(triggerTimeMinutes, 0, 1439, defaultTriggerTimeMinutes);
    rule.isEnabled = isEnabled;
    return rule;
}

std::optional<CivilDate> LunarReminder::parseAnchorDay(std::string_view text)
{
    const auto day = CivilDate::fromDashedNumbers(text);
    if (!day || day->month < 1 || day->month > 12 || day->day < 1 || day->day > 31)
        return std::nullopt;
    return day;
}

void to_json(json& out, const LunarReminder& reminder)
{
    out = json::object();
    out["uuid"] = Fields::uuidText(reminder.uuid);
    out["kindRaw"] = reminder.kindRaw;
    out["title"] = reminder.title;
    out["usesLunarCalendar"] = reminder.usesLunarCalendar;
    Fields::setOptional(out, "lunarMonth", reminder.lunarMonth);
    Fields::setOptional(out, "lunarDay", reminder.lunarDay);
    out["isLeapMonth"] = reminder.isLeapMonth;
    out["leapFallbackRaw"] = reminder.leapFallbackRaw;
    out["shortMonthFallbackRaw"] = reminder.shortMonthFallbackRaw;
    Fields::setOptional(out, "gregorianAnchor", reminder.gregorianAnchor);
    Fields::setOptional(out, "gregorianAnchorDay", reminder.gregorianAnchorDay);
    out["leadDays"] = reminder.leadDays;
    out["triggerTimeMinutes"] = reminder.triggerTimeMinutes;
    out["isSilent"] = reminder.isSilent;
    out["isEnabled"] = reminder.isEnabled;
    out["createdAt"] = reminder.createdAt;
    out["updatedAt"] = reminder.updatedAt;
}

void from_json(const json& in, LunarReminder& reminder)
{
    const json& record = Fields::object(in);
    reminder.uuid = Fields::requiredUuid(record, "uuid");
    reminder.kindRaw = Fields::text(record, "kindRaw").value_or("lunarRecurring");
    reminder.title = Fields::text(record, "title").value_or("");
    reminder.usesLunarCalendar = Fields::boolean(record, "usesLunarCalendar").value_or(true);
    reminder.lunarMonth = Fields::integer(record, "lunarMonth");
    reminder.lunarDay = Fields::integer(record, "lunarDay");
    reminder.isLeapMonth = Fields::boolean(record, "isLeapMonth").value_or(false);
    reminder.leapFallbackRaw = Fields::text(record, "leapFallbackRaw").value_or("sameDayInNormalMonth");
    reminder.shortMonthFallbackRaw = Fields::text(record, "shortMonthFallbackRaw").value_or("lastDayOfMonth");
    reminder.gregorianAnchor = Fields::instant(record, "gregorianAnchor");
    reminder.gregorianAnchorDay = Fields::text(record, "gregorianAnchorDay");
    reminder.leadDays = Fields::integer(record, "leadDays").value_or(LunarReminder::defaultLeadDays);
    reminder.triggerTimeMinutes =
        Fields::integer(record, "triggerTimeMinutes").value_or(LunarReminder::defaultTriggerTimeMinutes);
    reminder.isSilent = Fields::boolean(record, "isSilent").value_or(false);
    reminder.isEnabled = Fields::boolean(record, "isEnabled").value_or(true);
    reminder.createdAt = Fields::instant(record, "createdAt").value_or(ReferenceTime::now());
    reminder.updatedAt = Fields::instant(record, "updatedAt").value_or(reminder.createdAt);
}

} // namespace Veltrane
