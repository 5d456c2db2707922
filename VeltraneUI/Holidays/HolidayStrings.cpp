#include "Holidays/HolidayStrings.h"

#include "Foundation/LocalizedText.h"
#include "Holidays/HolidayCalendar.h"

#include <CalendarCore/WeekNumber.h>

#include <array>

namespace VeltraneUI {

namespace {

std::string operator+(std::string text, std::int64_t number)
{
    return text += std::to_string(number);
}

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

// By RegionCode case order; the seven overseas countries are named by their codes.
constexpr std::array<LocalizedText, 8> regionNames{{
    {"台灣", {}, "台湾", "Taiwan", "台湾", "대만"},
    {"香港", {}, "香港", "Hong Kong", "香港", "홍콩"},
    {"澳門", {}, "澳门", "Macao", "マカオ", "마카오"},
    {"中國大陸", {}, "中国大陆", "mainland China", "中国大陸", "중국 본토"},
    {"新加坡", {}, "新加坡", "Singapore", "シンガポール", "싱가포르"},
    {"馬來西亞", {}, "马来西亚", "Malaysia", "マレーシア", "말레이시아"},
    {"日本", {}, "日本", "Japan", "日本", "일본"},
    {"韓國", {}, "韩国", "South Korea", "韓国", "한국"},
}};

// The host of the online service that serves holiday updates.
std::string serviceHost()
{
    std::string_view base = VELTRANE_SERVICE_BASE;
    if (const auto scheme = base.find("://"); scheme != std::string_view::npos)
        base.remove_prefix(scheme + 3);
    return std::string(base.substr(0, base.find_first_of("/:?#")));
}

} // namespace

std::string_view HolidayStrings::badge(HolidayMark::Kind kind) const noexcept
{
    return kind == HolidayMark::Kind::off ? LocalizedText{"休", {}, "休", "Off", "休", "휴"}(m_language)
                                          : LocalizedText{"班", {}, "班", "Work", "出勤", "근무"}(m_language);
}

std::string HolidayStrings::pill(const HolidayMark& mark) const
{
    if (mark.kind == HolidayMark::Kind::work)
        return str(badge(HolidayMark::Kind::work));
    return str(badge(HolidayMark::Kind::off)) + " · " + mark.name(m_language);
}

std::string_view HolidayStrings::weekdayName(const CivilDate& date) const noexcept
{
    const auto index = static_cast<std::size_t>(CalendarCore::weekdayOf(date.dayNumber().value_or(CalendarCore::unixEpochDayNumber)));
    return weekdayNames[index](m_language);
}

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
        if (mark.region == RegionCode::JP && mark.name(Language::ja).ends_with("休日"))
            return "";
        return "祝日：";
    case Language::ko: return "공휴일: ";
    }
    return "";
}

std::string HolidayStrings::line(const HolidayMark& mark, const CivilDate& date) const
{
    const std::string name = mark.name(m_language);
    const std::optional<std::string> forName = mark.forName(m_language);
    const std::string weekday = str(weekdayName(date));
    const Language l = m_language == Language::zhHK ? Language::zhHant : m_language;

    if (mark.kind == HolidayMark::Kind::work) {
        if (forName) {
            switch (l) {
            case Language::zhHans: return "补班（" + weekday + "上班）· " + *forName + "调休";
            case Language::en: return "Make-up workday (" + weekday + ") for " + *forName;
            case Language::ja: return "振替出勤日（" + weekday + "）・" + *forName + "の振替";
            case Language::ko: return "대체 근무일(" + weekday + ") · " + *forName + " 대체";
            default: return "補班（" + weekday + "上班）· " + *forName + "調休";
            }
        }
        switch (l) {
        case Language::zhHans: return "补班（" + weekday + "上班）";
        case Language::en: return "Make-up workday (" + weekday + ")";
        case Language::ja: return "振替出勤日（" + weekday + "）";
        case Language::ko: return "대체 근무일(" + weekday + ")";
        default: return "補班（" + weekday + "上班）";
        }
    }
    if (mark.dayIndex && mark.dayCount) {
        const std::int64_t i = *mark.dayIndex;
        const std::int64_t n = *mark.dayCount;
        switch (l) {
        case Language::en: return name + " holiday, day " + i + " of " + n;
        case Language::ja: return name + "連休 " + i + "日目（全" + n + "日）";
        case Language::ko: return name + " 연휴 " + i + "일째(총 " + n + "일)";
        default: return name + "假期第 " + i + " 天（共 " + n + " 天）";
        }
    }
    if (mark.substitute && forName) {
        switch (l) {
        case Language::zhHans: return "补假：" + *forName;
        case Language::en: return "Substitute holiday for " + *forName;
        case Language::ja: return "振替休日（" + *forName + "）";
        case Language::ko: return "대체공휴일(" + *forName + ")";
        default: return "補假：" + *forName;
        }
    }
    if (mark.key == "substitute_holiday")
        return name;
    return str(holidayPrefix(mark)) + name;
}

