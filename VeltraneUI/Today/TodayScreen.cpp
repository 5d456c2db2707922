#include "Today/TodayScreen.h"

#include "CalendarGrid/DayDistance.h"
#include "CalendarGrid/DayDistanceStrings.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/LocalAlmanac.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/MonthDayText.h"
#include "Foundation/RegionCode.h"
#include "Foundation/SunTimesText.h"
#include "Holidays/HolidayCalendar.h"
#include "Sky/CityLibrary.h"
#include "Sky/MoonPhaseModel.h"
#include "Sky/SunTimesModel.h"
#include "Today/DayDetail.h"
#include "Today/ShareStrings.h"
#include "Today/TodayCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace VeltraneUI {

namespace {

constexpr LocalizedText calendarTitleText{"今日辰冊", {}, "今日辰册", "Calendar", "今日の暦", "오늘의 달력"};
constexpr LocalizedText dayCalendarTitleText{"當日辰冊", {}, "当日辰册", "Calendar", "この日の暦", "이날의 달력"};
constexpr LocalizedText skyTitleText{"天象", {}, "天象", "Sky", "天象", "해와 달"};
constexpr LocalizedText countdownTitleText{"倒數", {}, "倒数", "Countdown", "カウントダウン", "디데이"};
constexpr LocalizedText comingDaysText{"未來數日", {}, "未来数日", "Coming days", "今後数日", "앞으로 며칠"};
constexpr LocalizedText daylightLabelText{"晝長", {}, "昼长", "Daylight", "昼の長さ", "낮 길이"};
constexpr LocalizedText currentLocationText{"當前位置", {}, "当前位置", "Current location", "現在地", "현재 위치"};
constexpr LocalizedText pickCityText{"手選城市", {}, "手选城市", "Pick a city", "都市を選択", "도시 선택"};
constexpr LocalizedText openSettingsText{"前往系統設定", {}, "前往系统设置", "Open Settings", "設定を開く", "설정 열기"};

constexpr LocalizedText agePrefixText{"月齡 ", {}, "月龄 ", "Age ", "月齢 ", "월령 "};
constexpr LocalizedText ageMiddleText{" · 照明 ", {}, " · 照明 ", "d · ", " · 輝面比 ", " · 밝기 "};
constexpr LocalizedText ageSuffixText{"%", {}, "%", "% lit", "%", "%"};

std::string moonAgeLine(const MoonPhaseModel::DayPhase& phase, Language language)
{
    const double lit = std::isfinite(phase.illumination) ? std::clamp(phase.illumination, 0.0, 1.0) : 0.0;
    const auto percent = static_cast<int>(std::lround(lit * 100));
    char age[32];
    std::snprintf(age, sizeof age, "%.1f", std::isfinite(phase.age) ? phase.age : 0.0);
    return std::string(agePrefixText(language)) + age + std::string(ageMiddleText(language)) + std::to_string(percent) +
           std::string(ageSuffixText(language));
}

// The moon of one day in one zone. Paging back and forth shows the same days again, and the next
// phases are four searches of the moon's orbit.
struct DayMoon {
    MoonPhaseModel::DayPhase phase;
    std::vector<MoonPhaseModel::NextPhase> next;
};

DayMoon dayMoon(const CivilDate& date, const std::shared_ptr<const CalendarCore::TimeZone>& zone)
{
    // A zone never changes its rules; holding it keeps its address from naming another zone later.
    struct KeptMoon {
        CivilDate date;
        std::shared_ptr<const CalendarCore::TimeZone> zone;
        DayMoon moon;
    };
    constexpr std::size_t keptDays = 64;
    static std::mutex guard;
    static std::deque<KeptMoon> kept;
    const auto matches = [&](const KeptMoon& entry) { return entry.date == date && entry.zone == zone; };
    {
        const std::lock_guard lock(guard);
        if (const auto found = std::ranges::find_if(kept, matches); found != kept.end())
            return found->moon;
    }
    DayMoon moon{MoonPhaseModel::phase(date, *zone), MoonPhaseModel::nextPhases(date, *zone)};
    const std::lock_guard lock(guard);
    if (std::ranges::none_of(kept, matches)) {
        kept.push_front({date, zone, moon});
        if (kept.size() > keptDays)
            kept.pop_back();
    }
    return moon;
}

std::string phaseMonthDay(const CivilDate& date, Language language)
{
    if (auto text = eastAsianMonthDay(date.month, date.day, language))
        return std::move(*text);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld-%02lld", static_cast<long long>(date.month), static_cast<long long>(date.day));
    return text;
}

} // namespace

