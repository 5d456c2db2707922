/*
 * Turns holiday marks, years and sources into the sentences shown in one language, held in
 * m_language. Most sentences are templates with {} marks from the tables at the top; a method
 * picks the translation and hands fillIn() the values in the order in which the marks stand.
 * line() makes the main choice, which template suits a marked day. HolidayNote::content() takes
 * its line, source line and year notes from here, while sourceEntries() queries a calendar itself.
 */
#include "Holidays/HolidayStrings.h"

#include "Foundation/CommonCopy.h"
#include "Foundation/LocalizedText.h"
#include "Holidays/HolidayCalendar.h"

#include <CalendarCore/WeekNumber.h>

#include <array>

namespace VeltraneUI {

namespace {

std::string str(std::string_view text)
{
    return std::string(text);
}

// Sunday first.
constexpr std::array<LocalizedText, 7> weekdayNames{{
    {"週日", {}, "周日", "Sunday", "日曜日", "일요일"},
    {"週一", {}, "周一", "Monday", "月曜日", "월요일"},
    {"週二", {}, "周二", "Tuesday", "火曜日", "화요일"},
    {"週三", {}, "周三", "Wednesday", "水曜日", "수요일"},
    {"週四", {}, "周四", "Thursday", "木曜日", "목요일"},
    {"週五", {}, "周五", "Friday", "金曜日", "금요일"},
    {"週六", {}, "周六", "Saturday", "土曜日", "토요일"},
}};

// The sentences around names, dates and years.
constexpr LocalizedText makeUpWorkdayFor{"補班（{}上班）· {}調休", {}, "补班（{}上班）· {}调休", "Make-up workday ({}) for {}",
                                         "振替出勤日（{}）・{}の振替", "대체 근무일({}) · {} 대체"};
constexpr LocalizedText makeUpWorkday{"補班（{}上班）", {}, "补班（{}上班）", "Make-up workday ({})", "振替出勤日（{}）",
                                      "대체 근무일({})"};
// The marks take the name, the day's position and the span's length, so a translation has to keep
// that order: "Spring Festival", 2 and 8 give "Spring Festival holiday, day 2 of 8".
constexpr LocalizedText holidayDayOf{"{}假期第 {} 天（共 {} 天）", {}, "{}假期第 {} 天（共 {} 天）", "{} holiday, day {} of {}",
                                     "{}連休 {}日目（全{}日）", "{} 연휴 {}일째(총 {}일)"};
constexpr LocalizedText substituteFor{"補假：{}", {}, "补假：{}", "Substitute holiday for {}", "振替休日（{}）",
                                      "대체공휴일({})"};
constexpr LocalizedText publishedSource{"來源：{} · {} 公布 · 以官方公布為準", {}, "来源：{} · {} 发布 · 以官方公布为准",
                                        "Source: {}, published {}. Official announcements prevail.",
                                        "出典：{}（{} 公表）。公式発表が優先します。", "출처: {}({} 발표). 공식 발표가 우선합니다."};
constexpr LocalizedText plainSource{"來源：{} · 以官方公布為準", {}, "来源：{} · 以官方公布为准",
                                    "Source: {}. Official announcements prevail.", "出典：{}。公式発表が優先します。",
                                    "출처: {}. 공식 발표가 우선합니다."};
constexpr LocalizedText notYetAnnouncedText{"{} 年放假安排尚未公布", {}, "{} 年放假安排尚未公布",
                                            "The {} holiday schedule has not been announced yet.",
                                            "{}年の祝日・休日はまだ発表されていません", "{}년 공휴일은 아직 발표되지 않았습니다"};
constexpr LocalizedText notCoveredText{"本 App 收錄 {} 年起的放假安排", {}, "本 App 收录 {} 年起的放假安排",
                                       "Holiday schedules are included from {} onwards.", "祝日・休日は{}年以降を収録しています",
                                       "공휴일은 {}년부터 수록되어 있습니다"};
constexpr LocalizedText lateDecemberText{"{} 年放假安排尚未公布，年底幾天可能調整", {}, "{} 年放假安排尚未公布，年底几天可能调整",
                                         "The {} schedule has not been announced; late-December days may change.",
                                         "{}年の日程は未発表のため、年末の数日は変わる可能性があります",
                                         "{}년 일정이 아직 발표되지 않아 연말 며칠은 바뀔 수 있습니다"};
constexpr LocalizedText finderNoticeText{
    "{} 年放假安排尚未公布，結果中 {} 年的日子未標假日", {}, "{} 年放假安排尚未公布，结果中 {} 年的日子未标假日",
    "The {} holiday schedule has not been announced yet, so days in {} are not marked.",
    "{}年の祝日・休日はまだ発表されていないため、結果の{}年の日には表示していません",
    "{}년 공휴일은 아직 발표되지 않아 결과의 {}년 날짜에는 표시하지 않았습니다"};
constexpr LocalizedText regionSentenceText{
    "{}另標法定假日與補班（依各地政府公布，以官方公布為準）。", {}, "{}另标法定假日与补班（依各地政府公布，以官方公布为准）。",
    "For {}, public holidays and make-up workdays are also marked, as published by each government (official "
    "announcements prevail).",
    "{}では、各政府の発表に基づき祝日と振替出勤日も表示します（公式発表が優先します）。",
    "{}는 각 정부 발표에 따라 공휴일과 대체 근무일도 표시합니다(공식 발표가 우선합니다)."};
constexpr LocalizedText sourcesIntroText{
    "{}的放假與補班依各地政府公布的資料整理，每條標明來源與公布日期；以官方公布為準。尚未公布的年份不推算，只寫「尚未公布」。",
    {},
    "{}的放假与补班依各地政府公布的资料整理，每条标明来源与发布日期；以官方公布为准。尚未公布的年份不推算，只写「尚未公布」。",
    "Days off and make-up workdays for {} are compiled from each government's published schedule, with the source and "
    "date shown for each; official announcements prevail. Years not yet announced are not estimated; they are shown as "
    "not announced.",
    "{}の休日と振替出勤日は各政府が公表した資料をもとに整理し、出典と公表日を添えて表示しています。公式発表が優先します。まだ発表されていない年は推定せず、「未発表」とだけ表示します。",
    "{}의 휴일과 대체 근무일은 각 정부가 발표한 자료를 바탕으로 정리하며, 출처와 발표일을 함께 표시합니다. 공식 발표가 우선합니다. 아직 발표되지 않은 해는 추정하지 않고 「발표 전」으로만 표시합니다."};
constexpr LocalizedText updateNoteText{
    "資料隨版本內建；開著「聯網服務」時，App 每天至多一次從 {} 下載更新（公開資料，請求不帶裝置碼或任何個人資料）。", {},
    "数据随版本内置；开着「联网服务」时，App 每天至多一次从 {} 下载更新（公开数据，请求不带设备码或任何个人数据）。",
    "The data is bundled with each version. With Online services on, the app downloads updates from {} at most once a "
    "day (public data; the request carries no device code or personal data).",
    "データは各バージョンに内蔵しています。オンラインサービスがオンのときは、1日に1回まで {} から更新をダウンロードします（公開データで、リクエストに端末コードや個人情報は含みません）。",
    "데이터는 버전마다 앱에 내장되어 있습니다. 온라인 서비스가 켜져 있으면 하루 한 번까지 {}에서 업데이트를 내려받습니다(공개 데이터이며, 요청에는 기기 코드나 개인정보가 포함되지 않습니다)."};

// The host of the online service that serves holiday updates.
std::string serviceHost()
{
    std::string_view base = VELTRANE_SERVICE_BASE;
    // The scheme has to go first, because ":" also ends the host below and would otherwise leave
    // only the scheme's name. The 3 is the length of "://".
    if (const auto scheme = base.find("://"); scheme != std::string_view::npos)
        base.remove_prefix(scheme + 3);
    // Port, path, query and fragment are dropped: "host:8443/v1" gives "host". When none of these
    // characters occurs, find_first_of returns npos and substr keeps the whole rest.
    return std::string(base.substr(0, base.find_first_of("/:?#")));
}

} // namespace

std::string_view HolidayStrings::badge(HolidayMark::Kind kind) const noexcept
{
    return kind == HolidayMark::Kind::off ? LocalizedText{"休", {}, "休", "Off", "休", "휴"}(m_language)
                                          : LocalizedText{"班", {}, "班", "Work", "出勤", "근무"}(m_language);
}

// A day off carries its name, as in "Off · New Year's Day", while a make-up workday shows the
// badge alone.
std::string HolidayStrings::pill(const HolidayMark& mark) const
{
    if (mark.kind == HolidayMark::Kind::work)
        return str(badge(HolidayMark::Kind::work));
    return str(badge(HolidayMark::Kind::off)) + " · " + mark.name(m_language);
}

std::string_view HolidayStrings::weekdayName(const CivilDate& date) const noexcept
{
    // A date without a day number is worded as the Unix epoch day, 1970-01-01, a Thursday. The
    // table starts on Sunday, so weekdayOf() has to count Sunday as 0 and stay below 7.
    const auto index = static_cast<std::size_t>(CalendarCore::weekdayOf(date.dayNumber().value_or(CalendarCore::unixEpochDayNumber)));
    return weekdayNames[index](m_language);
}

// The traditional Chinese wording follows the mark's region, not the reader's language: a zhHK
// reader sees "國定假日：" on a TW mark and "公眾假期：" on an HK one.
std::string_view HolidayStrings::holidayPrefix(const HolidayMark& mark) const
{
    switch (m_language) {
    case Language::zhHant:
    case Language::zhHK:
        if (mark.region == RegionCode::TW)
            return "國定假日：";
        if (mark.region == RegionCode::HK)
            return "公眾假期：";
        return "法定假日：";
    case Language::zhHans: return "法定假日：";
    case Language::en: return "Public holiday: ";
    case Language::ja:
        // A name such as "振替休日" already says that the day is off, so "祝日：" before it would be
        // redundant.
        if (mark.region == RegionCode::JP && mark.name(Language::ja).ends_with("休日"))
            return "";
        return "祝日：";
    case Language::ko: return "공휴일: ";
    }
    return "";
}

// The order of the tests matters because one mark can satisfy several: a substitute day off within
// a longer span is worded by its position, not as a substitute. What no test catches gets the
// prefix and the name, including a substitute day without forNames unless its key is
// "substitute_holiday".
std::string HolidayStrings::line(const HolidayMark& mark, const CivilDate& date) const
{
    const std::string name = mark.name(m_language);
    const std::optional<std::string> forName = mark.forName(m_language);
    const std::string weekday = str(weekdayName(date));
    // The zhHK slot of these templates is empty, so zhHK readers get the zhHant sentence; the
    // names above were already picked with the real language.
    const Language l = m_language == Language::zhHK ? Language::zhHant : m_language;

    if (mark.kind == HolidayMark::Kind::work)
        return forName ? fillIn(makeUpWorkdayFor(l), {weekday, *forName}) : fillIn(makeUpWorkday(l), weekday);
    if (mark.dayIndex && mark.dayCount)
        return fillIn(holidayDayOf(l), {name, std::to_string(*mark.dayIndex), std::to_string(*mark.dayCount)});
    // The sentence names the holiday being replaced, not the mark's own name: "Labour Day" gives
    // "Substitute holiday for Labour Day".
    if (mark.substitute && forName)
        return fillIn(substituteFor(l), *forName);
    if (mark.key == "substitute_holiday")
        return name;
    return str(holidayPrefix(mark)) + name;
}

std::string HolidayStrings::sourceLine(const HolidaySource& source) const
{
    const std::string title = source.title(m_language);
    // An empty date counts as missing, since it would leave a gap in the sentence. A present one
    // is inserted as stored, whatever the language.
    if (source.publishedOn && !source.publishedOn->empty())
        return fillIn(publishedSource(m_language), {title, *source.publishedOn});
    return fillIn(plainSource(m_language), title);
}

std::string HolidayStrings::notYetAnnounced(std::int64_t year) const
{
    return fillIn(notYetAnnouncedText(m_language), std::to_string(year));
}

std::string HolidayStrings::notCovered(std::int64_t fromYear) const
{
    return fillIn(notCoveredText(m_language), std::to_string(fromYear));
}

// The year is the one still to be announced, not that of the day shown: for 2026-12-30
// HolidayNote::content() passes 2027.
std::string HolidayStrings::lateDecember(std::int64_t year) const
{
    return fillIn(lateDecemberText(m_language), std::to_string(year));
}

std::string HolidayStrings::finderNotice(std::int64_t year) const
{
    const std::string y = std::to_string(year);
    return fillIn(finderNoticeText(m_language), {y, y});
}

std::string_view HolidayStrings::regionName(RegionCode region) const noexcept
{
    // The eight regions stand first in both orders; an overseas country is named by its code.
    return region < RegionCode::US ? CommonCopy::regionNames[static_cast<std::size_t>(region)](m_language) : rawValue(region);
}

std::string HolidayStrings::regionList(std::span<const RegionCode> regions) const
{
    std::string list;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (i > 0) {
            switch (m_language) {
            // The last name is joined with "and" and no comma: two regions give "A and B", three
            // give "A, B and C".
            case Language::en: list += i + 1 == regions.size() ? " and " : ", "; break;
            case Language::ja: list += "・"; break;
            case Language::ko: list += "·"; break;
            default: list += "、"; break;
            }
        }
        list += regionName(regions[i]);
    }
    return list;
}

