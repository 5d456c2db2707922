#pragma once

#include "Platform/SystemCalendarStore.h"

#include "FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The names of a calendar, "<account>/<calendar>", and of an item, "<calendar id>|<UID>".
struct CalendarName {
    std::string account;
    std::string calendar;
    [[nodiscard]] std::string id() const { return account + "/" + calendar; }

    // None unless both parts are plain names without '|'.
    [[nodiscard]] static std::optional<CalendarName> parse(std::string_view id);
};

struct ItemName {
    CalendarName calendar;
    std::string uid;

    [[nodiscard]] static std::optional<ItemName> parse(std::string_view id);
};

// The vdir tree under one root: every folder and file is opened relative to a descriptor without
// following links, files are read with a size cap and replaced whole. It remembers which UIDs each
// .ics file holds while the file keeps its stamp. Not shared between threads.
class SystemCalendarFolder {
public:
    enum class FileRead { ok, missing, failed };

    struct FileBytes {
        std::string bytes;
        std::int64_t modifiedSeconds = 0;
    };

    struct Entry {
        std::string name;
        bool isFolder = false;    // a real folder, not a link to one
        bool isRegular = false;   // a regular file, not a link to one
    };

    // The UIDs an iCalendar text holds, in file order; none when it cannot be read.
    using UidReader = std::optional<std::vector<std::string>> (*)(const std::string& bytes);

    SystemCalendarFolder(std::filesystem::path root, UidReader readUids);

    [[nodiscard]] const std::filesystem::path& root() const noexcept { return m_root; }
    [[nodiscard]] Descriptor openRoot() const;
    // The calendar folder, or why not: absent only when the root is there and a name is missing.
    [[nodiscard]] Lookup openCalendar(const CalendarName& name, Descriptor& out) const;
    // The file in a calendar folder that holds `uid`: first the name new files get, then every other
    // .ics file. `unreadable` tells whether a file could not be read on the way.
    [[nodiscard]] std::optional<std::string> fileOf(const std::string& calendarID, int folder, const std::string& uid,
                                                    bool& unreadable);
    void forget(const std::string& calendarID) { m_uidIndex.erase(calendarID); }

    // A folder below `parent`, never through a link: a symbolic link gives ELOOP, a file ENOTDIR.
    [[nodiscard]] static Descriptor openFolderAt(int parent, const std::string& name);
    // A regular file directly in `folder`, not through a link, at most SystemCalendarStore::maxFileBytes.
    [[nodiscard]] static FileRead readFileAt(int folder, const std::string& name, FileBytes& out);
    // Replaces `name` in `folder` whole through a synced temporary sibling stamped `modifiedSeconds`.
    [[nodiscard]] static bool replaceFileAt(int folder, const std::string& name, std::string_view bytes,
                                            std::int64_t modifiedSeconds);
    // The entries in byte order of their names, "." and ".." left out; none when it cannot be listed.
    [[nodiscard]] static std::optional<std::vector<Entry>> listFolder(int folder);
    static bool syncFolder(int folder);
    // A short UTF-8 text file (displayname, color) trimmed; none when missing, long or not UTF-8.
    [[nodiscard]] static std::optional<std::string> smallText(int folder, const std::string& name);
    // "RRGGBB" upper case from "#RRGGBB[AA]".
    [[nodiscard]] static std::optional<std::string> colorHex(const std::optional<std::string>& text);
    // A plain folder name that also keeps '|' out, which separates the UID in item ids.
    [[nodiscard]] static bool isIdentifierName(std::string_view name);

private:
    struct IndexEntry {
        std::int64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::vector<std::string> uids;
    };

    bool uidsOf(const std::string& calendarID, int folder, const std::string& fileName, std::vector<std::string>& uids);

    std::filesystem::path m_root;
    UidReader m_readUids;
    std::map<std::string, std::map<std::string, IndexEntry>> m_uidIndex;   // calendar id -> file name -> UIDs
};

} // namespace Platform