std::string TodayScreen::calendarSectionTitle(Language language, bool isToday)
{
    return std::string(isToday ? calendarTitleText(language) : dayCalendarTitleText(language));
}
std::string TodayScreen::skySectionTitle(Language language) { return std::string(skyTitleText(language)); }

std::optional<DayUnavailable> TodayScreen::unavailable(const CivilDate& date, Language language)
{
    if (DayUnavailable::reason(date) != DayUnavailable::Reason::outOfRange)
        return std::nullopt;
    return DayUnavailable::make(DayUnavailable::Reason::outOfRange, language);
}

bool TodayScreen::isTodayIn(const CivilDate& date, std::int64_t now, const PresentationPolicy& policy)
{
    const CivilDate today = DayDistance::today(now, policy.timeZone());
    return today.year == date.year && today.month == date.month && today.day == date.day;
}

TodayScreen::SunCard TodayScreen::sunCard(const CivilDate& date, const PresentationPolicy& policy,
                                          AppPreferences::ClockStyle clockStyle, const SunPlace& place,
                                          const Offers& offers)
{
    const Language language = policy.language();
    SunCard card{
        .place = place.city.value_or(CityLibrary::defaultCity(codeForRegion(policy.productRegion(), RegionCode::US))),
    };
    const SunTimesModel::CityTimes times = SunTimesModel::primary(card.place, date);
    switch (times.polarState) {
    case SunTimesModel::PolarState::midnightSun: card.polarLine = std::string(SunTimesCopy::midnightSun(language)); break;
    case SunTimesModel::PolarState::polarNight: card.polarLine = std::string(SunTimesCopy::polarNight(language)); break;
    case SunTimesModel::PolarState::normal: {
        const bool current = place.source == LocationAccess::PrimarySource::currentLocation ||
                             card.place.key == "__currentLocation";
        card.placeLabel = current ? std::string(currentLocationText(language)) : SunTimesCopy::cityName(card.place.key, language);
        card.placeSymbol = current ? "location.fill" : "mappin.and.ellipse";
        card.riseSet = SunTimesCopy::riseSetLine(times.sunrise, times.sunset, clockStyle, language);
        const auto parts = SunTimesModel::daylightParts(std::max<std::int64_t>(times.daylightMinutes, 0));
        card.daylight = std::string(daylightLabelText(language)) + " " +
                        SunTimesCopy::daylightText(parts.hours, parts.minutes, language);
        break;
    }
    }
    if (LocationAccess::showsFixFailedNote(place.fixFailed, place.source))
        card.notes.push_back(SunTimesCopy::fixFailedNote(language));
    if (place.access == LocationAccess::State::restricted)
        card.notes.push_back(SunTimesCopy::restrictedNote(language));
    else if (place.access == LocationAccess::State::denied)
        card.notes.push_back(SunTimesCopy::deniedNote(language));
    if (offers.useCurrentLocation && LocationAccess::showsUseCurrentLocationButton(place.access, place.source))
        card.actions.push_back({SunCard::Button::useCurrentLocation, SunTimesCopy::useCurrentLocationTitle(language)});
    if (offers.pickCity)
        card.actions.push_back({SunCard::Button::pickCity, std::string(pickCityText(language))});
    if (offers.openSystemSettings && LocationAccess::showsDegradedNote(place.access))
        card.actions.push_back({SunCard::Button::openSystemSettings, std::string(openSettingsText(language))});
    return card;
}

