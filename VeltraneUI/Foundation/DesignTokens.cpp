#include "Foundation/DesignTokens.h"

#include "Foundation/DynamicColor.h"

#include <cstdint>
#include <limits>

namespace VeltraneUI::DesignTokens {

namespace {

std::optional<unsigned> hexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return std::nullopt;
}

// The whole text as one unsigned 64-bit number; 0 when it is empty, holds a non-digit or overflows.
std::uint64_t parseHexNumber(std::string_view digits) noexcept
{
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = hexDigitValue(c);
        if (!digit || value > (std::numeric_limits<std::uint64_t>::max() >> 4)) {
            return 0;
        }
        value = (value << 4) | *digit;
    }
    return value;
}

// Characters, not bytes: a multi-byte UTF-8 character counts once.
std::size_t characterCount(std::string_view text) noexcept
{
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

SrgbColor colorFromHex(std::string_view text) noexcept
{
    const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    const std::uint64_t value = parseHexNumber(digits);
    std::uint64_t colorPart = value;
    double alpha = 1;
    if (characterCount(digits) == 8) {
        colorPart = value >> 8;
        alpha = static_cast<double>(value & 0xFF) / 255.0;
    }
    const auto channel = [colorPart](int shift) { return static_cast<double>((colorPart >> shift) & 0xFF) / 255.0; };
    return {channel(16), channel(8), channel(0), alpha};
}

SrgbColor ColorPair::resolved(Appearance appearance) const noexcept
{
    return colorFromHex(hex(appearance));
}

DynamicColor ColorPair::dynamicColor() const noexcept
{
    return DynamicColor(*this);
}

} // namespace VeltraneUI::DesignTokens
