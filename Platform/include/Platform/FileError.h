#pragma once

#include <filesystem>

namespace Platform {

// The step of coordinated file access that failed. The code is for programs: callers build their
// own texts from it.
enum class FileErrorCode {
    makeFolder,        // a missing folder of the file could not be created
    resolveLink,       // the file is a symbolic link whose target cannot be found
    openLock,          // the sibling lock file could not be opened or created
    lock,              // the lock could not be taken
    openFile,          // the file exists but cannot be opened for reading
    readFile,          // reading the opened file failed
    createTemporary,   // the temporary sibling could not be created
    writeTemporary,    // writing, syncing or closing the temporary sibling failed
    replace,           // renaming the temporary sibling over the file failed
};

// One failed step: which step, the path that step was given, and the system's error number.
struct FileError {
    FileErrorCode code = FileErrorCode::openFile;
    std::filesystem::path path;
    int errorNumber = 0;

    friend bool operator==(const FileError&, const FileError&) = default;
};

} // namespace Platform
