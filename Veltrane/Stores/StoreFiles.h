#pragma once

#include "Stores/RecordKind.h"

#include "Foundation/RecordFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace Veltrane {

// The folder of the three record files: the folder the app shares with the widget
// ($XDG_DATA_HOME/veltrane, which is also the app's own data folder on this platform). Not created here.
[[nodiscard]] std::optional<std::filesystem::path> recordDirectory();

// "<stem>.json" in `baseDirectory`, or in recordDirectory() without one; none without either.
[[nodiscard]] std::optional<std::filesystem::path> recordFileURL(RecordKind kind,
                                                                 const std::optional<std::filesystem::path>& baseDirectory);

// A record file of `kind` at version 1: in memory when `inMemory` (the folder is not used), else at
// recordFileURL(kind, baseDirectory), whose folder is created (mode 0700). Throws
// std::filesystem::filesystem_error (ENOENT) without a location, and when the folder cannot be made.
template <class Record>
[[nodiscard]] std::unique_ptr<VeltraneUI::RecordFile<Record>>
makeRecordFile(RecordKind kind, bool inMemory, const std::optional<std::filesystem::path>& baseDirectory)
{
    if (inMemory)
        return std::make_unique<VeltraneUI::RecordFile<Record>>(std::nullopt, formatText(kind), recordVersion);
    const auto url = recordFileURL(kind, baseDirectory);
    if (!url)
        throw std::filesystem::filesystem_error("no folder for record files",
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    return std::make_unique<VeltraneUI::RecordFile<Record>>(*url, formatText(kind), recordVersion);
}

} // namespace Veltrane
