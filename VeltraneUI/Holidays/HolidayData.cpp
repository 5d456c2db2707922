#include "Holidays/HolidayData.h"

#include "Holidays/BoundedJson.h"
#include "Holidays/BundledHolidayDocument.h"

#include "Foundation/JumpLanding.h"

#include <CalendarCore/WeekNumber.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace VeltraneUI {

namespace {

using nlohmann::json;

// Thrown inside decoding only; decode() turns it into "nothing".
struct Unreadable {};

const json& member(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        throw Unreadable{};
    return *found;
}

const json* optionalMember(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

const json& objectMember(const json& object, const char* key)
{
    const json& value = member(object, key);
    if (!value.is_object())
        throw Unreadable{};
    return value;
}

std::int64_t integer(const json& value)
{
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw Unreadable{};
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer())
        throw Unreadable{};
    return value.get<std::int64_t>();
}

std::string text(const json& value)
{
    if (!value.is_string())
        throw Unreadable{};
    return value.get<std::string>();
}

HolidayData::LocalizedText localizedText(const json& value)
{
    if (!value.is_object())
        throw Unreadable{};
    HolidayData::LocalizedText result;
    for (const auto& [language, entry] : value.items())
        result.emplace(language, text(entry));
    return result;
}

std::optional<std::string> optionalText(const json& object, const char* key)
{
    const json* value = optionalMember(object, key);
    return value ? std::optional(text(*value)) : std::nullopt;
}

HolidayData::Source decodeSource(const json& value)
{
    if (!value.is_object())
        throw Unreadable{};
    return {
        .title = localizedText(member(value, "title")),
        .url = text(member(value, "url")),
        .publishedOn = optionalText(value, "published_on"),
        .checkedAt = optionalText(value, "checked_at"),
    };
}

HolidayData::Item decodeItem(const json& value)
{
    if (!value.is_object())
        throw Unreadable{};
    HolidayData::Item item{
        .k = text(member(value, "k")),
        .from = text(member(value, "from")),
        .to = text(member(value, "to")),
        .key = text(member(value, "key")),
        .name = localizedText(member(value, "name")),
        .substitute = std::nullopt,
        .forKey = optionalText(value, "for"),
    };
    if (const json* substitute = optionalMember(value, "substitute")) {
        if (!substitute->is_boolean())
            throw Unreadable{};
        item.substitute = substitute->get<bool>();
    }
    return item;
}

HolidayData::Year decodeYear(const json& value)
{
    if (!value.is_object())
        throw Unreadable{};
    const json& items = member(value, "items");
    if (!items.is_array())
        throw Unreadable{};
    HolidayData::Year year{.rev = integer(member(value, "rev")), .source = decodeSource(member(value, "source")), .items = {}};
    year.items.reserve(items.size());
    for (const json& item : items)
        year.items.push_back(decodeItem(item));
    return year;
}

HolidayData decodeDocument(const json& document)
{
    if (!document.is_object())
        throw Unreadable{};
    HolidayData data;
    data.schema = integer(member(document, "schema"));
    data.version = integer(member(document, "version"));
    data.generatedAt = text(member(document, "generated_at"));
    data.coverage.from = integer(member(objectMember(document, "coverage"), "from"));
    for (const auto& [code, region] : objectMember(document, "regions").items()) {
        if (!region.is_object())
            throw Unreadable{};
        HolidayData::RegionYears years;
        for (const auto& [key, year] : objectMember(region, "years").items())
            years.years.emplace(key, decodeYear(year));
        data.regions.emplace(code, std::move(years));
    }
    return data;
}

json encodedText(const HolidayData::LocalizedText& text)
{
    json object = json::object();
    for (const auto& [language, value] : text)
        object[language] = value;
    return object;
}

// A piece of a date text: decimal digits with an optional leading "+", as a number.
std::optional<std::int64_t> decimal(std::string_view piece)
{
    if (piece.starts_with('+'))
        piece.remove_prefix(1);
    if (piece.empty() || !std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

std::string dateText(const CivilDate& date)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return buffer;
}

bool isKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || c == '_';
}

// Unicode space separators (Zs) and the tab, as UTF-8; line breaks are not among them.
constexpr std::array<std::string_view, 18> blanks{
    "\t", " ", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
};

bool isBlank(std::string_view text)
{
    while (!text.empty()) {
        const auto blank = std::ranges::find_if(blanks, [&](std::string_view b) { return text.starts_with(b); });
        if (blank == blanks.end())
            return false;
        text.remove_prefix(blank->size());
    }
    return true;
}

void validateYear(const std::string& region, std::int64_t year, const HolidayData::Year& entry,
                  std::vector<std::string>& problems)
{
    const std::string yearText = std::to_string(year);
    if (entry.items.empty()) {
        problems.push_back(region + " " + yearText + " 0 条");
        return;
    }
    const bool makesUpWorkdays = std::ranges::find(HolidayData::makeUpWorkdayRegions, region)
        != HolidayData::makeUpWorkdayRegions.end();
    const CivilDate windowStart{year - 1, 12, 1};
    const CivilDate windowEnd{year + 1, 1, 31};
    std::map<CivilDate, std::size_t> daysOff;
    std::set<CivilDate> workdays;
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        const HolidayData::Item& item = entry.items[i];
        const std::string prefix = region + " " + yearText + " #" + std::to_string(i);
        const auto from = HolidayData::civilDate(item.from);
        const auto to = HolidayData::civilDate(item.to);
        if (!from || !to) {
            problems.push_back(prefix + " 日期");
            continue;
        }
        if (*to < *from) {
            problems.push_back(prefix + " 先后");
            continue;
        }
        if (*to->dayNumber() - *from->dayNumber() + 1 > 15)
            problems.push_back(prefix + " 超过 15 天");
        if (*from < windowStart || *to > windowEnd)
            problems.push_back(prefix + " 越出年度窗口");
        if (item.key.empty() || item.key.size() > 32 || !std::ranges::all_of(item.key, isKeyCharacter))
            problems.push_back(prefix + " 键");
        if (std::ranges::all_of(item.name, [](const auto& entry) { return isBlank(entry.second); }))
            problems.push_back(prefix + " 无名称");
        if (item.k == "off") {
            for (const CivilDate& day : HolidayData::spanDays(*from, *to)) {
                if (daysOff.contains(day))
                    problems.push_back(prefix + " 区间重叠 " + dateText(day));
                daysOff[day] = i;
            }
        } else if (item.k == "work") {
            if (*from != *to)
                problems.push_back(prefix + " 补班多于一天");
            if (!makesUpWorkdays)
                problems.push_back(prefix + " " + region + " 无补班");
            const std::int64_t weekday = CalendarCore::WeekNumber::weekday(*from);   // 0 = Sunday
            if (weekday != 6 && weekday != 0)
                problems.push_back(prefix + " 补班不在周末");
            workdays.insert(*from);
        } else {
            problems.push_back(prefix + " 类型 " + item.k);
        }
    }
    for (const CivilDate& day : workdays)
        if (daysOff.contains(day))
            problems.push_back(region + " " + yearText + " " + dateText(day) + " 既休又班");
}

} // namespace

