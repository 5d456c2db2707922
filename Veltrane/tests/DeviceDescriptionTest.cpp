// What the online service is told of this computer: the system version and the model.
#include "OnlineTasks/DeviceDescription.h"
#include "OnlineTasks/OnlineTasks.h"

#include <gtest/gtest.h>

namespace {

using Veltrane::DeviceDescription::model;
using Veltrane::DeviceDescription::osVersion;

TEST(DeviceDescription, systemVersionFromOsReleaseElseTheKernel)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n", "12"},
        {"VERSION_ID=24.04\r\n", "24.04"},
        {"VERSION_ID='40'\n", "40"},
        {"ID=arch\nBUILD_ID=rolling\n", "6.8.0-arch1"},
        {"VERSION_ID=\"\"\n", "6.8.0-arch1"},
        {"", "6.8.0-arch1"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(osVersion(test.text, "6.8.0-arch1"), test.expected) << test.text;
}

TEST(DeviceDescription, modelIsCutTo32CharactersElsePC)
{
    EXPECT_EQ(model("ThinkPad X1 Carbon Gen 11\n"), "ThinkPad X1 Carbon Gen 11");
    EXPECT_EQ(model(std::string(40, 'x')), std::string(32, 'x'));
    EXPECT_EQ(model(""), "PC");
    EXPECT_EQ(model("\n"), "PC");
    EXPECT_FALSE(Veltrane::DeviceDescription::currentOSVersion().empty());
}

TEST(OnlineTasks, onlyTheAppsOwnLinksOpenAPage)
{
    VeltraneUI::InboxItem item;
    EXPECT_FALSE(Veltrane::OnlineTasks::link(item));
    item.link = "https://veltrane.example/day/2026-12-27";
    EXPECT_FALSE(Veltrane::OnlineTasks::link(item));
    item.link = "VelTrane://day/2026-12-27";
    EXPECT_TRUE(Veltrane::OnlineTasks::link(item));
}

} // namespace
