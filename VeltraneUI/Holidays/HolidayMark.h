#pragma once

#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"
#include "Holidays/HolidayData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VeltraneUI {

// The announcement a region-year's schedule comes from.
struct HolidaySource {
    HolidayData::LocalizedText titles;   // "title" of the document, by language code
    std::string url;
    std::optional<std::string> publishedOn;
    std::optional<std::string> checkedAt;

    // The title in `language`: its own non-empty text, for zhHK the zh-Hant one, then the "en" text
    // (even an empty one), then the smallest text in byte order, else the empty text.
    [[nodiscard]] std::string title(Language language) const;

    friend bool operator==(const HolidaySource&, const HolidaySource&) = default;
};

// One day's public-holiday mark in one region: a day off or a make-up workday.
struct HolidayMark {
    enum class Kind { off, work };

    Kind kind = Kind::off;
    std::string key;
    HolidayData::LocalizedText names;   // the item's "name"
    bool substitute = false;
    std::optional<std::int64_t> dayIndex;   // 1-based position in the item's span; absent for one day
    std::optional<std::int64_t> dayCount;   // days of the item's span; absent for one day
    std::optional<std::string> forKey;
    std::optional<HolidayData::LocalizedText> forNames;   // names of the day off `forKey` names
    HolidaySource source;
    RegionCode region = RegionCode::CN;

    [[nodiscard]] std::string name(Language language) const;
    // The name of the holiday this day belongs to; none without `forNames`.
    [[nodiscard]] std::optional<std::string> forName(Language language) const;

    // A name from a language-keyed map: the language's own non-empty text, for zhHK the zh-Hant one,
    // the region's fallback languages, else the smallest text in byte order (empty map: "").
    [[nodiscard]] static std::string pickName(const HolidayData::LocalizedText& names, Language language,
                                              RegionCode region);

    friend bool operator==(const HolidayMark&, const HolidayMark&) = default;
};

} // namespace VeltraneUI
