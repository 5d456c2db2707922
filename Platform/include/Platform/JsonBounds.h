#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Platform {

// The deepest nesting of arrays and objects any of our JSON files may hold; the top-level value is
// level 1. The JSON library copies, compares and writes values by recursion, one call per level, so
// a file of nested brackets would exhaust the stack: deeper text is refused before anything is built.
inline constexpr std::size_t jsonDepthLimit = 128;

// Text nested deeper than jsonDepthLimit.
class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep();
};

// Parses `text` as one JSON value. Throws nlohmann::json::parse_error for text that is not JSON and
// JsonTooDeep for text nested too deep. Every JSON the programs read goes through here.
[[nodiscard]] nlohmann::json parseBoundedJson(std::string_view text);

// What keeps a value from being written so that it reads back as it was.
enum class JsonFault {
    nonFiniteNumber,   // NaN or an infinity, which JSON cannot hold (the library writes null)
    invalidUtf8,       // a string or an object key that is not UTF-8
    binary,            // a binary or discarded value, which JSON text cannot hold
    tooDeep,           // nested deeper than jsonDepthLimit
};

// The first fault found in `value`, a value that will sit `levelsAbove` levels below the top of its
// file (0: it is the top). Walks without recursion, so any value may be checked.
[[nodiscard]] std::optional<JsonFault> jsonFault(const nlohmann::json& value, std::size_t levelsAbove = 0);

} // namespace Platform