std::string HolidayStrings::regionSentence(std::span<const RegionCode> regions) const
{
    return fillIn(regionSentenceText(m_language), regionList(regions));
}

std::string HolidayStrings::sourcesIntro(std::span<const RegionCode> regions) const
{
    return fillIn(sourcesIntroText(m_language), regionList(regions));
}

std::string HolidayStrings::updateNote() const
{
    return fillIn(updateNoteText(m_language), serviceHost());
}

// Gives at most one entry per supported region, in the order of supportedRegions; a region with no
// published year among `years` gets none.
std::vector<std::string> HolidayStrings::sourceEntries(const HolidayCalendar& calendar,
                                                       std::span<const std::int64_t> years) const
{
    const std::string_view separator = m_language == Language::en || m_language == Language::ko ? ": " : "：";
    std::vector<std::string> entries;
    for (const RegionCode region : HolidayCalendar::supportedRegions) {
        // Walked from the back, so with ascending years the latest published one wins: for 2025,
        // 2026 and 2027, with 2027 not yet announced, the 2026 title is used.
        for (auto year = years.rbegin(); year != years.rend(); ++year) {
            const HolidayYearStatus status = calendar.status(*year, region);
            if (status.which == HolidayYearStatus::Case::published) {
                // The source is dereferenced unchecked, which relies on the calendar setting it
                // for each published year.
                entries.push_back(str(regionName(region)) + str(separator) + status.source->title(m_language));
                break;
            }
        }
    }
    return entries;
}

} // namespace VeltraneUI
