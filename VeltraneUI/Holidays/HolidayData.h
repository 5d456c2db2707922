#pragma once

#include "Foundation/EventAlerts.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// The holiday data document, schema 1: per region and published year, the government's days off and
// make-up workdays with the announcement they come from. Plain immutable values once decoded.
//
//   {"schema": 1, "version": 2, "generated_at": "...", "coverage": {"from": 2026},
//    "regions": {"CN": {"years": {"2026": {"rev": 1, "source": {...}, "items": [...]}}}}}
//
// Keys are matched exactly; members not listed are ignored; a required key that is missing, null or
// of the wrong JSON type makes the whole document unreadable.
struct HolidayData {
    // Texts by language code ("zh-Hans", "zh-Hant", "zh-HK", "en", "ja", "ko"; others are kept).
    using LocalizedText = std::map<std::string, std::string>;

    struct Coverage {
        std::int64_t from = 2026;   // first Gregorian year the data claims
        friend bool operator==(const Coverage&, const Coverage&) = default;
    };

    struct Source {
        LocalizedText title;
        std::string url;
        std::optional<std::string> publishedOn;   // "published_on", a date text; absent for standing pages
        std::optional<std::string> checkedAt;     // "checked_at"
        friend bool operator==(const Source&, const Source&) = default;
    };

    struct Item {
        std::string k;      // "off" or "work"
        std::string from;   // date text, first day
        std::string to;     // date text, last day, inclusive
        std::string key;    // a-z and "_", 1-32 characters; several items may share one
        LocalizedText name;
        std::optional<bool> substitute;   // true on a substitute day off
        std::optional<std::string> forKey;   // "for": the day off this item belongs to
        friend bool operator==(const Item&, const Item&) = default;
    };

    struct Year {
        std::int64_t rev = 0;
        Source source;
        std::vector<Item> items;   // order matters: later items win, problems are numbered by it
        friend bool operator==(const Year&, const Year&) = default;
    };

    struct RegionYears {
        std::map<std::string, Year> years;   // keyed by the year in decimal, "2026"
        friend bool operator==(const RegionYears&, const RegionYears&) = default;
    };

    std::int64_t schema = supportedSchema;
    std::int64_t version = 0;
    std::string generatedAt;   // "generated_at", ISO 8601 in UTC; informative only
    Coverage coverage;
    std::map<std::string, RegionYears> regions;   // keyed by two-letter region code

    static constexpr std::int64_t supportedSchema = 1;
    static constexpr std::int64_t bundledVersion = 2;
    // Regions whose schedules may hold make-up workdays.
    static constexpr std::array<std::string_view, 2> makeUpWorkdayRegions{"CN", "TW"};
    // Years that dates and year keys may name; anything else is unreadable, so day arithmetic on
    // values from a file or a download stays small.
    static constexpr std::int64_t firstYear = 1;
    static constexpr std::int64_t lastYear = 9999;

    // The only way bytes become holiday data: bounded JSON parse, strict decode, schema check and
    // `validate()`. Nothing on any failure; the reason is dropped.
    [[nodiscard]] static std::optional<HolidayData> decode(std::string_view bytes);
    // The document as JSON; optional members are left out when absent.
    [[nodiscard]] nlohmann::json encoded() const;

    // Problem texts (short simplified-Chinese diagnostics), in the order found; empty when sound.
    // Examines the schedules only, never the header, sources or coverage.
    [[nodiscard]] std::vector<std::string> validate() const;

    // The carried document, decoded once per process on first use; the empty document when the
    // carried text does not decode.
    [[nodiscard]] static const HolidayData& bundled();
    // Schema 1, version 0, coverage from 2026, no regions.
    [[nodiscard]] static HolidayData empty();

    // A date text: pieces split at "-" (empty pieces dropped), pieces that are not decimal numbers
    // skipped, exactly three numbers left. Nothing unless the three name a real Gregorian day in
    // years 1-9999: "2026-1-4" reads, "2026-02-30" and "2026-13-01" do not.
    [[nodiscard]] static std::optional<CivilDate> civilDate(std::string_view text);
    // Every day from `from` to `to`, both included, ascending; empty when `to` is earlier, when the
    // span has more than `maxSpanDays` days, or when a date lies outside the day arithmetic's range.
    [[nodiscard]] static std::vector<CivilDate> spanDays(const CivilDate& from, const CivilDate& to);
    static constexpr std::int64_t maxSpanDays = 400;

    // The year key as a number when it is a decimal year in 1-9999.
    [[nodiscard]] static std::optional<std::int64_t> yearKey(std::string_view text);

    friend bool operator==(const HolidayData&, const HolidayData&) = default;
};

} // namespace VeltraneUI
