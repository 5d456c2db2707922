#pragma once

#include <QString>

#include <string_view>

// How the search compares texts: case-insensitively and without regard to the width of a letter
// (fullwidth "ＡＢＣ" is "abc", halfwidth "ｶﾅ" is "カナ") or how a hangul syllable is composed.
namespace VeltraneUI::SearchText {

// The compatibility-composed, case-folded form that `contains` compares.
[[nodiscard]] QString folded(const QString& text);
[[nodiscard]] QString folded(std::string_view text);

// Whether `haystack`, folded, contains `foldedNeedle`, which `folded` made; an empty needle is in
// every text.
[[nodiscard]] bool contains(const QString& foldedHaystack, const QString& foldedNeedle);

// Equal when case alone differs; no folding of width or composition.
[[nodiscard]] bool equalsIgnoringCase(std::string_view a, const QString& b);

// `text` without spaces and tabs of any kind at either end; line breaks stay.
[[nodiscard]] QString trimmedOfSpaces(const QString& text);

} // namespace VeltraneUI::SearchText
