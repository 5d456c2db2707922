#include "Holidays/HolidayCache.h"

#include "Foundation/RecordFile.h"
#include "Holidays/BoundedJson.h"

#include <Platform/Defaults.h>

#include <fstream>
#include <system_error>

namespace VeltraneUI {

namespace {

namespace fs = std::filesystem;

// The record file's locked, atomic replace, used for a file that holds raw bytes instead of an
// envelope of records.
class CacheFileAccess : public RecordFileBase {
public:
    // Creates the folder; throws std::filesystem::filesystem_error when it cannot.
    explicit CacheFileAccess(const fs::path& file) : RecordFileBase(file, "veltrane.holidays", 1) {}

    void write(std::string_view bytes)
    {
        coordinated(Access::readModifyWrite,
                    [&](const Platform::CoordinatedFile& file) { replaceFile(file, std::string(bytes)); });
    }

    // At most `limit` + 1 bytes, so that an oversized file is seen without reading it whole.
    [[nodiscard]] bool read(std::string& bytes, std::size_t limit) const
    {
        bool ok = false;
        coordinated(Access::read, [&](const Platform::CoordinatedFile&) {
            std::ifstream file(*url(), std::ios::binary);
            if (!file)
                return;
            bytes.assign(limit + 1, '\0');
            file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (file.bad())
                return;
            bytes.resize(static_cast<std::size_t>(file.gcount()));
            ok = true;
        });
        return ok;
    }
};

} // namespace

std::optional<fs::path> HolidayCache::defaultURL()
{
    return Platform::Defaults::groupContainer() / "Holidays" / "holidays.json";
}

HolidayCache::ReadResult HolidayCache::read(std::string& bytes) const
{
    if (!m_fileURL)
        return ReadResult::missing;
    std::error_code error;
    const fs::file_status status = fs::status(*m_fileURL, error);
    if (status.type() == fs::file_type::not_found)
        return ReadResult::missing;
    if (error || status.type() != fs::file_type::regular)
        return ReadResult::unreadable;
    try {
        const CacheFileAccess file(*m_fileURL);
        if (!file.read(bytes, BoundedJson::maxBytes) || bytes.size() > BoundedJson::maxBytes)
            return ReadResult::unreadable;
    } catch (const std::exception&) {
        return ReadResult::unreadable;
    }
    return ReadResult::read;
}

std::optional<HolidayData> HolidayCache::load() const
{
    std::string bytes;
    if (read(bytes) != ReadResult::read)
        return std::nullopt;
    return HolidayData::decode(bytes);
}

bool HolidayCache::save(std::string_view bytes) const
{
    if (!m_fileURL)
        return false;
    try {
        CacheFileAccess file(*m_fileURL);
        file.write(bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void HolidayCache::remove() const
{
    if (!m_fileURL)
        return;
    std::error_code ignored;
    fs::remove(*m_fileURL, ignored);
}

HolidayData HolidayCache::choose(const HolidayData& bundled) const
{
    std::string bytes;
    switch (read(bytes)) {
    case ReadResult::missing: return bundled;
    case ReadResult::unreadable: remove(); return bundled;
    case ReadResult::read: break;
    }
    std::optional<HolidayData> cached = HolidayData::decode(bytes);
    if (!cached) {
        remove();
        return bundled;
    }
    return cached->version > bundled.version ? std::move(*cached) : bundled;
}

} // namespace VeltraneUI
