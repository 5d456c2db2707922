#pragma once

#include "Holidays/HolidayData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// The file that keeps the last downloaded holiday document, as the exact bytes received. Without a
// location there is no cache: nothing is read or written and the carried document is used.
class HolidayCache {
public:
    explicit HolidayCache(std::optional<std::filesystem::path> fileURL) : m_fileURL(std::move(fileURL)) {}

    // $XDG_DATA_HOME/veltrane/Holidays/holidays.json; computing it creates nothing.
    [[nodiscard]] static std::optional<std::filesystem::path> defaultURL();

    // The user-defaults keys of the download: the ETag of the cached document and the time of the
    // last successful check.
    static constexpr std::string_view etagKey = "holidays.etag";
    static constexpr std::string_view lastCheckKey = "holidays.lastCheck";

    [[nodiscard]] const std::optional<std::filesystem::path>& fileURL() const noexcept { return m_fileURL; }

    // The cached document when the file exists, is within the size limit and decodes (schema and
    // validation included); no version comparison, no side effect.
    [[nodiscard]] std::optional<HolidayData> load() const;
    // Replaces the file atomically with `bytes`, creating its folder. False when there is no
    // location or any step fails; the old file is then whole.
    bool save(std::string_view bytes) const;
    // Deletes the file; failures (a missing file included) are ignored.
    void remove() const;
    // The document to start with: the cached one when it decodes and is newer than `bundled`, else
    // `bundled`. A cached file that cannot be read or decoded is deleted; an older or equal one stays.
    [[nodiscard]] HolidayData choose(const HolidayData& bundled) const;

private:
    enum class ReadResult { missing, unreadable, read };
    [[nodiscard]] ReadResult read(std::string& bytes) const;

    std::optional<std::filesystem::path> m_fileURL;
};

} // namespace VeltraneUI
