#pragma once

#include "CalendarCore/RawValue.h"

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

inline constexpr std::array<Category, 11> allCategories{
    Category::ritual, Category::marriage, Category::funerary, Category::construction, Category::travel,
    Category::farming, Category::commerce, Category::daily, Category::civic, Category::medical,
    Category::learning,
};

[[nodiscard]] constexpr std::string_view rawValue(Category category) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(Polarity polarity) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(Confidence confidence) noexcept;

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

constexpr std::string_view rawValue(Category category) noexcept
{
    switch (category) {
    case Category::ritual: return "祭祀";
    case Category::marriage: return "婚嫁";
    case Category::funerary: return "喪葬";
    case Category::construction: return "營建";
    case Category::travel: return "出行";
    case Category::farming: return "農牧";
    case Category::commerce: return "工商";
    case Category::daily: return "日常";
    case Category::civic: return "官政";
    case Category::medical: return "醫療";
    case Category::learning: return "文教";
    }
    return {};
}

constexpr std::string_view rawValue(Polarity polarity) noexcept
{
    switch (polarity) {
    case Polarity::both: return "both";
    case Polarity::auspiciousOnly: return "auspiciousOnly";
    case Polarity::inauspiciousOnly: return "inauspiciousOnly";
    }
    return {};
}

constexpr std::string_view rawValue(Confidence confidence) noexcept
{
    switch (confidence) {
    case Confidence::high: return "high";
    case Confidence::medium: return "medium";
    case Confidence::low: return "low";
    }
    return {};
}

constexpr bool isMarker(std::string_view text) noexcept
{
    return text == markers[0] || text == markers[1];
}

} // namespace YongshiVocabulary

template <>
constexpr std::optional<YongshiVocabulary::Category> fromRawValue<YongshiVocabulary::Category>(std::string_view text) noexcept
{
    return caseWithRawValue<YongshiVocabulary::Category>(YongshiVocabulary::allCategories, text);
}

template <>
constexpr std::optional<YongshiVocabulary::Polarity> fromRawValue<YongshiVocabulary::Polarity>(std::string_view text) noexcept
{
    using enum YongshiVocabulary::Polarity;
    return caseWithRawValue<YongshiVocabulary::Polarity>(std::array{both, auspiciousOnly, inauspiciousOnly}, text);
}

template <>
constexpr std::optional<YongshiVocabulary::Confidence> fromRawValue<YongshiVocabulary::Confidence>(std::string_view text) noexcept
{
    using enum YongshiVocabulary::Confidence;
    return caseWithRawValue<YongshiVocabulary::Confidence>(std::array{high, medium, low}, text);
}

} // namespace CalendarCore

// Hash over all fields in declaration order, the enumerations through their raw values.
template <>
struct std::hash<CalendarCore::YongshiVocabulary::Term> {
    std::size_t operator()(const CalendarCore::YongshiVocabulary::Term& term) const noexcept;
};
