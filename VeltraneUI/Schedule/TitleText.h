#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text rules shared by event and reminder titles, on UTF-8 text. Titles are stored exactly as the user
// typed them; comparison and hashing go through the canonical (NFC) form so that the same title typed
// composed or decomposed is one title.
namespace VeltraneUI::TitleText {

// `text` without white space and line breaks at either end (every Unicode space separator, line and
// paragraph separator, tab, line feed, vertical tab, form feed, carriage return and next line). Inner
// white space stays. Text that is not valid UTF-8 is trimmed of ASCII white space only.
[[nodiscard]] std::string trimmed(std::string_view text);

// True when `a` and `b` are canonically equivalent Unicode text (é as one code point equals e with a
// combining acute). Invalid UTF-8 is compared byte for byte.
[[nodiscard]] bool canonicallyEqual(std::string_view a, std::string_view b);

// The NFC form of `text` as UTF-8; invalid UTF-8 comes back unchanged. Equal for canonically equivalent
// texts, so it is what a hash of a title feeds.
[[nodiscard]] std::string canonicalForm(std::string_view text);

// The number of user-perceived characters (extended grapheme clusters): a letter with combining marks,
// a Hangul syllable in jamo or an emoji sequence joined by ZWJ counts as one. Invalid UTF-8 counts bytes.
[[nodiscard]] std::int64_t graphemeCount(std::string_view text);

// The first `count` user-perceived characters of `text`, counted as graphemeCount counts them; the
// whole text when it has no more. Never splits a cluster; invalid UTF-8 is cut by bytes.
[[nodiscard]] std::string graphemePrefix(std::string_view text, std::int64_t count);

} // namespace VeltraneUI::TitleText
