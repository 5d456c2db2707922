#pragma once

#include "Foundation/RecordFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace VeltraneUI {

// Reaches the record file's test hook, which runs just before each replace.
class RecordFileTesting {
public:
    static void setBeforeReplace(RecordFileBase& file, std::function<void()> hook)
    {
        file.m_beforeReplace = std::move(hook);
    }
};

} // namespace VeltraneUI

namespace StoreTest {

namespace fs = std::filesystem;

// A temporary folder for one test, removed with it.
class Folder {
public:
    Folder() { EXPECT_TRUE(m_dir.isValid()); }
    [[nodiscard]] fs::path path() const { return m_dir.path().toStdString(); }
    [[nodiscard]] fs::path file(const std::string& name) const { return path() / name; }

private:
    QTemporaryDir m_dir;
};

inline void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good());
}

inline std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An envelope of `format` and `version` around the records given as JSON text.
inline std::string envelope(const std::string& format, int version, const std::string& records)
{
    return "{\"format\": \"" + format + "\", \"version\": " + std::to_string(version) + ", \"records\": [" + records
           + "]}";
}

} // namespace StoreTest
