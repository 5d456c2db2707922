#include "Foundation/TextReflow.h"

#include <array>
#include <cstdint>
#include <utility>

namespace VeltraneUI {

namespace {

struct Scalar {
    char32_t value;
    std::size_t length;   // bytes
};

// Decodes the scalar that starts at `offset`; a malformed byte reads as itself, one byte long, so the
// walk always advances.
Scalar decodeAt(std::string_view text, std::size_t offset) noexcept
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || offset + length > text.size()) {
        return {lead, 1};
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {lead, 1};
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

// Start offset of the scalar that ends just before `end` (> 0).
std::size_t previousScalarStart(std::string_view text, std::size_t end) noexcept
{
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return decodeAt(text, start).length == end - start ? start : end - 1;
}

// Unicode general category Zs, plus the tab: the white space trimmed from each line.
bool isWhiteSpace(char32_t c) noexcept
{
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Scalars that extend the character before them rather than starting one.
bool extendsCharacter(char32_t c) noexcept
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF);
}

// CJK symbols, kana, ideographs and full-width forms: lines ending or starting with these join
// without a space.
bool joinsWithoutSpace(char32_t c) noexcept
{
    constexpr std::array<std::pair<char32_t, char32_t>, 6> ranges{{
        {0x3000, 0x303F},   // CJK symbols and punctuation
        {0x3040, 0x30FF},   // hiragana and katakana
        {0x3400, 0x4DBF},   // CJK extension A
        {0x4E00, 0x9FFF},   // CJK unified ideographs
        {0xF900, 0xFAFF},   // CJK compatibility ideographs
        {0xFF00, 0xFFEF},   // half-width and full-width forms
    }};
    for (const auto& [first, last] : ranges) {
        if (c >= first && c <= last) {
            return true;
        }
    }
    return false;
}

std::string_view trimmed(std::string_view line) noexcept
{
    while (!line.empty()) {
        const Scalar first = decodeAt(line, 0);
        if (!isWhiteSpace(first.value)) {
            break;
        }
        line.remove_prefix(first.length);
    }
    while (!line.empty()) {
        const std::size_t start = previousScalarStart(line, line.size());
        if (!isWhiteSpace(decodeAt(line, start).value)) {
            break;
        }
        line.remove_suffix(line.size() - start);
    }
    return line;
}

// First scalar of the text's last character (a base and the marks that extend it).
char32_t lastCharacterBase(std::string_view text) noexcept
{
    std::size_t end = text.size();
    char32_t value = 0;
    while (end > 0) {
        const std::size_t start = previousScalarStart(text, end);
        value = decodeAt(text, start).value;
        if (!extendsCharacter(value)) {
            break;
        }
        end = start;
    }
    return value;
}

} // namespace

std::string reflowed(std::string_view text)
{
    std::string result;
    bool paragraphBreakPending = false;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = trimmed(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (line.empty()) {
            paragraphBreakPending = !result.empty();
            continue;
        }
        if (result.empty()) {
            result = line;
        } else if (paragraphBreakPending) {
            result.append("\n\n").append(line);
        } else {
            const bool tight = joinsWithoutSpace(lastCharacterBase(result)) || joinsWithoutSpace(decodeAt(line, 0).value);
            result.append(tight ? "" : " ").append(line);
        }
        paragraphBreakPending = false;
    }
    return result;
}

} // namespace VeltraneUI
