#include "Foundation/SunTimesText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

namespace Model = VeltraneUI::SunTimesModel;
namespace Copy = VeltraneUI::SunTimesCopy;
using VeltraneUI::Language;
using Style = VeltraneUI::AppPreferences::ClockStyle;

TEST(SunTimesClock, partsOfMinuteCounts)
{
    struct ClockPartsCase {
        std::string_view name;
        std::optional<std::int64_t> minutes;
        std::optional<Model::ClockParts> parts;
        std::optional<std::string> clock;
    };
    const ClockPartsCase cases[] = {
        {"halfHourBeforeMidnight", -30,   Model::ClockParts{23, 30, -1}, "23:30"},
        {"justAfterNextMidnight",  1445,  Model::ClockParts{0, 5, 1},    "00:05"},
        {"midnight",               0,     Model::ClockParts{0, 0, 0},    "00:00"},
        {"nextMidnight",           1440,  Model::ClockParts{0, 0, 1},    "00:00"},
        {"morning",                545,   Model::ClockParts{9, 5, 0},    "09:05"},
        {"nextDayOne",             1500,  Model::ClockParts{1, 0, 1},    "01:00"},
        {"twoDaysBack",            -1441, Model::ClockParts{23, 59, -2}, "23:59"},
        {"absent",                 std::nullopt, std::nullopt,           std::nullopt},
    };
    for (const ClockPartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Model::clockParts(c.minutes), c.parts);
        EXPECT_EQ(Model::clock(c.minutes), c.clock);
    }
    EXPECT_EQ(Model::daylightParts(1440), (Model::DaylightParts{24, 0}));
    EXPECT_EQ(Model::daylightParts(0), (Model::DaylightParts{0, 0}));
    EXPECT_EQ(Model::daylightParts(785), (Model::DaylightParts{13, 5}));
}

TEST(SunTimesClock, twentyFourHourChoice)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_TRUE(Model::uses24Hour(Style::twentyFour, american));
    EXPECT_FALSE(Model::uses24Hour(Style::twelve, german));
    EXPECT_TRUE(Model::uses24Hour(Style::system, german));
    EXPECT_FALSE(Model::uses24Hour(Style::system, american));
}

TEST(SunTimesCopy, cityNames)
{
    struct CityNameCase {
        std::string_view key;
        Language language;
        std::string_view name;
    };
    const CityNameCase cases[] = {
        {"taipei",    Language::zhHant, "臺北"},
        {"taipei",    Language::zhHK,   "台北"},
        {"taipei",    Language::zhHans, "台北"},
        {"taipei",    Language::ko,     "타이베이"},
        {"macau",     Language::zhHK,   "澳門"},
        {"macau",     Language::zhHans, "澳门"},
        {"macau",     Language::ja,     "マカオ"},
        {"newyork",   Language::en,     "New York"},
        {"vancouver", Language::zhHans, "温哥华"},
        {"lisbon",    Language::ko,     "리스본"},
        {"nowhere",   Language::ja,     "nowhere"},
        {"Taipei",    Language::en,     "Taipei"},
        {"Taipei",    Language::zhHant, "Taipei"},
        {"",          Language::en,     ""},
    };
    for (const CityNameCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + std::to_string(static_cast<int>(c.language)));
        EXPECT_EQ(Copy::cityName(c.key, c.language), c.name);
    }
}

