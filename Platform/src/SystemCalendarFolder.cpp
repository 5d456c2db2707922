#include "SystemCalendarFolder.h"

#include "Platform/SystemCalendarStore.h"

#include <QString>
#include <QUuid>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace Platform {

std::optional<CalendarName> CalendarName::parse(std::string_view id)
{
    const auto slash = id.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    CalendarName name{std::string(id.substr(0, slash)), std::string(id.substr(slash + 1))};
    if (!SystemCalendarFolder::isIdentifierName(name.account) || !SystemCalendarFolder::isIdentifierName(name.calendar))
        return std::nullopt;
    return name;
}

std::optional<ItemName> ItemName::parse(std::string_view id)
{
    const auto bar = id.find('|');
    if (bar == std::string_view::npos || bar + 1 >= id.size())
        return std::nullopt;
    auto calendar = CalendarName::parse(id.substr(0, bar));
    if (!calendar)
        return std::nullopt;
    return ItemName{*calendar, std::string(id.substr(bar + 1))};
}

SystemCalendarFolder::SystemCalendarFolder(std::filesystem::path root, UidReader readUids)
    : m_root(std::move(root))
    , m_readUids(readUids)
{
}

Descriptor SystemCalendarFolder::openRoot() const
{
    return Descriptor(::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Lookup SystemCalendarFolder::openCalendar(const CalendarName& name, Descriptor& out) const
{
    Descriptor rootFd = openRoot();
    if (!rootFd)
        return Lookup::error;
    Descriptor account = openFolderAt(rootFd.get(), name.account);
    if (!account.valid())
        return errno == ENOENT ? Lookup::absent : Lookup::error;
    out = openFolderAt(account.get(), name.calendar);
    if (!out.valid())
        return errno == ENOENT ? Lookup::absent : Lookup::error;
    return Lookup::found;
}

bool SystemCalendarFolder::uidsOf(const std::string& calendarID, int folder, const std::string& fileName,
                                  std::vector<std::string>& uids)
{
    struct stat info {};
    if (::fstatat(folder, fileName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return false;
    auto& entry = m_uidIndex[calendarID][fileName];
    const std::int64_t nanoseconds = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    if (entry.inode == static_cast<std::int64_t>(info.st_ino) && entry.size == info.st_size
        && entry.modifiedNanoseconds == nanoseconds && entry.inode != 0) {
        uids = entry.uids;
        return true;
    }
    FileBytes file;
    if (readFileAt(folder, fileName, file) != FileRead::ok)
        return false;
    auto read = m_readUids(file.bytes);
    if (!read)
        return false;
    uids = std::move(*read);
    entry = {static_cast<std::int64_t>(info.st_ino), info.st_size, nanoseconds, uids};
    return true;
}

std::optional<std::string> SystemCalendarFolder::fileOf(const std::string& calendarID, int folder,
                                                        const std::string& uid, bool& unreadable)
{
    unreadable = false;
    const std::string hashed = SystemCalendarText::sha256Hex(uid) + ".ics";
    std::vector<std::string> uids;
    if (uidsOf(calendarID, folder, hashed, uids)) {
        if (std::find(uids.begin(), uids.end(), uid) != uids.end())
            return hashed;
    } else if (struct stat info {}; ::fstatat(folder, hashed.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        unreadable = true;
    }
    const auto entries = listFolder(folder);
    if (!entries) {
        unreadable = true;
        return std::nullopt;
    }
    for (const auto& entry : *entries) {
        if (!entry.isRegular || !entry.name.ends_with(".ics") || entry.name == hashed)
            continue;
        if (!uidsOf(calendarID, folder, entry.name, uids)) {
            unreadable = true;
            continue;
        }
        if (std::find(uids.begin(), uids.end(), uid) != uids.end())
            return entry.name;
    }
    return std::nullopt;
}

Descriptor SystemCalendarFolder::openFolderAt(int parent, const std::string& name)
{
    return Descriptor(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

SystemCalendarFolder::FileRead SystemCalendarFolder::readFileAt(int folder, const std::string& name, FileBytes& out)
{
    // O_NONBLOCK keeps a FIFO dropped in the folder from blocking the open.
    Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT ? FileRead::missing : FileRead::failed;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > SystemCalendarStore::maxFileBytes)
        return FileRead::failed;
    out.modifiedSeconds = info.st_mtim.tv_sec;
    out.bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileRead::failed;
        }
        if (got == 0)
            break;
        out.bytes.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(out.bytes.size()) > SystemCalendarStore::maxFileBytes)
            return FileRead::failed;
    }
    return FileRead::ok;
}

bool SystemCalendarFolder::replaceFileAt(int folder, const std::string& name, std::string_view bytes,
                                         std::int64_t modifiedSeconds)
{
    // A new temporary sibling (exclusive, mode 0600, no links), written, stamped, synced, renamed.
    const std::string temporary = "." + name + ".tmp-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    Descriptor fd(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd)
        return false;
    const struct timespec times[2] = {{modifiedSeconds, 0}, {modifiedSeconds, 0}};
    const bool written = writeWhole(fd.get(), bytes) && ::futimens(fd.get(), times) == 0 && ::fsync(fd.get()) == 0;
    fd.reset();
    if (!written || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    return true;
}

std::optional<std::vector<SystemCalendarFolder::Entry>> SystemCalendarFolder::listFolder(int folder)
{
    const int copy = ::dup(folder);
    if (copy < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return std::nullopt;
    }
    ::rewinddir(dir);
    std::vector<Entry> entries;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({name, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)});
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed)
        return std::nullopt;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool SystemCalendarFolder::syncFolder(int folder)
{
    return ::fsync(folder) == 0;
}

std::optional<std::string> SystemCalendarFolder::smallText(int folder, const std::string& name)
{
    FileBytes file;
    if (readFileAt(folder, name, file) != FileRead::ok || file.bytes.size() > 1024)
        return std::nullopt;
    std::string text = file.bytes;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    text.erase(0, first);
    if (text.empty() || QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString() != text)
        return std::nullopt;
    return text;
}

std::optional<std::string> SystemCalendarFolder::colorHex(const std::optional<std::string>& text)
{
    if (!text || (text->size() != 7 && text->size() != 9) || (*text)[0] != '#')
        return std::nullopt;
    std::string hex;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = (*text)[i];
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return hex;
}

bool SystemCalendarFolder::isIdentifierName(std::string_view name)
{
    return SystemCalendarStore::isPlainName(name) && name.find('|') == std::string_view::npos;
}

} // namespace Platform
