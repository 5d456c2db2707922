#include "Platform/CoordinatedFile.h"

#include "FileDescriptor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <vector>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

namespace fs = std::filesystem;

std::atomic<CoordinatedFile::SyncCall> temporarySync{&::fsync};

int openRetrying(const fs::path& path, int flags, mode_t mode = 0) noexcept
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool lockRetrying(int fd, int operation) noexcept
{
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

FileStamp stampOf(const struct stat& info) noexcept
{
    return {
        .device = static_cast<std::uint64_t>(info.st_dev),
        .inode = static_cast<std::uint64_t>(info.st_ino),
        .size = static_cast<std::int64_t>(info.st_size),
        .modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
    };
}

// Canonical upper-case 8-4-4-4-12 text of a random (version 4) UUID. Drawn from the system's
// source on every call, so forked processes never repeat each other.
std::string randomUuidText()
{
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const auto word = static_cast<std::uint32_t>(source());
        for (std::size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    std::string text;
    text.reserve(36);
    constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::mutex copyWriterMutex;
CoordinatedFile::CopyWriter copyWriter;

bool writeCopy(int fd, std::string_view bytes)
{
    CoordinatedFile::CopyWriter writer;
    {
        const std::lock_guard lock(copyWriterMutex);
        writer = copyWriter;
    }
    return writer ? writer(fd, bytes) : writeWhole(fd, bytes);
}

} // namespace

void CoordinatedFile::setCopyWriter(CopyWriter writer)
{
    const std::lock_guard lock(copyWriterMutex);
    copyWriter = std::move(writer);
}

CoordinatedFile::CoordinatedFile(fs::path file) : m_file(std::move(file)), m_target(m_file) {}

CoordinatedFile::~CoordinatedFile()
{
    if (m_lock >= 0)
        ::close(m_lock);   // releases the lock
}

std::optional<FileError> CoordinatedFile::makeFolders(const fs::path& folder)
{
    fs::path current;
    for (const fs::path& part : folder) {
        current /= part;
        if (::mkdir(current.c_str(), 0700) == 0)
            continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(current.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        return FileError{FileErrorCode::makeFolder, current, error == EEXIST ? ENOTDIR : error};
    }
    return std::nullopt;
}

std::optional<FileError> CoordinatedFile::resolveLink()
{
    struct stat info {};
    if (::lstat(m_file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        m_target = m_file;
        return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(m_file.c_str(), nullptr), &std::free);
    if (!resolved)
        return FileError{FileErrorCode::resolveLink, m_file, errno};
    m_target = resolved.get();
    return std::nullopt;
}

fs::path CoordinatedFile::folder() const
{
    return m_target.has_parent_path() ? m_target.parent_path() : fs::path(".");
}

fs::path CoordinatedFile::lockFile() const
{
    return folder() / ("." + m_target.filename().string() + ".lock");
}

std::string CoordinatedFile::temporaryPrefix() const
{
    return "." + m_target.filename().string() + ".tmp-";
}

void CoordinatedFile::lockShared() noexcept
{
    if (m_lock >= 0 || resolveLink())
        return;
    Descriptor lock(openRetrying(lockFile(), O_RDONLY));
    if (lock.valid() && lockRetrying(lock.get(), LOCK_SH))
        m_lock = lock.release();
}

std::optional<FileError> CoordinatedFile::lockExclusive()
{
    if (auto error = resolveLink())
        return error;
    const fs::path path = lockFile();
    Descriptor lock(openRetrying(path, O_RDWR | O_CREAT, 0600));
    if (!lock.valid())
        return FileError{FileErrorCode::openLock, path, errno};
    if (!lockRetrying(lock.get(), LOCK_EX))
        return FileError{FileErrorCode::lock, path, errno};
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = lock.release();
    return std::nullopt;
}

std::optional<FileStamp> CoordinatedFile::stamp() const noexcept
{
    struct stat info {};
    if (::stat(m_target.c_str(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

std::optional<FileError> CoordinatedFile::read(FileContents& contents, std::int64_t limit) const
{
    contents = {};
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const Descriptor file(openRetrying(m_target, O_RDONLY | O_NONBLOCK));
    if (!file.valid()) {
        // Only "no such file" means missing; EACCES, EMFILE, ENOTDIR and the rest are failures.
        if (errno == ENOENT)
            return std::nullopt;
        return FileError{FileErrorCode::openFile, m_target, errno};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return FileError{FileErrorCode::readFile, m_target, errno};
    if (!S_ISREG(info.st_mode))
        return FileError{FileErrorCode::readFile, m_target, S_ISDIR(info.st_mode) ? EISDIR : EINVAL};
    if (info.st_size > limit)
        return FileError{FileErrorCode::readFile, m_target, EFBIG};
    contents.stamp = stampOf(info);
    contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return FileError{FileErrorCode::readFile, m_target, errno};
        }
        if (count == 0)
            break;
        contents.bytes.append(buffer, static_cast<std::size_t>(count));
        if (static_cast<std::int64_t>(contents.bytes.size()) > limit)   // grew while being read
            return FileError{FileErrorCode::readFile, m_target, EFBIG};
    }
    contents.exists = true;
    return std::nullopt;
}

CoordinatedFile::SyncCall CoordinatedFile::exchangeSyncCall(SyncCall call) noexcept
{
    return temporarySync.exchange(call);
}

void CoordinatedFile::sweepTemporaries() const noexcept
{
    // Only called under the exclusive lock, when no live writer owns a temporary of this file.
    // A folder that cannot be listed or an entry that cannot be removed only leaves litter.
    const std::string prefix = temporaryPrefix();
    std::error_code ignored;
    for (fs::directory_iterator entry(folder(), ignored), end; !ignored && entry != end; entry.increment(ignored)) {
        if (entry->path().filename().string().starts_with(prefix)) {
            std::error_code removeError;
            fs::remove(entry->path(), removeError);
        }
    }
}

std::optional<FileError> CoordinatedFile::replace(std::string_view bytes, const ReplaceObserver& observer) const
{
    sweepTemporaries();

    fs::path temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 4 && !file.valid(); ++attempt) {
        temporary = folder() / (temporaryPrefix() + randomUuidText());
        file = Descriptor(openRetrying(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600));
        if (!file.valid() && errno != EEXIST)
            break;
    }
    if (!file.valid())
        return FileError{FileErrorCode::createTemporary, temporary, errno};

    const auto failWriting = [&](int error) {
        (void)file.close();
        ::unlink(temporary.c_str());
        return FileError{FileErrorCode::writeTemporary, temporary, error};
    };
    const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
    if (!writeWhole(file.get(), firstHalf))
        return failWriting(errno);
    if (observer)
        observer(ReplaceStage::partlyWritten);
    if (!writeWhole(file.get(), bytes.substr(firstHalf.size())) || temporarySync.load()(file.get()) != 0)
        return failWriting(errno);
    // A failed close may mean lost data on some file systems: the temporary is not trusted then.
    if (!file.close()) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return FileError{FileErrorCode::writeTemporary, temporary, error};
    }

    if (observer)
        observer(ReplaceStage::beforeRename);
    if (::rename(temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return FileError{FileErrorCode::replace, m_target, error};
    }

    // Makes the rename itself durable. The new file is already in place and visible, so a failure
    // here is not reported: the caller would take it for "nothing written".
    const Descriptor folderHandle(openRetrying(folder(), O_RDONLY | O_DIRECTORY));
    if (folderHandle.valid())
        ::fsync(folderHandle.get());
    return std::nullopt;
}

fs::path CoordinatedFile::nextCopyName(std::string_view suffix) const
{
    const std::string base = m_target.filename().string() + std::string(suffix);
    const auto nameOf = [&](int number) { return folder() / (number == 1 ? base : base + "-" + std::to_string(number)); };
    struct Copy {
        fs::path path;
        std::int64_t modified;
        int number;
    };
    std::vector<Copy> copies;
    int free = 0;
    // Only numbers up to one past the limit are looked at: after pruning one of them is free.
    for (int number = 1; number <= keptCopiesLimit + 1; ++number) {
        const fs::path path = nameOf(number);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (free == 0)
                free = number;
            continue;
        }
        copies.push_back({path, stampOf(info).modifiedNanoseconds, number});
    }
    // Copies left by earlier versions, numbered beyond the limit, count as the oldest.
    for (int number = keptCopiesLimit + 2;; ++number) {
        const fs::path path = nameOf(number);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            break;
        copies.push_back({path, std::numeric_limits<std::int64_t>::min(), number});
    }
    std::ranges::sort(copies, [](const Copy& a, const Copy& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.number < b.number;
    });
    for (std::size_t i = 0; i + keptCopiesLimit <= copies.size(); ++i) {
        if (::unlink(copies[i].path.c_str()) == 0 && copies[i].number <= keptCopiesLimit + 1
            && (free == 0 || copies[i].number < free))
            free = copies[i].number;
    }
    return nameOf(free == 0 ? 1 : free);
}

std::optional<FileError> CoordinatedFile::keepCopy(std::string_view bytes, std::string_view suffix,
                                                  fs::path* kept) const
{
    const fs::path copy = nextCopyName(suffix);
    Descriptor file(openRetrying(copy, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!file.valid())
        return FileError{FileErrorCode::createTemporary, copy, errno};
    if (!writeCopy(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        const int error = errno;
        ::unlink(copy.c_str());
        return FileError{FileErrorCode::writeTemporary, copy, error};
    }
    if (kept)
        *kept = copy;
    return std::nullopt;
}

std::optional<FileError> CoordinatedFile::setAside(std::string_view suffix, fs::path* kept) const
{
    const fs::path copy = nextCopyName(suffix);
    // RENAME_NOREPLACE: an existing copy is never replaced.
    if (::renameat2(AT_FDCWD, m_target.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) != 0)
        return FileError{FileErrorCode::replace, copy, errno};
    if (kept)
        *kept = copy;
    return std::nullopt;
}

} // namespace Platform