std::string HolidayStrings::sourceLine(const HolidaySource& source) const
{
    const std::string title = source.title(m_language);
    if (source.publishedOn && !source.publishedOn->empty()) {
        const std::string& date = *source.publishedOn;
        switch (m_language) {
        case Language::zhHans: return "来源：" + title + " · " + date + " 发布 · 以官方公布为准";
        case Language::en: return "Source: " + title + ", published " + date + ". Official announcements prevail.";
        case Language::ja: return "出典：" + title + "（" + date + " 公表）。公式発表が優先します。";
        case Language::ko: return "출처: " + title + "(" + date + " 발표). 공식 발표가 우선합니다.";
        default: return "來源：" + title + " · " + date + " 公布 · 以官方公布為準";
        }
    }
    switch (m_language) {
    case Language::zhHans: return "来源：" + title + " · 以官方公布为准";
    case Language::en: return "Source: " + title + ". Official announcements prevail.";
    case Language::ja: return "出典：" + title + "。公式発表が優先します。";
    case Language::ko: return "출처: " + title + ". 공식 발표가 우선합니다.";
    default: return "來源：" + title + " · 以官方公布為準";
    }
}

std::string HolidayStrings::notYetAnnounced(std::int64_t year) const
{
    switch (m_language) {
    case Language::en: return "The " + std::to_string(year) + " holiday schedule has not been announced yet.";
    case Language::ja: return std::to_string(year) + "年の祝日・休日はまだ発表されていません";
    case Language::ko: return std::to_string(year) + "년 공휴일은 아직 발표되지 않았습니다";
    default: return std::to_string(year) + " 年放假安排尚未公布";
    }
}

std::string HolidayStrings::notCovered(std::int64_t fromYear) const
{
    switch (m_language) {
    case Language::zhHans: return "本 App 收录 " + std::to_string(fromYear) + " 年起的放假安排";
    case Language::en: return "Holiday schedules are included from " + std::to_string(fromYear) + " onwards.";
    case Language::ja: return "祝日・休日は" + std::to_string(fromYear) + "年以降を収録しています";
    case Language::ko: return "공휴일은 " + std::to_string(fromYear) + "년부터 수록되어 있습니다";
    default: return "本 App 收錄 " + std::to_string(fromYear) + " 年起的放假安排";
    }
}

std::string HolidayStrings::lateDecember(std::int64_t year) const
{
    const std::string y = std::to_string(year);
    switch (m_language) {
    case Language::zhHans: return y + " 年放假安排尚未公布，年底几天可能调整";
    case Language::en: return "The " + y + " schedule has not been announced; late-December days may change.";
    case Language::ja: return y + "年の日程は未発表のため、年末の数日は変わる可能性があります";
    case Language::ko: return y + "년 일정이 아직 발표되지 않아 연말 며칠은 바뀔 수 있습니다";
    default: return y + " 年放假安排尚未公布，年底幾天可能調整";
    }
}

std::string HolidayStrings::finderNotice(std::int64_t year) const
{
    const std::string y = std::to_string(year);
    switch (m_language) {
    case Language::zhHans: return y + " 年放假安排尚未公布，结果中 " + y + " 年的日子未标假日";
    case Language::en: return "The " + y + " holiday schedule has not been announced yet, so days in " + y + " are not marked.";
    case Language::ja: return y + "年の祝日・休日はまだ発表されていないため、結果の" + y + "年の日には表示していません";
    case Language::ko: return y + "년 공휴일은 아직 발표되지 않아 결과의 " + y + "년 날짜에는 표시하지 않았습니다";
    default: return y + " 年放假安排尚未公布，結果中 " + y + " 年的日子未標假日";
    }
}

