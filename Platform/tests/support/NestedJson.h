#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>

namespace PlatformTesting {

// A value of `depth` arrays, each the only member of the one around it. Built by appending, so no
// recursive copy is made however deep it goes.
inline nlohmann::json nestedArrays(std::size_t depth)
{
    nlohmann::json root = nlohmann::json::array();
    nlohmann::json* innermost = &root;
    for (std::size_t level = 1; level < depth; ++level) {
        innermost->push_back(nlohmann::json::array());
        innermost = &innermost->back();
    }
    return root;
}

} // namespace PlatformTesting
