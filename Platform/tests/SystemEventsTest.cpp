#include "Platform/SystemEvents.h"

#include "TestSandbox.h"
#include "ZoneVariable.h"
#include "testing/TestWaits.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// TZ names a zone file of its own; replacing that file is a zone change, while /etc/localtime is
// not where the program's zone comes from.
TEST(SystemEvents, aReplacedZoneFileThatTzNamesIsAZoneChange)
{
    const fs::path folder = VeltraneTesting::sandboxRoot() / "zones" / "zoneinfo" / "Asia";
    fs::create_directories(folder);
    const fs::path zoneFile = folder / "Shanghai";
    fs::copy_file("/usr/share/zoneinfo/Asia/Shanghai", zoneFile, fs::copy_options::overwrite_existing);
    const std::string variable = ":" + zoneFile.string();
    const VeltraneTesting::ZoneVariable tz(variable.c_str());

    std::vector<Platform::SystemEvents::Change> changes;
    // No system bus: only the file watch can report.
    Platform::SystemEvents events([&](Platform::SystemEvents::Change change) { changes.push_back(change); },
                                  "unix:path=" + (VeltraneTesting::sandboxRoot() / "no-bus").string());
    fs::copy_file("/usr/share/zoneinfo/Asia/Tokyo", zoneFile, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.empty(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(changes.front(), Platform::SystemEvents::Change::zoneChanged);
}

} // namespace
