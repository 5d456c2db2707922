#pragma once

#include <Platform/JsonBounds.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace VeltraneUI::BoundedJson {

// Limits for JSON that comes from a file or a download: the holiday document is about 72 KB and
// eight levels deep, so these leave ample room while keeping a hostile input small and shallow.
inline constexpr std::size_t maxBytes = 2 * 1024 * 1024;
inline constexpr std::size_t maxDepth = Platform::jsonDepthLimit;

// The parsed value, or nothing when the text is longer than `maxBytes`, nests deeper than
// `maxDepth`, or is not JSON. Never throws.
[[nodiscard]] std::optional<nlohmann::json> parse(std::string_view bytes);

} // namespace VeltraneUI::BoundedJson
