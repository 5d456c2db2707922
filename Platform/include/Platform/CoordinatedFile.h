#pragma once

#include "Platform/FileError.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// One version of a file: a writer's rename makes a new inode, an edit in place a new size or
// modification time. Equal stamps mean the content need not be read again.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;                  // bytes
    std::int64_t modifiedNanoseconds = 0;   // since 1970-01-01 UTC

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A whole file as read.
struct FileContents {
    bool exists = false;   // false: there is no file (bytes empty)
    std::string bytes;
    FileStamp stamp;       // of the file the bytes came from
};

// Access to one file shared by threads and processes, for as long as the object lives.
//
// Readers and writers coordinate through flock on the sibling ".<name>.lock", which is never
// removed (removing it would let a waiter lock an unlinked file while a newcomer locks a new one).
// A writer holds it exclusively for a whole read-modify-write and replaces the file whole: a
// temporary sibling ".<name>.tmp-<UUID>" created exclusively with mode 0600, written, checked,
// synced, renamed over the file, then the folder synced. The file changes only by that rename, so
// a reader sees a whole old or a whole new file even without the lock, and reading needs no write
// access anywhere.
//
// A file that is a symbolic link is written through: the lock, the temporary and the rename are
// beside the file the link leads to, and the link stays a link.
class CoordinatedFile {
public:
    enum class ReplaceStage { partlyWritten, beforeRename };
    // Called at each stage of replace(); it may throw, leaving the temporary for the next writer
    // to sweep and the file as it was. Only tests stop a write part-way.
    using ReplaceObserver = std::function<void(ReplaceStage)>;
    // The call that makes the temporary durable before it is renamed into place (fsync). Only tests
    // put another in, to see a disk that fails; returns the one it replaces.
    using SyncCall = int (*)(int descriptor);
    static SyncCall exchangeSyncCall(SyncCall call) noexcept;

    // Nothing is touched here.
    explicit CoordinatedFile(std::filesystem::path file);
    CoordinatedFile(const CoordinatedFile&) = delete;
    CoordinatedFile& operator=(const CoordinatedFile&) = delete;
    ~CoordinatedFile();

    // Creates every missing folder of `folder` with mode 0700; existing folders keep their mode.
    // The error names the first folder that could not be made (ENOTDIR when a file is in the way).
    [[nodiscard]] static std::optional<FileError> makeFolders(const std::filesystem::path& folder);

    // The file as given.
    [[nodiscard]] const std::filesystem::path& file() const noexcept { return m_file; }
    // Where reads and writes go: file(), or the file its symbolic link leads to once a lock call
    // has resolved it.
    [[nodiscard]] const std::filesystem::path& target() const noexcept { return m_target; }

    // A shared lock when the lock file exists and can be opened for reading. Never fails and never
    // creates anything: without the lock a reader still sees a whole file.
    void lockShared() noexcept;
    // The exclusive lock, creating the lock file (mode 0600) when it is missing; the folder must
    // exist. Needed before replace().
    [[nodiscard]] std::optional<FileError> lockExclusive();

    // The file's stamp; none when it cannot be looked at (missing, or a folder on the way unreadable).
    [[nodiscard]] std::optional<FileStamp> stamp() const noexcept;
    // The most any of our files is read with: settings, records and pending notifications of real
    // use stay below a megabyte (a thousand events make about 600 KB).
    static constexpr std::int64_t readLimitBytes = 16 * 1024 * 1024;

    // The whole file. A missing file is no error (contents.exists is false); any other failure is,
    // and leaves `contents` unspecified. Only a regular file is read, and it is opened without
    // blocking, so a FIFO or a device in its place fails at once (readFile with EISDIR for a
    // folder, EINVAL for the rest). A file of more than `limit` bytes fails with readFile and EFBIG
    // before it is read.
    [[nodiscard]] std::optional<FileError> read(FileContents& contents, std::int64_t limit = readLimitBytes) const;
    // Replaces the file with `bytes` under the exclusive lock, first removing temporaries that
    // earlier writers left when they died. On failure the file is as it was and the temporary is
    // removed, except when the observer threw.
    [[nodiscard]] std::optional<FileError> replace(std::string_view bytes, const ReplaceObserver& observer = {}) const;

    // How many copies keepCopy() and setAside() keep of one file with one suffix.
    static constexpr int keptCopiesLimit = 10;

    // Writes `bytes` to a new sibling of the target named <name><suffix>, or <name><suffix>-2, -3 and
    // so on when that is taken; an existing file is never replaced. When keptCopiesLimit copies are
    // there already, the one modified longest ago is removed first. `kept` receives the name used.
    // Call under the exclusive lock.
    [[nodiscard]] std::optional<FileError> keepCopy(std::string_view bytes, std::string_view suffix,
                                                    std::filesystem::path* kept = nullptr) const;
    // Moves the target itself to a name as keepCopy() would choose, for a file too large to copy.
    // Call under the exclusive lock.
    [[nodiscard]] std::optional<FileError> setAside(std::string_view suffix, std::filesystem::path* kept = nullptr) const;

    // Stands in for the system's write while a copy is kept, so tests can fill the disk; empty:
    // the real write. Only tests set it.
    using CopyWriter = std::function<bool(int fd, std::string_view bytes)>;
    static void setCopyWriter(CopyWriter writer);

private:
    [[nodiscard]] std::optional<FileError> resolveLink();
    [[nodiscard]] std::filesystem::path folder() const;
    [[nodiscard]] std::filesystem::path lockFile() const;
    [[nodiscard]] std::string temporaryPrefix() const;
    void sweepTemporaries() const noexcept;
    // The free name for the next copy with `suffix`, after removing the oldest copies over the limit.
    [[nodiscard]] std::filesystem::path nextCopyName(std::string_view suffix) const;

    std::filesystem::path m_file;
    std::filesystem::path m_target;
    int m_lock = -1;
};

} // namespace Platform