std::string_view HolidayStrings::regionName(RegionCode region) const noexcept
{
    const auto index = static_cast<std::size_t>(region);
    return index < regionNames.size() ? regionNames[index](m_language) : rawValue(region);
}

std::string HolidayStrings::regionList(std::span<const RegionCode> regions) const
{
    std::string list;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (i > 0) {
            switch (m_language) {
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
    const std::string list = regionList(regions);
    switch (m_language) {
    case Language::zhHans: return list + "另标法定假日与补班（依各地政府公布，以官方公布为准）。";
    case Language::en:
        return "For " + list
            + ", public holidays and make-up workdays are also marked, as published by each government (official "
              "announcements prevail).";
    case Language::ja: return list + "では、各政府の発表に基づき祝日と振替出勤日も表示します（公式発表が優先します）。";
    case Language::ko: return list + "는 각 정부 발표에 따라 공휴일과 대체 근무일도 표시합니다(공식 발표가 우선합니다).";
    default: return list + "另標法定假日與補班（依各地政府公布，以官方公布為準）。";
    }
}

std::string HolidayStrings::sourcesIntro(std::span<const RegionCode> regions) const
{
    const std::string list = regionList(regions);
    switch (m_language) {
    case Language::zhHans:
        return list
            + "的放假与补班依各地政府公布的资料整理，每条标明来源与发布日期；以官方公布为准。尚未公布的年份不推算，只写「尚未公布」。";
    case Language::en:
        return "Days off and make-up workdays for " + list
            + " are compiled from each government's published schedule, with the source and date shown for each; "
              "official announcements prevail. Years not yet announced are not estimated; they are shown as not "
              "announced.";
    case Language::ja:
        return list
            + "の休日と振替出勤日は各政府が公表した資料をもとに整理し、出典と公表日を添えて表示しています。公式発表が優先します。まだ発表されていない年は推定せず、「未発表」とだけ表示します。";
    case Language::ko:
        return list
            + "의 휴일과 대체 근무일은 각 정부가 발표한 자료를 바탕으로 정리하며, 출처와 발표일을 함께 표시합니다. 공식 발표가 우선합니다. 아직 발표되지 않은 해는 추정하지 않고 「발표 전」으로만 표시합니다.";
    default:
        return list
            + "的放假與補班依各地政府公布的資料整理，每條標明來源與公布日期；以官方公布為準。尚未公布的年份不推算，只寫「尚未公布」。";
    }
}

std::string HolidayStrings::updateNote() const
{
    const std::string host = serviceHost();
    switch (m_language) {
    case Language::zhHans:
        return "数据随版本内置；开着「联网服务」时，App 每天至多一次从 " + host
            + " 下载更新（公开数据，请求不带设备码或任何个人数据）。";
    case Language::en:
        return "The data is bundled with each version. With Online services on, the app downloads updates from " + host
            + " at most once a day (public data; the request carries no device code or personal data).";
    case Language::ja:
        return "データは各バージョンに内蔵しています。オンラインサービスがオンのときは、1日に1回まで " + host
            + " から更新をダウンロードします（公開データで、リクエストに端末コードや個人情報は含みません）。";
    case Language::ko:
        return "데이터는 버전마다 앱에 내장되어 있습니다. 온라인 서비스가 켜져 있으면 하루 한 번까지 " + host
            + "에서 업데이트를 내려받습니다(공개 데이터이며, 요청에는 기기 코드나 개인정보가 포함되지 않습니다).";
    default:
        return "資料隨版本內建；開著「聯網服務」時，App 每天至多一次從 " + host
            + " 下載更新（公開資料，請求不帶裝置碼或任何個人資料）。";
    }
}

std::vector<std::string> HolidayStrings::sourceEntries(const HolidayCalendar& calendar,
                                                       std::span<const std::int64_t> years) const
{
    const std::string_view separator = m_language == Language::en || m_language == Language::ko ? ": " : "：";
    std::vector<std::string> entries;
    for (const RegionCode region : HolidayCalendar::supportedRegions) {
        for (auto year = years.rbegin(); year != years.rend(); ++year) {
            const HolidayYearStatus status = calendar.status(*year, region);
            if (status.which == HolidayYearStatus::Case::published) {
                entries.push_back(str(regionName(region)) + str(separator) + status.source->title(m_language));
                break;
            }
        }
    }
    return entries;
}

} // namespace VeltraneUI
