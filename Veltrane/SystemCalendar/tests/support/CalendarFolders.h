#pragma once

#include "Stores/tests/support/StoreTestSupport.h"

#include <Platform/Defaults.h>
#include <Platform/SystemCalendarStore.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace CalendarFolders {

namespace fs = std::filesystem;

// The store tests' file helpers, making the folders on the way.
inline void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    StoreTest::writeText(file, text);
}

using StoreTest::readText;

inline std::string vcalendar(const std::string& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Fixture//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// A temporary home for one test: the calendar root, the defaults file, access granted.
class Place {
public:
    Place()
    {
        EXPECT_TRUE(m_dir.isValid());
        (void)defaults().setString(Platform::SystemCalendarStore::accessKey, "granted");
    }
    [[nodiscard]] fs::path base() const { return m_dir.path().toStdString(); }
    [[nodiscard]] fs::path root() const { return base() / "calendars"; }
    [[nodiscard]] Platform::Defaults defaults() const { return Platform::Defaults(base() / "defaults.json"); }
    [[nodiscard]] std::unique_ptr<Platform::SystemCalendarStore> store() const
    {
        return std::make_unique<Platform::SystemCalendarStore>(defaults(), root());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace CalendarFolders
