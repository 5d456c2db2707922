#include "Shell/VersionTexts.h"

#include <gtest/gtest.h>

namespace {

namespace VersionTexts = Veltrane::VersionTexts;

TEST(VersionTexts, appVersionNeedsBothPieces)
{
    struct AppVersionCase {
        const char* name;
        std::optional<std::string> shortVersion;
        std::optional<std::string> build;
        std::string text;
    };
    const AppVersionCase cases[] = {
        {"both", "1.2", "34", "1.2 (34)"},
        {"bothEmpty", "", "", " ()"},
        {"noBuild", "1.2", std::nullopt, "—"},
        {"noShortVersion", std::nullopt, "34", "—"},
        {"untrimmed", " 1.2", "34 ", " 1.2 (34 )"},
    };
    for (const AppVersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VersionTexts::appVersion(c.shortVersion, c.build), c.text);
    }
    EXPECT_EQ(VersionTexts::currentAppVersion(), std::string(VELTRANE_SHORT_VERSION) + " (" VELTRANE_BUILD_NUMBER ")");
}

TEST(VersionTexts, osVersionDropsOnlyAZeroPatch)
{
    struct OsVersionCase {
        const char* name;
        std::string_view release;
        std::string text;
    };
    const OsVersionCase cases[] = {
        {"patch", "14.5.1", "14.5.1"},
        {"zeroPatch", "14.5.0", "14.5"},
        {"zeroMinor", "15.0.0", "15.0"},
        {"debianKernel", "6.1.0-18-amd64", "6.1"},
        {"kernelWithPatch", "5.15.133+", "5.15.133"},
        {"majorOnly", "7", "7.0"},
        {"nothing", "", "0.0"},
        {"hugeNumber", "99999999999999999999.1", "999999999.0"},
    };
    for (const OsVersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VersionTexts::osVersion(VersionTexts::parseRelease(c.release)), c.text);
    }
    EXPECT_NE(VersionTexts::currentOsVersion(), "0.0");
}

} // namespace