std::optional<HolidayData> HolidayData::decode(std::string_view bytes)
{
    const std::optional<json> document = BoundedJson::parse(bytes);
    if (!document)
        return std::nullopt;
    std::optional<HolidayData> data;
    try {
        data = decodeDocument(*document);
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (data->schema != supportedSchema || !data->validate().empty())
        return std::nullopt;
    return data;
}

json HolidayData::encoded() const
{
    json regionsObject = json::object();
    for (const auto& [code, region] : regions) {
        json yearsObject = json::object();
        for (const auto& [key, year] : region.years) {
            json source = {{"title", encodedText(year.source.title)}, {"url", year.source.url}};
            if (year.source.publishedOn)
                source["published_on"] = *year.source.publishedOn;
            if (year.source.checkedAt)
                source["checked_at"] = *year.source.checkedAt;
            json items = json::array();
            for (const Item& item : year.items) {
                json entry = {{"k", item.k}, {"from", item.from}, {"to", item.to}, {"key", item.key},
                              {"name", encodedText(item.name)}};
                if (item.substitute)
                    entry["substitute"] = *item.substitute;
                if (item.forKey)
                    entry["for"] = *item.forKey;
                items.push_back(std::move(entry));
            }
            yearsObject[key] = {{"rev", year.rev}, {"source", std::move(source)}, {"items", std::move(items)}};
        }
        regionsObject[code] = {{"years", std::move(yearsObject)}};
    }
    return {
        {"schema", schema},
        {"version", version},
        {"generated_at", generatedAt},
        {"coverage", {{"from", coverage.from}}},
        {"regions", std::move(regionsObject)},
    };
}

std::vector<std::string> HolidayData::validate() const
{
    std::vector<std::string> problems;
    for (const auto& [region, entry] : regions) {
        for (const auto& [key, year] : entry.years) {
            const std::optional<std::int64_t> number = yearKey(key);
            if (!number) {
                problems.push_back(region + " 年份 " + key);
                continue;
            }
            validateYear(region, *number, year, problems);
        }
    }
    return problems;
}

const HolidayData& HolidayData::bundled()
{
    static const HolidayData document = decode(bundledHolidayDocument()).value_or(empty());
    return document;
}

HolidayData HolidayData::empty()
{
    return {.schema = supportedSchema, .version = 0, .generatedAt = {}, .coverage = {2026}, .regions = {}};
}

std::optional<CivilDate> HolidayData::civilDate(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    while (true) {
        const std::size_t hyphen = text.find('-');
        const std::string_view piece = text.substr(0, hyphen);
        if (!piece.empty())
            if (const auto number = decimal(piece))
                numbers.push_back(*number);
        if (hyphen == std::string_view::npos)
            break;
        text.remove_prefix(hyphen + 1);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    const CivilDate date{numbers[0], numbers[1], numbers[2]};
    if (date.year < firstYear || date.year > lastYear || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > JumpLanding::daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

std::vector<CivilDate> HolidayData::spanDays(const CivilDate& from, const CivilDate& to)
{
    const auto first = from.dayNumber();
    const auto last = to.dayNumber();
    if (!first || !last || *last < *first || *last - *first >= maxSpanDays)
        return {};
    std::vector<CivilDate> days;
    days.reserve(static_cast<std::size_t>(*last - *first + 1));
    for (std::int64_t n = *first; n <= *last; ++n)
        days.push_back(*CivilDate::fromDayNumber(n));
    return days;
}

std::optional<std::int64_t> HolidayData::yearKey(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < firstYear
        || value > lastYear)
        return std::nullopt;
    return value;
}

} // namespace VeltraneUI
