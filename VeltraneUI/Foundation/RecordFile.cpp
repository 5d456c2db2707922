#include "Foundation/RecordFile.h"

#include <cerrno>
#include <limits>
#include <ostream>
#include <system_error>

#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VeltraneUI {

namespace {

namespace fs = std::filesystem;

const std::string headerPrefix = "文件头读不出：";
const std::string recordsPrefix = "记录读不出：";

[[noreturn]] void throwErrno(const char* what, const fs::path& path, int error)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Owns one descriptor; every path closes it.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    [[nodiscard]] int get() const noexcept { return m_fd; }
    [[nodiscard]] bool valid() const noexcept { return m_fd >= 0; }
    // Close errors are ignored: the data was synced before, and the descriptor is gone either way.
    void close() noexcept
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

int openRetrying(const fs::path& path, int flags, mode_t mode = 0) noexcept
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// mkdir -p with mode 0700 for each folder made; existing folders keep their mode.
void makeFolders(const fs::path& folder)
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
        throwErrno("cannot create folder", current, error == EEXIST ? ENOTDIR : error);
    }
}

std::string readAll(const fs::path& path, bool& missing)
{
    missing = false;
    const Descriptor file(openRetrying(path, O_RDONLY));
    if (!file.valid()) {
        const int error = errno;
        // Only "no such file" means missing; ENOTDIR, EACCES and the rest are real failures.
        if (error == ENOENT) {
            missing = true;
            return {};
        }
        throwErrno("cannot open record file", path, error);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throwErrno("cannot read record file", path, errno);
        }
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeAll(int fd, const std::string& bytes) noexcept
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Canonical upper-case 8-4-4-4-12 text of a fresh random UUID.
std::string freshUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

// The optional integer "version" of the header; a member of another JSON type is a header error.
std::optional<std::int64_t> headerVersion(const nlohmann::json& document)
{
    const auto member = document.find("version");
    if (member == document.end() || member->is_null())
        return std::nullopt;
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw RecordFileBase::Failure::unreadable(headerPrefix + "\"version\" does not fit a 64-bit integer");
        return static_cast<std::int64_t>(value);
    }
    if (member->is_number_integer())
        return member->get<std::int64_t>();
    throw RecordFileBase::Failure::unreadable(headerPrefix + "\"version\" is " + member->type_name()
                                              + ", expected an integer");
}

std::optional<std::string> headerFormat(const nlohmann::json& document)
{
    const auto member = document.find("format");
    if (member == document.end() || member->is_null())
        return std::nullopt;
    if (!member->is_string())
        throw RecordFileBase::Failure::unreadable(headerPrefix + "\"format\" is " + member->type_name()
                                                  + ", expected a string");
    return member->get<std::string>();
}

fs::path lockPathOf(const fs::path& target)
{
    return folderOf(target) / ("." + target.filename().string() + ".lock");
}

// Holds flock on the sibling lock file for its lifetime; closing the descriptor releases it. The lock
// file is never removed: removing it would let a waiter lock an unlinked file while a newcomer locks
// a new one.
class FileLock {
public:
    FileLock(const fs::path& path, bool exclusive) : m_file(openRetrying(path, O_RDWR | O_CREAT, 0600))
    {
        if (!m_file.valid())
            throwErrno("cannot open lock file", path, errno);
        int result;
        do {
            result = ::flock(m_file.get(), exclusive ? LOCK_EX : LOCK_SH);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            throwErrno("cannot lock record file", path, errno);
    }

private:
    Descriptor m_file;
};

} // namespace

RecordFileBase::Failure::Failure(Case which, std::string message, std::int64_t found, std::int64_t supported)
    : m_case(which), m_message(std::move(message)), m_found(found), m_supported(supported)
{
    m_what = m_case == Case::unreadable
        ? m_message
        : "newer record file version " + std::to_string(m_found) + ", this program reads up to "
            + std::to_string(m_supported);
}

RecordFileBase::Failure RecordFileBase::Failure::unreadable(std::string message)
{
    return Failure(Case::unreadable, std::move(message), 0, 0);
}

RecordFileBase::Failure RecordFileBase::Failure::newerFormat(std::int64_t found, std::int64_t supported)
{
    return Failure(Case::newerFormat, {}, found, supported);
}

