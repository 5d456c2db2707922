#include "Holidays/HolidayCalendar.h"

#include <algorithm>
#include <vector>

namespace VeltraneUI {

namespace {

HolidaySource sourceOf(const HolidayData::Source& source)
{
    return {source.title, source.url, source.publishedOn, source.checkedAt};
}

} // namespace

HolidayCalendar::HolidayCalendar(const HolidayData& data)
    : m_version(data.version), m_coverageFrom(data.coverage.from)
{
    for (const auto& [code, region] : data.regions) {
        const std::optional<RegionCode> regionCode = CalendarCore::fromRawValue<RegionCode>(code);
        if (!regionCode)
            continue;

        // The years in ascending order of their numbers; years that are no number are skipped.
        std::vector<std::pair<std::int64_t, const HolidayData::Year*>> years;
        for (const auto& [key, year] : region.years)
            if (const auto number = HolidayData::yearKey(key))
                years.emplace_back(*number, &year);
        std::ranges::sort(years, {}, [](const auto& entry) { return entry.first; });

        // Names of every day off of the region by key, the first one in year and list order winning,
        // so that a substitute day can name a holiday that falls in another year.
        std::map<std::string, HolidayData::LocalizedText> dayOffNames;
        for (const auto& [number, year] : years)
            for (const HolidayData::Item& item : year->items)
                if (item.k == "off")
                    dayOffNames.try_emplace(item.key, item.name);

        auto marks = std::make_shared<DayMarks>();
        for (const auto& [number, year] : years) {
            const HolidaySource source = sourceOf(year->source);
            m_years[*regionCode].insert_or_assign(number, source);
            for (const HolidayData::Item& item : year->items) {
                const auto from = HolidayData::civilDate(item.from);
                const auto to = HolidayData::civilDate(item.to);
                if (!from || !to)
                    continue;
                const std::vector<CivilDate> days = HolidayData::spanDays(*from, *to);
                const auto count = static_cast<std::int64_t>(days.size());
                std::optional<HolidayData::LocalizedText> forNames;
                if (item.forKey)
                    if (const auto found = dayOffNames.find(*item.forKey); found != dayOffNames.end())
                        forNames = found->second;
                for (std::int64_t i = 0; i < count; ++i) {
                    HolidayMark mark{
                        .kind = item.k == "work" ? HolidayMark::Kind::work : HolidayMark::Kind::off,
                        .key = item.key,
                        .names = item.name,
                        .substitute = item.substitute.value_or(false),
                        .dayIndex = count > 1 ? std::optional(i + 1) : std::nullopt,
                        .dayCount = count > 1 ? std::optional(count) : std::nullopt,
                        .forKey = item.forKey,
                        .forNames = forNames,
                        .source = source,
                        .region = *regionCode,
                    };
                    (*marks)[days[static_cast<std::size_t>(i)]] = std::move(mark);
                }
            }
        }
        m_marks[*regionCode] = std::move(marks);
    }
}

const HolidayCalendar& HolidayCalendar::empty()
{
    static const HolidayCalendar calendar(HolidayData::empty());
    return calendar;
}

bool HolidayCalendar::isSupported(RegionCode region) noexcept
{
    return std::ranges::find(supportedRegions, region) != supportedRegions.end();
}

std::optional<HolidayMark> HolidayCalendar::mark(const CivilDate& date, RegionCode region) const
{
    if (!isSupported(region))
        return std::nullopt;
    const auto marks = m_marks.find(region);
    if (marks == m_marks.end())
        return std::nullopt;
    const auto found = marks->second->find(date);
    if (found == marks->second->end())
        return std::nullopt;
    return found->second;
}

HolidayYearStatus HolidayCalendar::status(std::int64_t year, RegionCode region) const
{
    if (!isSupported(region))
        return HolidayYearStatus::unsupportedRegion();
    if (year < m_coverageFrom)
        return HolidayYearStatus::notCovered();
    if (const auto years = m_years.find(region); years != m_years.end())
        if (const auto source = years->second.find(year); source != years->second.end())
            return HolidayYearStatus::published(source->second);
    return HolidayYearStatus::notYetAnnounced();
}

HolidayCalendar::Lookup HolidayCalendar::lookup(RegionCode region) const
{
    if (!isSupported(region))
        return {};
    static const auto none = std::make_shared<const DayMarks>();
    const auto found = m_marks.find(region);
    std::shared_ptr<const DayMarks> marks = found == m_marks.end() ? none : found->second;
    return [marks = std::move(marks)](const CivilDate& date) -> std::optional<HolidayMark> {
        const auto mark = marks->find(date);
        if (mark == marks->end())
            return std::nullopt;
        return mark->second;
    };
}

RegionCode HolidayCalendar::regionCode(const PresentationPolicy& policy) noexcept
{
    return codeForRegion(policy.productRegion(), RegionCode::US);
}

bool operator==(const HolidayCalendar& a, const HolidayCalendar& b)
{
    if (a.m_version != b.m_version)
        return false;
    // A region without marks equals a missing one.
    auto marksOf = [](const HolidayCalendar& calendar, RegionCode region) -> const HolidayCalendar::DayMarks* {
        const auto found = calendar.m_marks.find(region);
        return found == calendar.m_marks.end() || found->second->empty() ? nullptr : found->second.get();
    };
    for (const RegionCode region : CalendarCore::allCases<RegionCode>) {
        const auto* left = marksOf(a, region);
        const auto* right = marksOf(b, region);
        if ((left == nullptr) != (right == nullptr) || (left && *left != *right))
            return false;
    }
    return true;
}

} // namespace VeltraneUI