TEST(SunTimesCopy, fixedAndLongTexts)
{
    struct FixedTextCase {
        std::string_view name;
        std::string actual;
        std::string_view expected;
    };
    const FixedTextCase cases[] = {
        {"titleEn",          Copy::multiCityTitle(Language::en), "Multi-city sunrise & sunset"},
        {"titleKo",          Copy::multiCityTitle(Language::ko), "여러 도시의 일출·일몰"},
        {"currentHK",        Copy::currentCityHeader(Language::zhHK), "當前城市"},
        {"addedJa",          Copy::addedCitiesHeader(Language::ja), "追加した都市"},
        {"noCitiesHans",     Copy::noCitiesNote(Language::zhHans), "尚未添加城市"},
        {"useLocationHans",  Copy::useCurrentLocationTitle(Language::zhHans), "使用当前位置"},
        {"alreadyShownEn",   Copy::alreadyShownNote(Language::en), "Already shown above"},
        {"polarEnReflowed",  Copy::polarNote(Language::en),
         "At high latitudes the sun stays above or below the horizon all day for part of the year. On those days "
         "there is no sunrise time to give, so this page states the condition instead of showing a time that looks valid."},
        {"polarZhJoined",    Copy::polarNote(Language::zhHant),
         "高緯度城市在一年中的某些日子裡，太陽整日不落或整日不升。這時沒有「日出時刻」可言，本頁以文字說明狀態，而不填一個看似有效的時間。"},
        {"fixFailedEn",      Copy::fixFailedNote(Language::en),
         "Could not get your location this time, so the city you picked is used for now. You can try again in a moment."},
        {"restrictedKo",     Copy::restrictedNote(Language::ko),
         "이 기기에서는 위치 접근 권한이 제한되어 있어(자녀 보호 기능 또는 기기 관리) 이 페이지는 선택한 도시로 계산합니다."},
        {"deniedJa",         Copy::deniedNote(Language::ja),
         "位置情報へのアクセスがオフのため、このページでは選択した都市で計算します。現在地で計算するには、設定で位置情報へのアクセスをオンにしてください。"},
        {"limitEn",          Copy::cityLimitMessage(9, Language::en), "You can add up to 9 cities — that is the limit"},
        {"limitHant",        Copy::cityLimitMessage(9, Language::zhHant), "最多可添加 9 座城市，已達上限"},
        {"limitJa",          Copy::cityLimitMessage(9, Language::ja), "追加できる都市は最大9か所です。上限に達しました"},
        {"dateEn",           Copy::dateLine(2025, 3, 9, Language::en), "2025-03-09"},
        {"dateZh",           Copy::dateLine(2025, 3, 9, Language::zhHans), "2025 年 3 月 9 日"},
        {"dateJa",           Copy::dateLine(2025, 3, 9, Language::ja), "2025年3月9日"},
        {"dateKo",           Copy::dateLine(2025, 3, 9, Language::ko), "2025년 3월 9일"},
        {"daylightEn",       Copy::daylightText(24, 0, Language::en), "24 h 0 m"},
        {"daylightHant",     Copy::daylightText(24, 0, Language::zhHant), "24 小時 0 分"},
        {"daylightHans",     Copy::daylightText(13, 5, Language::zhHans), "13 小时 5 分"},
        {"daylightKo",       Copy::daylightText(9, 41, Language::ko), "9시간 41분"},
    };
    for (const FixedTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(SunTimesCopy, clockAndDayOffsets)
{
    struct ClockTextCase {
        std::string_view name;
        std::optional<std::int64_t> minutes;
        Style style;
        Language language;
        std::optional<std::string> clock;
        std::optional<std::string> withOffset;
    };
    const ClockTextCase cases[] = {
        {"midnightEn12",      0,     Style::twelve,     Language::en,     "12:00 AM",   "12:00 AM"},
        {"midnightZh12",      0,     Style::twelve,     Language::zhHant, "上午 12:00", "上午 12:00"},
        {"halfPastNoonEn",    750,   Style::twelve,     Language::en,     "12:30 PM",   "12:30 PM"},
        {"halfPastNoonZh",    750,   Style::twelve,     Language::zhHans, "下午 12:30", "下午 12:30"},
        {"fivePastOneEn",     785,   Style::twelve,     Language::en,     "1:05 PM",    "1:05 PM"},
        {"morningJa",         330,   Style::twelve,     Language::ja,     "午前 5:30",  "午前 5:30"},
        {"eveningKo",         1200,  Style::twelve,     Language::ko,     "오후 8:00",  "오후 8:00"},
        {"prevDay24",         -15,   Style::twentyFour, Language::en,     "23:45",      "23:45 prev day"},
        {"nextDay24",         1470,  Style::twentyFour, Language::en,     "00:30",      "00:30 next day"},
        {"twoDaysEn",         2900,  Style::twentyFour, Language::en,     "00:20",      "00:20 2d"},
        {"twoDaysZh",         2900,  Style::twentyFour, Language::zhHant, "00:20",      "00:20 2 日"},
        {"nextDayZh",         1470,  Style::twentyFour, Language::zhHK,   "00:30",      "00:30 次日"},
        {"prevDayJa",         -15,   Style::twentyFour, Language::ja,     "23:45",      "23:45 前日"},
        {"nextDayKo12",       1470,  Style::twelve,     Language::ko,     "오전 12:30", "오전 12:30 다음 날"},
        {"absent",            std::nullopt, Style::twentyFour, Language::en, std::nullopt, std::nullopt},
    };
    for (const ClockTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Copy::clockText(c.minutes, c.style, c.language), c.clock);
        EXPECT_EQ(Copy::clockWithDayOffset(c.minutes, c.style, c.language), c.withOffset);
    }

    struct DayOffsetCase {
        std::int64_t offset;
        Language language;
        std::optional<std::string> mark;
    };
    const DayOffsetCase marks[] = {
        {0, Language::en, std::nullopt},  {1, Language::zhHans, "次日"}, {-1, Language::zhHant, "前一日"},
        {1, Language::ja, "翌日"},        {-1, Language::ko, "전날"},    {-3, Language::en, "-3d"},
        {2, Language::ja, "2日"},         {2, Language::ko, "2일"},
    };
    for (const DayOffsetCase& c : marks) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(Copy::dayOffsetText(c.offset, c.language), c.mark);
    }
}

