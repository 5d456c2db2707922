/*
 * Checks from inside a test program that its private folder is in force. The first test takes the
 * sandbox root, then follows each environment variable to a folder that must lie under it, belong
 * to the user and accept a file. Where Qt is linked, the second asks Qt for its own folders, which
 * also needs the test mode that main switches on beforehand.
 */
#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef QT_CORE_LIB
#include <QStandardPaths>
#endif

namespace {

namespace fs = std::filesystem;

// Every test program holds this test under its own name, so each proves its own sandbox.
#define SANDBOX_TEST(program, name) TEST(program, name)

// Compares the paths as text, without resolving symbolic links. With the folder /tmp/x,
// /tmp/x/home gives "home" and passes, while /tmp/y gives "../y" and fails. The folder itself
// gives "." and counts as inside.
bool isInside(const fs::path& path, const fs::path& folder)
{
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

SANDBOX_TEST(VELTRANE_TEST_PROGRAM, sandboxHoldsHomeAndXdgFolders)
{
    const fs::path root = VeltraneTesting::sandboxRoot();
    ASSERT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(isInside(root, fs::temp_directory_path()));
    // The user database still names the real home after HOME has been redirected.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);

    struct Case { std::string_view variable; };
    constexpr Case cases[] = {
        {"HOME"}, {"XDG_CONFIG_HOME"}, {"XDG_DATA_HOME"}, {"XDG_STATE_HOME"}, {"XDG_CACHE_HOME"},
        {"XDG_RUNTIME_DIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        const char* value = std::getenv(std::string(c.variable).c_str());
        ASSERT_NE(value, nullptr);
        const fs::path folder(value);
        EXPECT_TRUE(isInside(folder, root)) << folder;
        EXPECT_NE(folder, fs::path(user->pw_dir));
        EXPECT_TRUE(fs::is_directory(folder));
        struct stat status {};
        ASSERT_EQ(::stat(value, &status), 0);
        // The mask drops the file type bits and leaves the permissions.
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(status.st_uid, ::getuid());
        std::ofstream(folder / "probe") << "written";
        EXPECT_TRUE(fs::exists(folder / "probe"));
        fs::remove(folder / "probe");
    }
}

#ifdef QT_CORE_LIB
SANDBOX_TEST(VELTRANE_TEST_PROGRAM, qtFindsItsFoldersInTheSandbox)
{
    // In test mode Qt derives these folders from HOME and ignores the XDG variables.
    EXPECT_TRUE(QStandardPaths::isTestModeEnabled());
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                                QStandardPaths::GenericCacheLocation}) {
        SCOPED_TRACE(location);
        const fs::path folder = QStandardPaths::writableLocation(location).toStdString();
        EXPECT_TRUE(isInside(folder, VeltraneTesting::sandboxRoot())) << folder;
    }
}
#endif

} // namespace
