#include "Holidays/HolidayCache.h"

#include "Holidays/BoundedJson.h"

#include <Platform/CoordinatedFile.h>
#include <Platform/Defaults.h>

#include <fstream>
#include <system_error>

namespace VeltraneUI {

namespace fs = std::filesystem;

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
    Platform::CoordinatedFile file(*m_fileURL);
    file.lockShared();
    // The size is looked at first so that an oversized file is never read whole.
    const auto stamp = file.stamp();
    if (!stamp || stamp->size < 0 || static_cast<std::uint64_t>(stamp->size) > BoundedJson::maxBytes)
        return ReadResult::unreadable;
    Platform::FileContents contents;
    if (file.read(contents))
        return ReadResult::unreadable;
    if (!contents.exists)
        return ReadResult::missing;
    if (contents.bytes.size() > BoundedJson::maxBytes)
        return ReadResult::unreadable;
    bytes = std::move(contents.bytes);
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
    if (Platform::CoordinatedFile::makeFolders(m_fileURL->parent_path()))
        return false;
    Platform::CoordinatedFile file(*m_fileURL);
    if (file.lockExclusive())
        return false;
    return !file.replace(bytes);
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