TodayScreen TodayScreen::make(const Inputs& inputs)
{
    const DayPresentation& presentation = inputs.presentation;
    const PresentationPolicy& policy = inputs.policy;
    const Language language = policy.language();
    const Region region = policy.productRegion();
    const CivilDate& date = presentation.civilDate;
    const ShareStrings share(language);

    TodayScreen screen;
    screen.isToday = isTodayIn(date, inputs.now, policy);
    const CivilDate today = DayDistance::today(inputs.now, policy.timeZone());
    DayHeaderContent::Actions actions = DayHeaderContent::actions(date, inputs.offers.today);
    actions.previous = actions.previous && inputs.offers.previousDay;
    actions.next = actions.next && inputs.offers.nextDay;
    screen.header = DayHeaderContent::make(DayDetail::title(date, language), presentation.dateHeader.text, screen.isToday,
                                           DayDistanceStrings{language}.text(EventAlerts::daysBetween(today, date)),
                                           actions, language);
    screen.holiday = HolidayNote::content(inputs.holidays, date, HolidayCalendar::regionCode(policy), language);
    screen.countdownTitle = std::string(countdownTitleText(language));
    for (std::size_t i = 0; i < inputs.countdowns.size() && i < 3; ++i)
        screen.countdowns.push_back({inputs.countdowns[i].title, CountdownStrings{language}.days(inputs.countdowns[i].days)});
    screen.agendaTitle = std::string(share.agendaTitle());
    const std::size_t listed = std::min(inputs.agenda.size(), agendaLimit);
    screen.agenda.reserve(listed);
    for (std::size_t i = 0; i < listed; ++i) {
        const DayAgendaItem& item = inputs.agenda[i];
        screen.agenda.push_back({item, inputs.offers.openAgendaItem && item.kind.kind != DayAgendaItem::Kind::Case::systemEvent});
    }
    if (const std::size_t more = inputs.agenda.size() - listed + inputs.agendaUnlisted; more > 0) {
        screen.agendaMore = fillIn(TodayCopy::agendaMoreText(language), {std::to_string(more)});
        screen.agendaMoreOpens = inputs.offers.openAgendaList;
    }
    screen.calendarTitle = calendarSectionTitle(language, screen.isToday);

    const DayMoon moon = dayMoon(date, policy.sharedTimeZone());
    screen.sky.title = skySectionTitle(language);
    screen.sky.phaseName = std::string(MoonPhaseModel::shapeName(moon.phase.shape, language));
    screen.sky.ageLine = moonAgeLine(moon.phase, language);
    screen.sky.sun = sunCard(date, policy, inputs.prefs.clockStyle, inputs.sun, inputs.offers);
    for (const MoonPhaseModel::NextPhase& next : moon.next)
        screen.sky.phases.push_back({std::string(MoonPhaseModel::principalPhaseName(next.phase, language)), phaseMonthDay(next.date, language)});
    if (inputs.offers.multiCity)
        screen.sky.links.push_back({Sky::Link::multiCity, SunTimesCopy::multiCityTitle(language)});
    if (inputs.offers.moonPhases)
        screen.sky.links.push_back({Sky::Link::moonPhases, std::string(comingDaysText(language))});

    if (const auto heading = LocalAlmanac::referenceTitle(region, language))
        screen.referenceHeading = std::string(*heading);
    screen.shareTitle = std::string(share.share());
    if (inputs.offers.reportError)
        screen.reportTitle = std::string(share.reportError());

    const bool skyFirst = DayDetail::astronomyFirst(region);
    screen.sections.push_back(Section::header);
    if (!screen.holiday.isEmpty())
        screen.sections.push_back(Section::holidayNote);
    if (screen.isToday && !screen.countdowns.empty())
        screen.sections.push_back(Section::countdown);
    if (!screen.agenda.empty())
        screen.sections.push_back(Section::agenda);
    screen.sections.push_back(Section::calendar);
    if (skyFirst)
        screen.sections.push_back(Section::sky);
    if (presentation.localTitle && !presentation.localNotes.empty())
        screen.sections.push_back(Section::localNotes);
    if (screen.referenceHeading)
        screen.sections.push_back(Section::referenceHeading);
    screen.sections.push_back(Section::almanac);
    if (!skyFirst)
        screen.sections.push_back(Section::sky);
    screen.sections.push_back(Section::shareAndReport);
    screen.sections.push_back(Section::disclaimer);
    if (presentation.provenanceFooter)
        screen.sections.push_back(Section::sourceNote);
    return screen;
}

} // namespace VeltraneUI
