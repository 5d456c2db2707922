#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {
class CoordinatedFile;
}

namespace VeltraneUI {

class RecordFileTesting;

// The record-type independent half of RecordFile: envelope checks, the lock and the atomic replace.
class RecordFileBase {
public:
    // The record file's own errors. Errors of the system (a file that cannot be opened, a lock that
    // cannot be taken, a rename that fails) are std::filesystem::filesystem_error values naming the
    // path concerned and carrying the errno code unchanged.
    class Failure : public std::exception {
    public:
        enum class Case { unreadable, newerFormat };

        // The file exists but its header or records cannot be read, it holds another kind of record,
        // or its version is missing or invalid. `message` is for diagnosis (simplified Chinese).
        static Failure unreadable(std::string message);
        // The file was written by a newer envelope version than this program reads.
        static Failure newerFormat(std::int64_t found, std::int64_t supported);

        [[nodiscard]] Case which() const noexcept { return m_case; }
        [[nodiscard]] const std::string& message() const noexcept { return m_message; }   // unreadable only
        [[nodiscard]] std::int64_t found() const noexcept { return m_found; }              // newerFormat only
        [[nodiscard]] std::int64_t supported() const noexcept { return m_supported; }      // newerFormat only
        [[nodiscard]] const char* what() const noexcept override { return m_what.c_str(); }

        // Equal when the case and its payload are equal.
        friend bool operator==(const Failure& a, const Failure& b) noexcept;
        friend std::ostream& operator<<(std::ostream& out, const Failure& failure);

    private:
        Failure(Case which, std::string message, std::int64_t found, std::int64_t supported);

        Case m_case;
        std::string m_message;
        std::int64_t m_found = 0;
        std::int64_t m_supported = 0;
        std::string m_what;
    };

    RecordFileBase(const RecordFileBase&) = delete;
    RecordFileBase& operator=(const RecordFileBase&) = delete;

    // The file; absent for a record file that keeps its records in memory.
    [[nodiscard]] const std::optional<std::filesystem::path>& url() const noexcept { return m_url; }
    // The kind tag the file must carry, "veltrane." + kind.
    [[nodiscard]] const std::string& format() const noexcept { return m_format; }
    // The newest envelope version this program writes and reads.
    [[nodiscard]] std::int64_t version() const noexcept { return m_version; }

protected:
    // Creates the folder of `url` (mode 0700 for every folder made) and throws
    // std::filesystem::filesystem_error when it cannot.
    RecordFileBase(std::optional<std::filesystem::path> url, std::string format, std::int64_t version);
    RecordFileBase(RecordFileBase&&) noexcept = default;
    RecordFileBase& operator=(RecordFileBase&&) noexcept = default;
    ~RecordFileBase() = default;

    enum class Access { read, readModifyWrite };

    // Runs `work` on the file coordinated through its sibling lock (".<name>.lock"): exclusive for
    // a whole read-modify-write, so other threads and processes never see or make a half-done
    // change; shared for reads when the lock file can be had. A read needs no write access: writers
    // replace the file by rename, so it sees a whole file with or without the lock.
    void coordinated(Access access, const std::function<void(const Platform::CoordinatedFile&)>& work) const;

    // The checked document of `file`, or nothing when the file does not exist. Throws Failure for a
    // bad header (including nesting deeper than Platform::jsonDepthLimit), another kind, a missing
    // or invalid version and a newer version; system errors pass through.
    [[nodiscard]] std::optional<nlohmann::json> readEnvelope(const Platform::CoordinatedFile& file) const;
    // The "records" array of a checked document; throws Failure "记录读不出：..." without one.
    [[nodiscard]] static const nlohmann::json& recordArray(const nlohmann::json& envelope);
    [[nodiscard]] static Failure recordFailure(std::size_t index, const char* description);
    // The whole file text for `records`: keys sorted at every level, pretty-printed. Throws
    // std::invalid_argument when a record holds a number that is not finite, text that is not
    // UTF-8 or nesting deeper than Platform::jsonDepthLimit, or when the text would pass
    // Platform::CoordinatedFile::readLimitBytes: such a file could not be read back.
    [[nodiscard]] std::string encodeEnvelope(nlohmann::json records) const;
    // Replaces `file` atomically with `bytes` through a temporary sibling. The target changes only
    // by the final rename; any failure before it leaves the old file as it was. A symbolic link is
    // written through to the file it leads to and stays a link.
    void replaceFile(const Platform::CoordinatedFile& file, const std::string& bytes) const;

private:
    friend class RecordFileTesting;

