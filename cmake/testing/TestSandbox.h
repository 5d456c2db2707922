#pragma once

#include <filesystem>

namespace VeltraneTesting {

// The private folder that every test program works in. Before anything else of the program runs,
// it is created under the system's temporary folder, and HOME and the XDG base folders
// (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR) point into it;
// it is removed when the program ends. A test that finds its settings, records or caches by these
// variables thus never reaches the real user's files.
[[nodiscard]] const std::filesystem::path& sandboxRoot();

} // namespace VeltraneTesting
