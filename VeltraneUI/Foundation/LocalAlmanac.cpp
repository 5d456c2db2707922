/*
 * Builds the lines of local calendar customs for one day in the Japan or Korea region. notes picks
 * a helper by region; the helper takes the day's items from the cache and the calendar library,
 * has each one named in the requested language and appends the lines in display order. Names come
 * from the library where it has them and otherwise from constant tables here, which are checked at
 * compile time. Items that depend on the lunar date go through lunarDateOf with either the japan
 * or the korea table of the cache, so the two reckonings stay apart.
 */
#include "Foundation/LocalAlmanac.h"

#include "Foundation/LocalAlmanacCache.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarLookup.h"

#include <CalendarCore/EnumTraits.h>

#include <algorithm>
#include <array>

namespace VeltraneUI {

namespace {

using CalendarCore::JapaneseAlmanac::Era;
using CalendarCore::JapaneseAlmanac::Kichijitsu;
using CalendarCore::JapaneseAlmanac::Rokuyo;
using CalendarCore::JapaneseAlmanac::Zassetsu;
using CalendarCore::KoreanAlmanac::Festival;

// In these titles an empty zhHK entry stands for the zhHant text, following the fallback rule for
// languages.
constexpr LocalizedText japanSectionTitle{
    .zhHant = "日本曆注", .zhHK = {}, .zhHans = "日本历注", .en = "Japanese calendar notes",
    .ja = "日本の暦注", .ko = "일본 역주"};
constexpr LocalizedText koreaSectionTitle{
    .zhHant = "韓國曆俗", .zhHK = {}, .zhHans = "韩国历俗", .en = "Korean calendar notes",
    .ja = "韓国の暦俗", .ko = "한국 세시"};
constexpr LocalizedText chineseReferenceTitle{
    .zhHant = "中華傳統曆注（參考）", .zhHK = {}, .zhHans = "中华传统历注（参考）",
    .en = "Traditional Chinese almanac (for reference)", .ja = "中国伝統の暦注（参考）",
    .ko = "중국 전통 역주(참고)"};
constexpr LocalizedText sonEomneunNal{
    .zhHant = "손 없는 날（宜搬家）", .zhHK = {}, .zhHans = "손 없는 날（宜搬家）",
    .en = "Son-eomneun nal (good for moving)", .ja = "ソンオムヌンナル（引っ越しに良い日）",
    .ko = "손 없는 날(이사하기 좋은 날)"};
// The separator belongs to the prefix, since japanNotes appends the name directly after it.
constexpr LocalizedText rokuyoPrefix{
    .zhHant = "六曜 ", .zhHK = {}, .zhHans = "六曜 ", .en = "Rokuyō: ", .ja = "六曜 ", .ko = "육요 "};

// A name the calendar library does not carry, one row per case in the case order.
template <class E>
struct LocalName {
    // The text views a string literal, so a name returned from one of these tables stays valid for
    // the whole run of the program.
    E item;
    std::string_view text;
};

// Korean names of the Japanese seasonal days.
inline constexpr std::array<LocalName<Zassetsu>, 14> zassetsuKorean{{
    {Zassetsu::setsubun,         "세쓰분(節分)"},
    {Zassetsu::higanSpringStart, "봄 피안 시작"},
    {Zassetsu::higanSpringEnd,   "봄 피안 끝"},
    {Zassetsu::shanichiSpring,   "봄 사일(社日)"},
    {Zassetsu::hachijuhachiya,   "팔십팔야"},
    {Zassetsu::nyubai,           "입매"},
    {Zassetsu::hangesho,         "반하생"},
    {Zassetsu::doyo,             "도요 시작"},
    {Zassetsu::doyoUshi,         "도요 축일"},
    {Zassetsu::nihyakutoka,      "210일"},
    {Zassetsu::nihyakuhatsuka,   "220일"},
    {Zassetsu::higanAutumnStart, "가을 피안 시작"},
    {Zassetsu::higanAutumnEnd,   "가을 피안 끝"},
    {Zassetsu::shanichiAutumn,   "가을 사일(社日)"},
}};

// Korean names of the Japanese lucky days.
inline constexpr std::array<LocalName<Kichijitsu>, 5> kichijitsuKorean{{
    {Kichijitsu::tenshanichi,   "천사일"},
    {Kichijitsu::ichiryuManbai, "일립만배일"},
    {Kichijitsu::toraNoHi,      "인일(寅日)"},
    {Kichijitsu::miNoHi,        "사일(巳日)"},
    {Kichijitsu::tsuchinotoMi,  "기사일(己巳日)"},
}};

// Japanese names of the Korean festivals.
inline constexpr std::array<LocalName<Festival>, 12> festivalJapanese{{
    {Festival::seollal,           "ソルラル（旧正月）"},
    {Festival::jeongwolDaeboreum, "テボルム（旧暦一月十五日）"},
    {Festival::hansik,            "寒食"},
    {Festival::dano,              "端午"},
    {Festival::yudu,              "流頭"},
    {Festival::chobok,            "初伏"},
    {Festival::jungbok,           "中伏"},
    {Festival::malbok,            "末伏"},
    {Festival::chilseok,          "七夕"},
    {Festival::baekjung,          "百中"},
    {Festival::chuseok,           "秋夕（チュソク）"},
    {Festival::dongji,            "冬至"},
}};

// Korean names of the Japanese eras, keyed by the era's Japanese name.
struct EraName {
    // Has to equal the library's Japanese era name character for character, because eraText finds
    // the row by comparing the two strings.
    std::string_view nameJa;
    std::string_view korean;
};
inline constexpr std::array<EraName, 5> eraKorean{{
    {"令和", "레이와"},
    {"平成", "헤이세이"},
    {"昭和", "쇼와"},
    {"大正", "다이쇼"},
    {"明治", "메이지"},
}};

// Every case exactly once, in the library's case order: a missing, doubled or moved row fails here.
template <class E, std::size_t N>
constexpr bool coversEveryCaseInOrder(const std::array<LocalName<E>, N>& table)
{
    // The sizes are compared first, which keeps cases[i] in range below and makes a case added to
    // the library break the build until its row is added here.
    const auto& cases = CalendarCore::allCases<E>;
    if (cases.size() != N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].item != cases[i])
            return false;
    }
    return true;
}
static_assert(coversEveryCaseInOrder(zassetsuKorean));
static_assert(coversEveryCaseInOrder(kichijitsuKorean));
static_assert(coversEveryCaseInOrder(festivalJapanese));