    std::optional<std::filesystem::path> m_url;
    std::string m_format;
    std::int64_t m_version;
    // Runs between the finished temporary file and the rename; only tests set it.
    std::function<void()> m_beforeReplace;
};

// A versioned JSON file holding a list of records of one kind, always read whole and rewritten whole:
//   {"format": "veltrane.<kind>", "records": [...], "version": 1}
// Record is any value type with nlohmann::json to_json / from_json. Without a location the records
// live in memory behind the same interface, and a mutex stands in for the lock.
template <class Record>
class RecordFile : public RecordFileBase {
public:
    // Nothing is read here. Throws std::filesystem::filesystem_error when the folder cannot be made.
    RecordFile(std::optional<std::filesystem::path> url, std::string format, std::int64_t version)
        : RecordFileBase(std::move(url), std::move(format), version)
    {
    }

    // The records in file order; a missing file, or a missing folder, is an empty list.
    // Throws Failure, or std::system_error for errors of the system.
    [[nodiscard]] std::vector<Record> load() const;

    // Read-modify-write under an exclusive lock. `body` gets the current list and returns true to
    // write the list it leaves, false to write nothing. Returns the list after the call. Throws as
    // load() does, std::invalid_argument for records that cannot be written (see encodeEnvelope),
    // and std::system_error when writing fails; a failure writes nothing, and a file that cannot
    // be read (or is of a newer version) is never overwritten.
    template <class Body>
        requires std::is_invocable_r_v<bool, Body&, std::vector<Record>&>
    std::vector<Record> update(Body&& body);

private:
    [[nodiscard]] std::vector<Record> readRecords(const Platform::CoordinatedFile& file) const;

    std::vector<Record> m_memory;
    mutable std::mutex m_memoryLock;
};

// Implementation

template <class Record>
std::vector<Record> RecordFile<Record>::load() const
{
    if (!url()) {
        const std::lock_guard lock(m_memoryLock);
        return m_memory;
    }
    std::vector<Record> records;
    coordinated(Access::read, [&](const Platform::CoordinatedFile& file) { records = readRecords(file); });
    return records;
}

template <class Record>
template <class Body>
    requires std::is_invocable_r_v<bool, Body&, std::vector<Record>&>
std::vector<Record> RecordFile<Record>::update(Body&& body)
{
    if (!url()) {
        const std::lock_guard lock(m_memoryLock);
        std::vector<Record> copy = m_memory;
        if (body(copy))
            m_memory = std::move(copy);
        return m_memory;
    }
    std::vector<Record> records;
    coordinated(Access::readModifyWrite, [&](const Platform::CoordinatedFile& file) {
        records = readRecords(file);
        if (!body(records))
            return;
        nlohmann::json array = nlohmann::json::array();
        for (const Record& record : records)
            array.push_back(nlohmann::json(record));
        replaceFile(file, encodeEnvelope(std::move(array)));
    });
    return records;
}

template <class Record>
std::vector<Record> RecordFile<Record>::readRecords(const Platform::CoordinatedFile& file) const
{
    const std::optional<nlohmann::json> envelope = readEnvelope(file);
    if (!envelope)
        return {};
    const nlohmann::json& array = recordArray(*envelope);
    std::vector<Record> records;
    records.reserve(array.size());
    for (std::size_t index = 0; index < array.size(); ++index) {
        try {
            records.push_back(array[index].template get<Record>());
        } catch (const std::exception& error) {
            // One bad record fails the whole read: a partial list written back would lose the rest.
            throw recordFailure(index, error.what());
        }
    }
    return records;
}

} // namespace VeltraneUI