TEST(SunTimesCopy, riseSetLines)
{
    struct RiseSetCase {
        std::string_view name;
        std::optional<std::int64_t> sunrise;
        std::optional<std::int64_t> sunset;
        Language language;
        std::string_view line;
    };
    const RiseSetCase cases[] = {
        {"nextDaySunsetEn", 330,          1470,         Language::en,     "Sunrise 05:30   Sunset 00:30 next day"},
        {"prevDaySunrise",  -15,          1100,         Language::en,     "Sunrise 23:45 prev day   Sunset 18:20"},
        {"polarEn",         std::nullopt, std::nullopt, Language::en,     "Sunrise —   Sunset —"},
        {"chineseGap",      372,          1083,         Language::zhHant, "日出 06:12　日落 18:03"},
        {"japaneseGap",     372,          1083,         Language::ja,     "日の出 06:12　日の入り 18:03"},
        {"koreanSpaces",    372,          1083,         Language::ko,     "일출 06:12   일몰 18:03"},
    };
    for (const RiseSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Copy::riseSetLine(c.sunrise, c.sunset, Style::twentyFour, c.language), c.line);
    }
}

TEST(SunTimesCopy, zoneDifferences)
{
    struct OffsetTextCase {
        std::string_view name;
        std::int64_t delta;
        Language language;
        std::optional<std::string> text;
    };
    const OffsetTextCase cases[] = {
        {"sameZone",        0,    Language::en,     std::nullopt},
        {"aheadWithMinutes", 330, Language::en,     "Local time +5 h 30 min"},
        {"behindMinusSign", -480, Language::en,     "Local time \u22128 h"},
        {"behindHant",      -570, Language::zhHant, "當地時間 \u22129 時 30 分"},
        {"aheadHans",       60,   Language::zhHans, "当地时间 +1 时"},
        {"aheadJa",         345,  Language::ja,     "現地時間 +5時間45分"},
        {"behindKo",        -60,  Language::ko,     "현지 시간 \u22121시간"},
        {"aheadKoMinutes",  90,   Language::ko,     "현지 시간 +1시간 30분"},
    };
    for (const OffsetTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Copy::offsetText(c.delta, c.language), c.text);
    }
    EXPECT_EQ(Copy::offsetText(INT64_MIN, Language::en).has_value(), true);   // no overflow on the way
}

} // namespace