// Compares each pair of rows once. With a repeated key the search in eraText would stop at the
// first row and never reach the second. Coverage is not checked here: an era without a row falls
// back to its Japanese text.
constexpr bool eraKeysAreDistinct()
{
    for (std::size_t i = 0; i < eraKorean.size(); ++i) {
        for (std::size_t j = i + 1; j < eraKorean.size(); ++j) {
            if (eraKorean[i].nameJa == eraKorean[j].nameJa)
                return false;
        }
    }
    return true;
}
static_assert(eraKeysAreDistinct());

template <class E, std::size_t N>
constexpr std::string_view localName(const std::array<LocalName<E>, N>& table, E item) noexcept
{
    for (const auto& row : table) {
        if (row.item == item)
            return row.text;
    }
    // The static assertions above give every declared case a row, so only a value outside the
    // enumeration gets this empty text.
    return {};
}

// The names of a library enumeration that has Chinese, English and Japanese names, with the Korean
// name from a local table.
template <class E, std::size_t N>
std::string_view nameWithKoreanTable(E item, Language language, const std::array<LocalName<E>, N>& korean) noexcept
{
    // The name functions are found through the namespace of the item's own type, which lets one
    // template serve both Zassetsu and Kichijitsu. A new language needs its own case here; without
    // one it would get the English name from the return after the switch.
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return nameHant(item);
    case Language::zhHans: return nameHans(item);
    case Language::en: return nameEn(item);
    case Language::ja: return nameJa(item);
    case Language::ko: return localName(korean, item);
    }
    return nameEn(item);
}

// The month and day a lunar table can look up; dates from outside may carry anything.
bool isLookupDate(const CivilDate& date) noexcept
{
    // Bounds month and day only, without regard to the length of the month: 31 February passes and
    // is left to the lunar table.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

std::optional<CalendarCore::LunarDate> lunarDateOf(const CivilDate& date, LunarLookup& lookup)
{
    if (!isLookupDate(date))
        return std::nullopt;
    // The pointer is null when there is no table for the year, so it is tested before use. Callers
    // see the same empty result for a bad month or day and for a year without a table.
    const CalendarCore::LunarCalendar* table = lookup.calendar(date.year);
    return table ? table->lunarDate(date.month, date.day) : std::nullopt;
}

void japanNotes(const CivilDate& date, Language language, LocalAlmanacCache& cache, std::vector<std::string>& lines)
{
    // The era is worked out from the date alone, without the cache, so this line can still appear
    // for years that have no lunar table.
    if (const auto era = CalendarCore::JapaneseAlmanac::era(date))
        lines.push_back(LocalAlmanac::eraText(*era, language));
    if (const auto rokuyo = LocalAlmanac::rokuyoOn(date, cache))
        lines.push_back(std::string(rokuyoPrefix(language)).append(LocalAlmanac::rokuyoName(*rokuyo, language)));
    for (const Zassetsu item : cache.zassetsu(date.year, date.month, date.day))
        lines.emplace_back(LocalAlmanac::zassetsuName(item, language));
    for (const Kichijitsu item : cache.kichijitsu(date.year, date.month, date.day))
        lines.emplace_back(LocalAlmanac::kichijitsuName(item, language));
}

// Festivals come first and the moving-day line last, which is the order promised for notes.
void koreaNotes(const CivilDate& date, Language language, LocalAlmanacCache& cache, std::vector<std::string>& lines)
{
    for (const Festival item : cache.koreanFestivals(date.year, date.month, date.day))
        lines.emplace_back(LocalAlmanac::koreanFestivalName(item, language));
    if (LocalAlmanac::isSonEomneunNal(date, cache))
        lines.emplace_back(sonEomneunNal(language));
}

} // namespace