bool operator==(const RecordFileBase::Failure& a, const RecordFileBase::Failure& b) noexcept
{
    return a.m_case == b.m_case && a.m_message == b.m_message && a.m_found == b.m_found
        && a.m_supported == b.m_supported;
}

std::ostream& operator<<(std::ostream& out, const RecordFileBase::Failure& failure)
{
    if (failure.which() == RecordFileBase::Failure::Case::unreadable)
        return out << "unreadable(\"" << failure.message() << "\")";
    return out << "newerFormat(found: " << failure.found() << ", supported: " << failure.supported() << ")";
}

RecordFileBase::RecordFileBase(std::optional<fs::path> url, std::string format, std::int64_t version)
    : m_url(std::move(url)), m_format(std::move(format)), m_version(version)
{
    if (m_url && m_url->has_parent_path())
        makeFolders(m_url->parent_path());
}

void RecordFileBase::coordinated(Access access, const std::function<void()>& work) const
{
    const FileLock lock(lockPathOf(*m_url), access == Access::readModifyWrite);
    work();
}

std::optional<nlohmann::json> RecordFileBase::readEnvelope() const
{
    bool missing = false;
    const std::string bytes = readAll(*m_url, missing);
    if (missing)
        return std::nullopt;

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& error) {
        throw Failure::unreadable(headerPrefix + error.what());
    }
    if (!document.is_object())
        throw Failure::unreadable(headerPrefix + "the top level is " + document.type_name() + ", expected an object");
    // Both members are decoded before either is judged, as one header.
    const std::optional<std::string> format = headerFormat(document);
    const std::optional<std::int64_t> version = headerVersion(document);

    if (format != m_format)
        throw Failure::unreadable("类别是 " + format.value_or("（缺）") + "，应为 " + m_format);
    if (!version || *version < 1)
        throw Failure::unreadable("版本号缺失或无效");
    if (*version > m_version)
        throw Failure::newerFormat(*version, m_version);
    return document;
}

const nlohmann::json& RecordFileBase::recordArray(const nlohmann::json& envelope)
{
    const auto records = envelope.find("records");
    if (records == envelope.end())
        throw Failure::unreadable(recordsPrefix + "no \"records\" member");
    if (!records->is_array())
        throw Failure::unreadable(recordsPrefix + "\"records\" is " + records->type_name() + ", expected an array");
    return *records;
}

RecordFileBase::Failure RecordFileBase::recordFailure(std::size_t index, const char* description)
{
    return Failure::unreadable(recordsPrefix + "record " + std::to_string(index) + ": " + description);
}

std::string RecordFileBase::encodeEnvelope(nlohmann::json records) const
{
    // nlohmann::json objects are ordered maps, so every level comes out with sorted keys.
    const nlohmann::json envelope = {
        {"format", m_format},
        {"records", std::move(records)},
        {"version", m_version},
    };
    return envelope.dump(2) + "\n";
}

void RecordFileBase::replaceFile(const std::string& bytes) const
{
    const fs::path& target = *m_url;
    const fs::path folder = folderOf(target);
    const std::string prefix = "." + target.filename().string() + ".tmp-";

    // Leftovers of interrupted writes to this target. The exclusive lock is held, so none of them
    // belongs to a write in progress. Failures here only leave litter behind.
    std::error_code ignored;
    for (fs::directory_iterator entry(folder, ignored), end; !ignored && entry != end; entry.increment(ignored)) {
        if (entry->path().filename().string().starts_with(prefix)) {
            std::error_code removeError;
            fs::remove(entry->path(), removeError);
        }
    }

    const fs::path temporary = folder / (prefix + freshUuidText());
    Descriptor file(openRetrying(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!file.valid())
        throwErrno("cannot create temporary file", temporary, errno);
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
        const int error = errno;
        file.close();
        ::unlink(temporary.c_str());
        throwErrno("cannot write temporary file", temporary, error);
    }
    file.close();

    // A failing hook leaves the temporary file for the next update to sweep.
    if (m_beforeReplace)
        m_beforeReplace();

    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(error, std::generic_category(), "cannot replace record file");
    }

    // Makes the rename itself durable. The new file is already in place and visible, so a failure
    // here is not reported: the caller would take it for "nothing written".
    const Descriptor folderHandle(openRetrying(folder, O_RDONLY | O_DIRECTORY));
    if (folderHandle.valid())
        ::fsync(folderHandle.get());
}

} // namespace VeltraneUI
