#include "Foundation/SunTimesText.h"

#include "Foundation/KeyedText.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/TextReflow.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/SystemTimeZone.h>

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdio>

namespace VeltraneUI {

namespace {

// key, then zh-Hant, zh-HK (empty: as zh-Hant), zh-Hans, en, ja, ko.
constexpr std::array<KeyedText, 21> cityNameRows{{
    {"taipei",      {"臺北", "台北", "台北", "Taipei", "台北", "타이베이"}},
    {"kaohsiung",   {"高雄", "", "高雄", "Kaohsiung", "高雄", "가오슝"}},
    {"hongkong",    {"香港", "", "香港", "Hong Kong", "香港", "홍콩"}},
    {"macau",       {"澳門", "", "澳门", "Macau", "マカオ", "마카오"}},
    {"singapore",   {"新加坡", "", "新加坡", "Singapore", "シンガポール", "싱가포르"}},
    {"kualalumpur", {"吉隆坡", "", "吉隆坡", "Kuala Lumpur", "クアラルンプール", "쿠알라룸푸르"}},
    {"beijing",     {"北京", "", "北京", "Beijing", "北京", "베이징"}},
    {"shanghai",    {"上海", "", "上海", "Shanghai", "上海", "상하이"}},
    {"tokyo",       {"東京", "", "东京", "Tokyo", "東京", "도쿄"}},
    {"osaka",       {"大阪", "", "大阪", "Osaka", "大阪", "오사카"}},
    {"seoul",       {"首爾", "", "首尔", "Seoul", "ソウル", "서울"}},
    {"busan",       {"釜山", "", "釜山", "Busan", "釜山", "부산"}},
    {"newyork",     {"紐約", "", "纽约", "New York", "ニューヨーク", "뉴욕"}},
    {"losangeles",  {"洛杉磯", "", "洛杉矶", "Los Angeles", "ロサンゼルス", "로스앤젤레스"}},
    {"toronto",     {"多倫多", "", "多伦多", "Toronto", "トロント", "토론토"}},
    {"vancouver",   {"溫哥華", "", "温哥华", "Vancouver", "バンクーバー", "밴쿠버"}},
    {"london",      {"倫敦", "", "伦敦", "London", "ロンドン", "런던"}},
    {"berlin",      {"柏林", "", "柏林", "Berlin", "ベルリン", "베를린"}},
    {"paris",       {"巴黎", "", "巴黎", "Paris", "パリ", "파리"}},
    {"madrid",      {"馬德里", "", "马德里", "Madrid", "マドリード", "마드리드"}},
    {"lisbon",      {"里斯本", "", "里斯本", "Lisbon", "リスボン", "리스본"}},
}};

constexpr LocalizedText multiCityTitleText{"多城市日出日落", "", "多城市日出日落", "Multi-city sunrise & sunset",
                                           "複数都市の日の出・日の入り", "여러 도시의 일출·일몰"};
constexpr LocalizedText currentCityHeaderText{"當前城市", "", "当前城市", "Current city", "現在の都市", "현재 도시"};
constexpr LocalizedText addedCitiesHeaderText{"已添加城市", "", "已添加城市", "Added cities", "追加した都市",
                                              "추가한 도시"};
constexpr LocalizedText noCitiesNoteText{"尚未添加城市", "", "尚未添加城市", "No cities added yet",
                                         "追加した都市はまだありません", "아직 추가한 도시가 없습니다"};
constexpr LocalizedText useCurrentLocationText{"使用當前位置", "", "使用当前位置", "Use current location",
                                               "現在地を使用", "현재 위치 사용"};
constexpr LocalizedText alreadyShownText{"已在當前城市", "", "已在当前城市", "Already shown above",
                                         "現在の都市として表示中", "현재 도시로 표시 중"};

constexpr LocalizedText midnightSunText{"全天有日照", {}, "全天有日照", "Sun never sets", "終日日が沈まない",
                                        "하루 종일 해가 지지 않음"};
constexpr LocalizedText polarNightText{"全天無日出", {}, "全天无日出", "Sun never rises", "終日日が昇らない",
                                       "하루 종일 해가 뜨지 않음"};

// The long notes as stored, hard-wrapped; callers get them reflowed.
constexpr LocalizedText polarNoteText{
    "高緯度城市在一年中的某些日子裡，太陽整日不落或整日不升。\n"
    "這時沒有「日出時刻」可言，本頁以文字說明狀態，而不填一個看似有效的時間。",
    "",
    "高纬度城市在一年中的某些日子里，太阳整日不落或整日不升。\n"
    "这时没有「日出时刻」可言，本页以文字说明状态，而不填一个看似有效的时间。",
    "At high latitudes the sun stays above or below the horizon all day\n"
    "for part of the year. On those days there is no sunrise time to give,\n"
    "so this page states the condition instead of showing a time that looks valid.",
    "高緯度の都市では、一年のうち一部の日に、太陽が一日中沈まない、または一日中昇らないことがあります。\n"
    "その日には「日の出時刻」がないため、このページでは有効に見える時刻を表示せず、状態を文字で説明します。",
    "고위도 도시에서는 1년 중 며칠 동안 해가 하루 종일 지지 않거나 하루 종일 뜨지 않습니다.\n"
    "이때는 「일출 시각」이 없으므로, 이 페이지는 유효해 보이는 시각을 표시하지 않고\n"
    "상태를 글로 설명합니다.",
};
constexpr LocalizedText fixFailedNoteText{
    "這次沒能取到位置，暫時仍按所選城市計算。可以稍後再試一次。",
    "",
    "这次没能取到位置，暂时仍按所选城市计算。可以稍后再试一次。",
    "Could not get your location this time, so the city you picked is used for now.\n"
    "You can try again in a moment.",
    "今回は位置情報を取得できなかったため、当面は選択した都市で計算します。\n"
    "しばらくしてから、もう一度お試しいただけます。",
    "이번에는 위치를 가져오지 못해 당분간 선택한 도시로 계산합니다.\n"
    "잠시 후 다시 시도할 수 있습니다.",
};
constexpr LocalizedText restrictedNoteText{
    "這台裝置的定位權限受到限制（家長控制或裝置管理），本頁改用手選城市計算。",
    "",
    "这台设备的定位权限受到限制（家长控制或设备管理），本页改用手选城市计算。",
    "Location access is restricted on this device (parental controls or device\n"
    "management), so this page uses the city you picked.",
    "この端末では位置情報へのアクセスが制限されているため（ペアレンタルコントロールまたは端末の管理）、"
    "このページでは選択した都市で計算します。",
    "이 기기에서는 위치 접근 권한이 제한되어 있어(자녀 보호 기능 또는 기기 관리)\n"
    "이 페이지는 선택한 도시로 계산합니다.",
};
constexpr LocalizedText deniedNoteText{
    "位置權限已關閉，本頁改用手選城市計算。\n"
    "要按當前位置計算，請到系統設定開啟定位權限。",
    "",
    "位置权限已关闭，本页改用手选城市计算。\n"
    "要按当前位置计算，请到系统设置开启定位权限。",
    "Location access is off, so this page uses the city you picked.\n"
    "To calculate for where you are, turn on location access in Settings.",
    "位置情報へのアクセスがオフのため、このページでは選択した都市で計算します。\n"
    "現在地で計算するには、設定で位置情報へのアクセスをオンにしてください。",
    "위치 접근 권한이 꺼져 있어 이 페이지는 선택한 도시로 계산합니다.\n"
    "현재 위치로 계산하려면 설정에서 위치 접근 권한을 켜 주십시오.",
};

std::string text(const LocalizedText& table, Language language)
{
    return reflowed(table(language));
}

std::string twoDigits(int value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return digits;
}

} // namespace

std::int64_t SunTimesModel::utcOffsetMinutes(std::string_view timeZoneID, const CivilDate& date)
{
    const auto zone = CalendarCore::SystemTimeZone::named(timeZoneID);
    return zone ? viewerOffsetMinutes(date, *zone) : 0;
}

std::int64_t SunTimesModel::viewerOffsetMinutes(const CivilDate& date, const CalendarCore::TimeZone& timeZone)
{
    const auto day = date.dayNumber();
    const std::int64_t noon =
        day ? timeZone.localTime((*day - CalendarCore::unixEpochDayNumber) * 86400 + 12 * 3600).earlier : 0;
    return timeZone.offsetSeconds(noon) / 60;
}

std::optional<SunTimesModel::ClockParts> SunTimesModel::clockParts(std::optional<std::int64_t> minutes) noexcept
{
    if (!minutes)
        return std::nullopt;
    const int minuteOfDay = CalendarCore::floorMod(*minutes, 1440);
    return ClockParts{minuteOfDay / 60, minuteOfDay % 60, CalendarCore::floorDiv(*minutes, 1440)};
}

std::optional<std::string> SunTimesModel::clock(std::optional<std::int64_t> minutes)
{
    const auto parts = clockParts(minutes);
    if (!parts)
        return std::nullopt;
    return twoDigits(parts->hour) + ":" + twoDigits(parts->minute);
}

SunTimesModel::DaylightParts SunTimesModel::daylightParts(std::int64_t minutes) noexcept
{
    return {minutes / 60, minutes % 60};
}

bool SunTimesModel::uses24Hour(AppPreferences::ClockStyle style, const QLocale& locale)
{
    switch (style) {
    case AppPreferences::ClockStyle::twelve: return false;
    case AppPreferences::ClockStyle::twentyFour: return true;
    case AppPreferences::ClockStyle::system: break;
    }
    // The day-period marker ("AP", "a") is what tells a 12-hour pattern.
    return !locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

std::string SunTimesCopy::cityName(std::string_view key, Language language)
{
    const KeyedText* row = keyedText(cityNameRows, key);
    return row ? std::string(row->text(language)) : std::string(key);
}

std::string SunTimesCopy::multiCityTitle(Language language)
{
    return text(multiCityTitleText, language);
}

std::string SunTimesCopy::currentCityHeader(Language language)
{
    return text(currentCityHeaderText, language);
}

std::string SunTimesCopy::addedCitiesHeader(Language language)
{
    return text(addedCitiesHeaderText, language);
}

std::string SunTimesCopy::noCitiesNote(Language language)
{
    return text(noCitiesNoteText, language);
}

std::string SunTimesCopy::polarNote(Language language)
{
    return text(polarNoteText, language);
}

std::string_view SunTimesCopy::midnightSun(Language language) noexcept
{
    return midnightSunText(language);
}

std::string_view SunTimesCopy::polarNight(Language language) noexcept
{
    return polarNightText(language);
}

std::string SunTimesCopy::useCurrentLocationTitle(Language language)
{
    return text(useCurrentLocationText, language);
}

std::string SunTimesCopy::fixFailedNote(Language language)
{
    return text(fixFailedNoteText, language);
}

std::string SunTimesCopy::restrictedNote(Language language)
{
    return text(restrictedNoteText, language);
}

std::string SunTimesCopy::deniedNote(Language language)
{
    return text(deniedNoteText, language);
}

std::string SunTimesCopy::alreadyShownNote(Language language)
{
    return text(alreadyShownText, language);
}

std::string SunTimesCopy::cityLimitMessage(std::int64_t limit, Language language)
{
    static constexpr LocalizedText message{
        "最多可添加 {} 座城市，已達上限", {}, "最多可添加 {} 座城市，已达上限",
        "You can add up to {} cities — that is the limit", "追加できる都市は最大{}か所です。上限に達しました",
        "도시는 최대 {}곳까지 추가할 수 있으며, 한도에 도달했습니다"};
    return fillIn(message(language), std::to_string(limit));
}

std::string SunTimesCopy::dateLine(std::int64_t year, std::int64_t month, std::int64_t day, Language language)
{
    static constexpr LocalizedText line{"{} 年 {} 月 {} 日", {}, "{} 年 {} 月 {} 日", "{}-{}-{}", "{}年{}月{}日",
                                        "{}년 {}월 {}일"};
    // English writes the date the ISO way, with zero-padded numbers.
    const bool padded = language == Language::en;
    const auto part = [padded](std::int64_t value, int width) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*lld", padded ? width : 1, static_cast<long long>(value));
        return std::string(digits);
    };
    return fillIn(line(language), {part(year, 4), part(month, 2), part(day, 2)});
}

std::optional<std::string> SunTimesCopy::clockText(std::optional<std::int64_t> minutes,
                                                   AppPreferences::ClockStyle clockStyle, Language language)
{
    static constexpr LocalizedText morning{"上午 {}", {}, "上午 {}", "{} AM", "午前 {}", "오전 {}"};
    static constexpr LocalizedText afternoon{"下午 {}", {}, "下午 {}", "{} PM", "午後 {}", "오후 {}"};
    const auto parts = SunTimesModel::clockParts(minutes);
    if (!parts)
        return std::nullopt;
    if (SunTimesModel::uses24Hour(clockStyle, QLocale::system()))
        return SunTimesModel::clock(minutes);
    const int hour12 = parts->hour % 12 == 0 ? 12 : parts->hour % 12;
    const std::string hm = std::to_string(hour12) + ":" + twoDigits(parts->minute);
    return fillIn((parts->hour < 12 ? morning : afternoon)(language), hm);
}

std::optional<std::string> SunTimesCopy::dayOffsetText(std::int64_t dayOffset, Language language)
{
    static constexpr LocalizedText nextDay{"次日", {}, "次日", "next day", "翌日", "다음 날"};
    static constexpr LocalizedText previousDay{"前一日", {}, "前一日", "prev day", "前日", "전날"};
    static constexpr LocalizedText days{"{} 日", {}, "{} 日", "{}d", "{}日", "{}일"};
    if (dayOffset == 0)
        return std::nullopt;
    if (dayOffset == 1)
        return std::string(nextDay(language));
    if (dayOffset == -1)
        return std::string(previousDay(language));
    return fillIn(days(language), std::to_string(dayOffset));
}

std::optional<std::string> SunTimesCopy::clockWithDayOffset(std::optional<std::int64_t> minutes,
                                                            AppPreferences::ClockStyle clockStyle, Language language)
{
    auto clockPart = clockText(minutes, clockStyle, language);
    if (!clockPart)
        return std::nullopt;
    if (const auto mark = dayOffsetText(CalendarCore::floorDiv(*minutes, 1440), language))
        return *clockPart + " " + *mark;
    return clockPart;
}

std::string SunTimesCopy::riseSetLine(std::optional<std::int64_t> sunrise, std::optional<std::int64_t> sunset,
                                      AppPreferences::ClockStyle clockStyle, Language language)
{
    // The Chinese and Japanese lines part with an ideographic space (U+3000).
    static constexpr LocalizedText line{"日出 {}　日落 {}", {}, "日出 {}　日落 {}", "Sunrise {}   Sunset {}",
                                        "日の出 {}　日の入り {}", "일출 {}   일몰 {}"};
    const std::string riseTime = clockWithDayOffset(sunrise, clockStyle, language).value_or("—");
    const std::string setTime = clockWithDayOffset(sunset, clockStyle, language).value_or("—");
    return fillIn(line(language), {riseTime, setTime});
}

std::optional<std::string> SunTimesCopy::offsetText(std::int64_t deltaMinutes, Language language)
{
    static constexpr LocalizedText wholeHours{"當地時間 {}{} 時", {}, "当地时间 {}{} 时", "Local time {}{} h",
                                              "現地時間 {}{}時間", "현지 시간 {}{}시간"};
    static constexpr LocalizedText hoursAndMinutes{"當地時間 {}{} 時 {} 分", {}, "当地时间 {}{} 时 {} 分",
                                                   "Local time {}{} h {} min", "現地時間 {}{}時間{}分",
                                                   "현지 시간 {}{}시간 {}분"};
    if (deltaMinutes == 0)
        return std::nullopt;
    const std::string_view sign = deltaMinutes > 0 ? "+" : "−";   // U+2212 MINUS SIGN
    // Unsigned, so that no count overflows on the way to its magnitude.
    const std::uint64_t magnitude =
        deltaMinutes > 0 ? static_cast<std::uint64_t>(deltaMinutes) : 0 - static_cast<std::uint64_t>(deltaMinutes);
    const std::string h = std::to_string(magnitude / 60);
    const std::uint64_t minutes = magnitude % 60;
    if (minutes == 0)
        return fillIn(wholeHours(language), {sign, h});
    return fillIn(hoursAndMinutes(language), {sign, h, std::to_string(minutes)});
}

std::string SunTimesCopy::daylightText(std::int64_t hours, std::int64_t minutes, Language language)
{
    static constexpr LocalizedText text{"{} 小時 {} 分", {}, "{} 小时 {} 分", "{} h {} m", "{}時間{}分",
                                        "{}시간 {}분"};
    return fillIn(text(language), {std::to_string(hours), std::to_string(minutes)});
}

} // namespace VeltraneUI
