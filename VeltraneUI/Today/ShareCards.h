#pragma once

#include "DayPresentation/DayPresentation.h"
#include "DayPresentation/Tier.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/SrgbColor.h"
#include "Holidays/HolidayMark.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// The colours of every share card: fixed, so a card looks the same in the light and dark appearance.
namespace ShareCardColors {
inline constexpr SrgbColor ink{0.13, 0.12, 0.11};
inline constexpr SrgbColor muted{0.4, 0.38, 0.36};   // rules at opacity 0.25
inline constexpr SrgbColor paper{0.99, 0.98, 0.96};
} // namespace ShareCardColors

// The picture of one day that the today screen shares: its date, lunar date and term, and the first
// favourable and unfavourable activities. Building it runs the almanac once; drawing is elsewhere.
struct DayShareCard {
    // Activities each row shows at most.
    static constexpr std::size_t listLimit = 6;

    std::string title;      // month and day in the card's language
    std::string subtitle;   // the day's date header
    std::optional<std::string> lunar;   // none when the almanac cannot compute the day
    std::optional<std::string> term;    // the solar term beginning on the day
    std::vector<std::string> yi;
    std::vector<std::string> ji;
    PresentationPolicy policy;

    [[nodiscard]] static DayShareCard make(const DayPresentation& presentation, const PresentationPolicy& policy);

    // "Veltrane-" + title + ".png"; the year plays no part.
    [[nodiscard]] std::string fileName() const;

    [[nodiscard]] static std::string_view favourableLabel(Language language) noexcept;
    [[nodiscard]] static std::string_view unfavourableLabel(Language language) noexcept;
    // What a row shows for its list: "—" when empty; one line per item in English and Korean; all
    // items joined by U+3000 in one wrapping text in Chinese and Japanese.
    [[nodiscard]] static std::vector<std::string> rowTexts(const std::vector<std::string>& items, Language language);
};

// The picture of one day that the day finder found for the chosen activities.
struct DayFinderShareCard {
    // What the card reads of a found day.
    struct Record {
        CivilDate date{};
        std::optional<std::string> lunar{};
        AlmanacDayPresenter::Tier tier = AlmanacDayPresenter::Tier::plain;
        std::optional<HolidayMark> holiday{};
    };

    std::string title;   // the finder's title, " · ", the activity names
    std::string date;    // the long date with its weekday
    std::optional<std::string> lunar;
    std::string tier;
    std::optional<std::string> distance;   // none on today
    std::optional<std::string> holiday;
    std::string reference;
    std::string fileDate;   // "YYYY-MM-DD"
    PresentationPolicy policy;

    [[nodiscard]] static DayFinderShareCard make(const Record& record, std::string_view activityNames,
                                                 const CivilDate& today, const PresentationPolicy& policy);

    // "Veltrane-" + the finder's title + "-" + fileDate + ".png".
    [[nodiscard]] std::string fileName() const;

    [[nodiscard]] static std::string_view finderTitle(Language language) noexcept;
    [[nodiscard]] static std::string_view shareReference(Language language) noexcept;
    // "Thu, Mar 5, 2026", "2026年3月5日 週四", "2026年3月5日（木）", "2026년 3월 5일 (목)".
    [[nodiscard]] static std::string fullDate(const CivilDate& date, Language language);
};

} // namespace VeltraneUI
