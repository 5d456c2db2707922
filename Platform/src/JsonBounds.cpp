#include "Platform/JsonBounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

namespace {

using nlohmann::json;

// The deepest bracket nesting of `text`, stopping early once it passes `limit`. Brackets inside
// strings do not count; text that is not JSON may be miscounted, and the parser refuses it anyway.
std::size_t nestingDepth(std::string_view text, std::size_t limit) noexcept
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;   // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;   // range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;    // overlong below U+0800
            else if (lead == 0xED)
                high = 0x9F;   // surrogates U+D800..U+DFFF
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;    // overlong below U+10000
            else if (lead == 0xF4)
                high = 0x8F;   // above U+10FFFF
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

JsonTooDeep::JsonTooDeep()
    : std::runtime_error("JSON nested deeper than " + std::to_string(jsonDepthLimit) + " levels")
{
}

json parseBoundedJson(std::string_view text)
{
    if (nestingDepth(text, jsonDepthLimit) > jsonDepthLimit)
        throw JsonTooDeep();
    return json::parse(text);
}

std::optional<JsonFault> jsonFault(const json& value, std::size_t levelsAbove)
{
    std::vector<std::pair<const json*, std::size_t>> pending{{&value, levelsAbove + 1}};
    while (!pending.empty()) {
        const auto [item, level] = pending.back();
        pending.pop_back();
        switch (item->type()) {
        case json::value_t::number_float:
            if (!std::isfinite(item->get<double>()))
                return JsonFault::nonFiniteNumber;
            break;
        case json::value_t::string:
            if (!isUtf8(item->get_ref<const std::string&>()))
                return JsonFault::invalidUtf8;
            break;
        case json::value_t::binary:
        case json::value_t::discarded:
            return JsonFault::binary;
        case json::value_t::array:
        case json::value_t::object:
            if (level > jsonDepthLimit)
                return JsonFault::tooDeep;
            for (auto member = item->begin(); member != item->end(); ++member) {
                if (item->is_object() && !isUtf8(member.key()))
                    return JsonFault::invalidUtf8;
                pending.emplace_back(&*member, level + 1);
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace Platform
