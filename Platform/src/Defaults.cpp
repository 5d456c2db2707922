#include "Platform/Defaults.h"

#include <QByteArray>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::mutex observerMutex;
std::function<void(Defaults::WriteStage)> writeObserver;

void notify(Defaults::WriteStage stage)
{
    std::function<void(Defaults::WriteStage)> observer;
    {
        const std::lock_guard lock(observerMutex);
        observer = writeObserver;
    }
    if (observer)
        observer(stage);
}

// An owned file descriptor; closing is the caller's business when the result matters.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] int get() const noexcept { return m_fd; }
    [[nodiscard]] bool valid() const noexcept { return m_fd >= 0; }
    [[nodiscard]] bool close() noexcept { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool lockRetrying(int fd, int operation)
{
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

fs::path lockFile(const fs::path& file)
{
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

std::string temporaryPrefix(const fs::path& file)
{
    return "." + file.filename().string() + ".tmp-";
}

// Creates each missing folder of `folder` with mode 0700; existing folders keep their mode.
bool makeFolders(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path()))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, error));
}

enum class Reading { missing, unreadable, read };

// The file's object. Anything but a JSON object counts as unreadable.
std::pair<Reading, json> readDocument(const fs::path& file)
{
    const FileDescriptor fd(openRetrying(file.c_str(), O_RDONLY));
    if (!fd.valid())
        return {errno == ENOENT ? Reading::missing : Reading::unreadable, json::object()};
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {Reading::unreadable, json::object()};
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    json document = json::parse(text, nullptr, false);
    if (!document.is_object())
        return {Reading::unreadable, json::object()};
    return {Reading::read, std::move(document)};
}

// A read under a shared lock when the lock file can be had; since writers replace the file by
// rename, a read without it still sees a whole file.
json readShared(const fs::path& file)
{
    FileDescriptor lock(openRetrying(lockFile(file).c_str(), O_RDWR | O_CREAT, 0600));
    if (!lock.valid())
        lock = FileDescriptor(openRetrying(lockFile(file).c_str(), O_RDONLY));
    if (lock.valid())
        lockRetrying(lock.get(), LOCK_EX);
    return readDocument(file).second;
}

// Leftovers of writers that died before their rename. Only called under the exclusive lock, when no
// other writer can own a temporary file.
void sweepTemporaries(const fs::path& file)
{
    std::error_code error;
    const std::string prefix = temporaryPrefix(file);
    for (const auto& item : fs::directory_iterator(file.parent_path(), error))
        if (item.path().filename().string().starts_with(prefix))
            fs::remove(item.path(), error);
}

std::optional<DefaultsError> replaceWhole(const fs::path& file, const std::string& text)
{
    static std::mutex randomMutex;
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path folder = file.parent_path();

    fs::path temporary;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 16 && !fd.valid(); ++attempt) {
        std::uint64_t suffix;
        {
            const std::lock_guard lock(randomMutex);
            suffix = random();
        }
        char name[32];
        std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(suffix));
        temporary = folder / (temporaryPrefix(file) + name);
        fd = FileDescriptor(openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        if (!fd.valid() && errno != EEXIST)
            return DefaultsError::writeFailed;
    }
    if (!fd.valid())
        return DefaultsError::writeFailed;

    const std::size_t half = text.size() / 2;
    const bool written = writeAll(fd.get(), text.data(), half)
        && (notify(Defaults::WriteStage::partlyWritten), writeAll(fd.get(), text.data() + half, text.size() - half))
        && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        ::unlink(temporary.c_str());
        return DefaultsError::writeFailed;
    }
    notify(Defaults::WriteStage::beforeRename);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return DefaultsError::writeFailed;
    }
    // The new file is in place; a failed folder sync only leaves its durability to the system.
    const FileDescriptor folderFd(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (folderFd.valid())
        ::fsync(folderFd.get());
    return std::nullopt;
}

bool isStorable(const json& value)
{
    switch (value.type()) {
    case json::value_t::number_float:
        return std::isfinite(value.get<double>());
    case json::value_t::array:
    case json::value_t::object:
        for (const json& item : value)
            if (!isStorable(item))
                return false;
        return true;
    case json::value_t::binary:
    case json::value_t::discarded:
        return false;
    default:
        return true;
    }
}

fs::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback below home.
fs::path xdgFolder(const char* variable, const fs::path& fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    return homeFolder() / fallbackBelowHome;
}

} // namespace

Defaults::Defaults(std::filesystem::path file) : m_file(std::move(file)) {}

Defaults Defaults::standard()
{
    return Defaults(xdgFolder("XDG_CONFIG_HOME", ".config") / "veltrane" / "defaults.json");
}

fs::path Defaults::groupContainer()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "veltrane";
}

