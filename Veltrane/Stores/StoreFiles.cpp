/*
 * Joins a folder and a kind's raw value into a path; the shared folder is looked up only when the
 * caller gives none, and no folder means no path.
 */
#include "Stores/StoreFiles.h"

#include <Platform/Defaults.h>

namespace Veltrane {

std::optional<std::filesystem::path> recordDirectory()
{
    return Platform::Defaults::groupContainer();
}

std::optional<std::filesystem::path> recordFileURL(RecordKind kind,
                                                   const std::optional<std::filesystem::path>& baseDirectory)
{
    const auto base = baseDirectory ? baseDirectory : recordDirectory();
    if (!base)
        return std::nullopt;
    return *base / (std::string(rawValue(kind)) + ".json");
}

} // namespace Veltrane
