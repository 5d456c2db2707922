/*
 * Assembles what the note of one day shows: it asks the calendar for the status of the year, then
 * for the day's mark, and words both through HolidayStrings. linkAddress() separately decides
 * whether the source found there may become a link.
 */
#include "Holidays/HolidayNote.h"

#include "Holidays/HolidayCalendar.h"
#include "Holidays/HolidayStrings.h"

#include <QUrl>

namespace VeltraneUI::HolidayNote {

Content content(const HolidayCalendar* calendar, const CivilDate& date, RegionCode region, Language language)
{
    if (!calendar)
        return {};
    const HolidayStrings strings(language);
    const HolidayYearStatus status = calendar->status(date.year, region);
    using Case = HolidayYearStatus::Case;
    if (status.which == Case::unsupportedRegion)
        return {};
    if (status.which == Case::notCovered)
        return {.status = {strings.notCovered(calendar->coverageFrom())}};

    Content result;
    if (const auto mark = calendar->mark(date, region)) {
        result.line = strings.line(*mark, date);
        result.source = mark->source;
        result.sourceLine = strings.sourceLine(mark->source);
    }
    // A mark found in such a year wins over the note, so its line stands alone.
    if (status.which == Case::notYetAnnounced) {
        if (!result.line)
            result.status = {strings.notYetAnnounced(date.year)};
        return result;
    }
    // For 2026-12-30 this asks for the status of 2027.
    if (region == RegionCode::CN && date.month == 12
        && calendar->status(date.year + 1, RegionCode::CN).which == Case::notYetAnnounced)
        result.status = {strings.lateDecember(date.year + 1)};
    return result;
}

std::optional<std::string> linkAddress(const HolidaySource& source)
{
    // QUrl lowercases the scheme, so the exact-case rule has to be checked on the raw text.
    if (!source.url.starts_with("https:"))
        return std::nullopt;
    const QUrl url(QString::fromStdString(source.url), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return source.url;
}

} // namespace VeltraneUI::HolidayNote