std::optional<Defaults> Defaults::suite(std::string_view name)
{
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
            || c == '_';
    };
    if (name.empty() || name.size() > 200 || name.front() == '.' || !std::ranges::all_of(name, plain))
        return std::nullopt;
    return Defaults(groupContainer() / (std::string(name) + ".defaults.json"));
}

void Defaults::setWriteObserver(std::function<void(WriteStage)> observer)
{
    const std::lock_guard lock(observerMutex);
    writeObserver = std::move(observer);
}

std::optional<json> Defaults::entry(std::string_view key, std::string_view kind) const
{
    const json document = readShared(m_file);
    const auto found = document.find(key);
    if (found == document.end() || !found->is_object() || found->size() != 1)
        return std::nullopt;
    const auto value = found->find(kind);
    if (value == found->end())
        return std::nullopt;
    return *value;
}

bool Defaults::contains(std::string_view key) const
{
    return readShared(m_file).contains(key);
}

std::optional<std::string> Defaults::string(std::string_view key) const
{
    const auto value = entry(key, "string");
    return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

std::optional<bool> Defaults::boolean(std::string_view key) const
{
    const auto value = entry(key, "bool");
    return value && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<std::int64_t> Defaults::integer(std::string_view key) const
{
    const auto value = entry(key, "integer");
    if (!value || !value->is_number_integer())
        return std::nullopt;
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return value->get<std::int64_t>();
}

std::optional<double> Defaults::real(std::string_view key) const
{
    const auto value = entry(key, "double");
    return value && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<Defaults::Data> Defaults::data(std::string_view key) const
{
    const auto value = entry(key, "data");
    if (!value || !value->is_string())
        return std::nullopt;
    const auto& text = value->get_ref<const std::string&>();
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return Data(decoded.decoded.begin(), decoded.decoded.end());
}

std::optional<json> Defaults::array(std::string_view key) const
{
    auto value = entry(key, "array");
    return value && value->is_array() ? value : std::nullopt;
}

std::optional<json> Defaults::dictionary(std::string_view key) const
{
    auto value = entry(key, "dictionary");
    return value && value->is_object() ? value : std::nullopt;
}

std::optional<DefaultsError> Defaults::setString(std::string_view key, std::string_view value)
{
    return store(key, json{{"string", value}});
}

std::optional<DefaultsError> Defaults::setBoolean(std::string_view key, bool value)
{
    return store(key, json{{"bool", value}});
}

std::optional<DefaultsError> Defaults::setInteger(std::string_view key, std::int64_t value)
{
    return store(key, json{{"integer", value}});
}

std::optional<DefaultsError> Defaults::setReal(std::string_view key, double value)
{
    return store(key, json{{"double", value}});
}

std::optional<DefaultsError> Defaults::setData(std::string_view key, const Data& value)
{
    const QByteArray bytes(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size()));
    return store(key, json{{"data", bytes.toBase64().toStdString()}});
}

std::optional<DefaultsError> Defaults::setArray(std::string_view key, const json& value)
{
    if (!value.is_array())
        return DefaultsError::invalidValue;
    return store(key, json{{"array", value}});
}

std::optional<DefaultsError> Defaults::setDictionary(std::string_view key, const json& value)
{
    if (!value.is_object())
        return DefaultsError::invalidValue;
    return store(key, json{{"dictionary", value}});
}

std::optional<DefaultsError> Defaults::remove(std::string_view key)
{
    return store(key, std::nullopt);
}

std::optional<DefaultsError> Defaults::store(std::string_view key, std::optional<json> newEntry)
{
    if (newEntry) {
        if (!isStorable(*newEntry))
            return DefaultsError::invalidValue;
        try {
            (void)json(std::string(key)).dump();   // key and strings must be UTF-8
            (void)newEntry->dump();
        } catch (const json::exception&) {
            return DefaultsError::invalidValue;
        }
    }

    if (!makeFolders(m_file.parent_path()))
        return DefaultsError::directoryUnavailable;
    const FileDescriptor lock(openRetrying(lockFile(m_file).c_str(), O_RDWR | O_CREAT, 0600));
    if (!lock.valid() || !lockRetrying(lock.get(), LOCK_EX))
        return DefaultsError::lockFailed;

    auto [reading, document] = readDocument(m_file);
    if (reading == Reading::unreadable) {
        // Keep what could not be read beside the new file rather than overwrite it.
        std::error_code error;
        fs::rename(m_file, fs::path(m_file) += ".unreadable", error);
        if (error && fs::exists(m_file))
            return DefaultsError::writeFailed;
    }
    const std::string name(key);
    if (newEntry)
        document[name] = std::move(*newEntry);
    else if (!document.contains(name))
        return std::nullopt;
    else
        document.erase(name);

    sweepTemporaries(m_file);
    return replaceWhole(m_file, document.dump(2) + "\n");
}

} // namespace Platform