std::optional<std::string_view> LocalAlmanac::sectionTitle(Region region, Language language) noexcept
{
    switch (region) {
    case Region::japan: return japanSectionTitle(language);
    case Region::korea: return koreaSectionTitle(language);
    // Without a title there is no section to show. The regions accepted here, in referenceTitle
    // and in notes have to agree, so a new region with local customs must be added to all three.
    default: return std::nullopt;
    }
}

std::optional<std::string_view> LocalAlmanac::referenceTitle(Region region, Language language) noexcept
{
    if (region != Region::japan && region != Region::korea)
        return std::nullopt;
    return chineseReferenceTitle(language);
}

std::vector<std::string> LocalAlmanac::notes(const CivilDate& date, Region region, Language language,
                                             LocalAlmanacCache& cache)
{
    // The helpers append to this one vector, so their order of calls is the order of the lines;
    // for other regions it is returned empty.
    std::vector<std::string> lines;
    if (region == Region::japan)
        japanNotes(date, language, cache, lines);
    else if (region == Region::korea)
        koreaNotes(date, language, cache, lines);
    return lines;
}

std::string_view LocalAlmanac::zassetsuName(Zassetsu zassetsu, Language language) noexcept
{
    return nameWithKoreanTable(zassetsu, language, zassetsuKorean);
}

std::string_view LocalAlmanac::kichijitsuName(Kichijitsu kichijitsu, Language language) noexcept
{
    return nameWithKoreanTable(kichijitsu, language, kichijitsuKorean);
}

// Cannot share nameWithKoreanTable: for festivals the library has the Korean names, and the
// Japanese ones are missing and come from the local table.
std::string_view LocalAlmanac::koreanFestivalName(Festival festival, Language language) noexcept
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return nameHant(festival);
    case Language::zhHans: return nameHans(festival);
    case Language::en: return nameEn(festival);
    case Language::ja: return localName(festivalJapanese, festival);
    case Language::ko: return nameKo(festival);
    }
    return nameEn(festival);
}

std::string_view LocalAlmanac::rokuyoName(Rokuyo rokuyo, Language language) noexcept
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return nameHant(rokuyo);
    case Language::zhHans: return nameHans(rokuyo);
    // English shows the romanised name, as does the return after the switch.
    case Language::en: return romaji(rokuyo);
    case Language::ja: return nameJa(rokuyo);
    case Language::ko: return nameKo(rokuyo);
    }
    return romaji(rokuyo);
}

std::optional<std::string_view> LocalAlmanac::rokuyoLabel(const CalendarCore::LunarDate& lunar,
                                                          CalendarCore::CalendarBasis enabled,
                                                          Language language) noexcept
{
    // A rokuyo follows from the lunar month and day, and another reckoning can number the same day
    // differently, so a name is given only under the japan basis. The lunar date must already be
    // reckoned that way; nothing here can check it.
    if (enabled != CalendarCore::CalendarBasis::japan)
        return std::nullopt;
    return rokuyoName(CalendarCore::JapaneseAlmanac::rokuyo(lunar), language);
}

std::string LocalAlmanac::eraText(const Era& era, Language language)
{
    if (language == Language::en)
        return era.textEn();
    if (language == Language::ko) {
        const auto row = std::find_if(eraKorean.begin(), eraKorean.end(),
                                      [&](const EraName& name) { return name.nameJa == era.nameJa; });
        // The first year of an era is written with a word instead of a number. 平成 with year 31
        // gives "헤이세이" + " 31년", while 令和 with year 1 gives "레이와 원년".
        if (row != eraKorean.end())
            return std::string(row->korean) + (era.year == 1 ? " 원년" : " " + std::to_string(era.year) + "년");
    }
    // Chinese interfaces also get the Japanese text, as does Korean when the era has no row in the
    // table.
    return era.textJa();
}

std::string_view LocalAlmanac::sonEomneunNalLine(Language language) noexcept
{
    return sonEomneunNal(language);
}

std::optional<Rokuyo> LocalAlmanac::rokuyoOn(const CivilDate& date, LocalAlmanacCache& cache)
{
    const auto lunar = lunarDateOf(date, cache.japanLunar());
    // The value is wrapped in an optional because both branches of the conditional need a common
    // type with nullopt.
    return lunar ? std::optional(CalendarCore::JapaneseAlmanac::rokuyo(*lunar)) : std::nullopt;
}

bool LocalAlmanac::isSonEomneunNal(const CivilDate& date, LocalAlmanacCache& cache)
{
    const auto lunar = lunarDateOf(date, cache.koreaLunar());
    // A date without a lunar date counts as an ordinary day, so koreaNotes adds no line for it.
    if (!lunar)
        return false;
    const std::int64_t lastDigit = lunar->day % 10;   // lunar days are 1-30
    // Days 9, 10, 19, 20, 29 and 30 qualify: 19 % 10 is 9 and 20 % 10 is 0. A lunar month of 29
    // days therefore has five such days and one of 30 days has six.
    return lastDigit == 9 || lastDigit == 0;
}

} // namespace VeltraneUI
