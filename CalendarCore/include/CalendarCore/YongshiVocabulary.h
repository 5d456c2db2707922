#pragma once

#include "CalendarCore/EnumTraits.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

namespace CalendarCore {

// The closed vocabulary of almanac activities (用事). The engine names an activity by its word in
// traditional Chinese (`zhHant`); screens turn that word into display text through term().
namespace YongshiVocabulary {

// Subject area of an activity; raw values are traditional-Chinese texts, not the case names.
enum class Category { ritual, marriage, funerary, construction, travel, farming, commerce, daily, civic, medical, learning };

// Which lists the activity occurs in, in the almanac data the vocabulary was compiled from. Descriptive
// only: the activity tables are not filtered by it.
enum class Polarity { both, auspiciousOnly, inauspiciousOnly };

// How sure the renderings are.
enum class Confidence { high, medium, low };

// One activity with its renderings and explanations. Every text field is non-empty.
struct Term {
    std::string_view zhHant;    // the engine's word and the lookup key
    std::string_view zhHans;
    std::string_view en;        // sentence case
    std::string_view enGloss;   // one or two sentences
    std::string_view ja;
    std::string_view jaGloss;
    std::string_view ko;
    std::string_view koGloss;
    Category category = Category::daily;
    Polarity polarity = Polarity::both;
    bool isObsolete = false;    // an act of the imperial court with no present-day counterpart
    Confidence translationConfidence = Confidence::high;
    std::string_view note;      // editorial note in traditional Chinese

    friend constexpr bool operator==(const Term&, const Term&) = default;
};
static_assert(std::is_trivially_copyable_v<Term>);

// The 81 terms in ascending order of the UTF-8 bytes (that is, the code points) of `zhHant`.
// Screens order a day's words by their position here.
extern const std::array<Term, 81> terms;

// The term whose `zhHant` equals the text exactly; absent for anything else (markers, simplified
// forms, renderings, the empty text).
[[nodiscard]] std::optional<Term> term(std::string_view zhHant) noexcept;

// Phrases that stand in a day's list in place of activities; they are not terms.
inline constexpr std::array<std::string_view, 2> markers{"諸事不宜", "諸事不忌"};

[[nodiscard]] constexpr bool isMarker(std::string_view text) noexcept;

} // namespace YongshiVocabulary

// Implementation

namespace YongshiVocabulary {

constexpr bool isMarker(std::string_view text) noexcept
{
    return text == markers[0] || text == markers[1];
}

} // namespace YongshiVocabulary

template <>
struct EnumTraits<YongshiVocabulary::Category> {
    using Raw = std::string_view;
    static constexpr std::array allCases{
        YongshiVocabulary::Category::ritual,   YongshiVocabulary::Category::marriage,
        YongshiVocabulary::Category::funerary, YongshiVocabulary::Category::construction,
        YongshiVocabulary::Category::travel,   YongshiVocabulary::Category::farming,
        YongshiVocabulary::Category::commerce, YongshiVocabulary::Category::daily,
        YongshiVocabulary::Category::civic,    YongshiVocabulary::Category::medical,
        YongshiVocabulary::Category::learning,
    };
    static constexpr Raw rawValue(YongshiVocabulary::Category category) noexcept
    {
        using enum YongshiVocabulary::Category;
        switch (category) {
        case ritual: return "祭祀";
        case marriage: return "婚嫁";
        case funerary: return "喪葬";
        case construction: return "營建";
        case travel: return "出行";
        case farming: return "農牧";
        case commerce: return "工商";
        case daily: return "日常";
        case civic: return "官政";
        case medical: return "醫療";
        case learning: return "文教";
        }
        return "日常";
    }
};
static_assert(rawValuesAreUnique<YongshiVocabulary::Category>());

template <>
struct EnumTraits<YongshiVocabulary::Polarity> {
    using Raw = std::string_view;
    static constexpr std::array allCases{YongshiVocabulary::Polarity::both, YongshiVocabulary::Polarity::auspiciousOnly,
                                         YongshiVocabulary::Polarity::inauspiciousOnly};
    static constexpr Raw rawValue(YongshiVocabulary::Polarity polarity) noexcept
    {
        using enum YongshiVocabulary::Polarity;
        switch (polarity) {
        case both: return "both";
        case auspiciousOnly: return "auspiciousOnly";
        case inauspiciousOnly: return "inauspiciousOnly";
        }
        return "both";
    }
};
static_assert(rawValuesAreUnique<YongshiVocabulary::Polarity>());

template <>
struct EnumTraits<YongshiVocabulary::Confidence> {
    using Raw = std::string_view;
    static constexpr std::array allCases{YongshiVocabulary::Confidence::high, YongshiVocabulary::Confidence::medium,
                                         YongshiVocabulary::Confidence::low};
    static constexpr Raw rawValue(YongshiVocabulary::Confidence confidence) noexcept
    {
        using enum YongshiVocabulary::Confidence;
        switch (confidence) {
        case high: return "high";
        case medium: return "medium";
        case low: return "low";
        }
        return "high";
    }
};
static_assert(rawValuesAreUnique<YongshiVocabulary::Confidence>());

} // namespace CalendarCore

// Hash over all fields in declaration order, the enumerations through their raw values.
template <>
struct std::hash<CalendarCore::YongshiVocabulary::Term> {
    std::size_t operator()(const CalendarCore::YongshiVocabulary::Term& term) const noexcept;
};
