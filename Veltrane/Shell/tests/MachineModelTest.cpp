#include "Shell/MachineModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace MachineModel = Veltrane::MachineModel;

TEST(MachineModel, readsTheProductNameUpToItsLimit)
{
    struct ModelCase {
        const char* name;
        std::string bytes;
        std::string model;
    };
    const ModelCase cases[] = {
        {"lineBreakDropped", "ThinkPad X1 Carbon Gen 11\n", "ThinkPad X1 Carbon Gen 11"},
        {"stopsAtZero", std::string("Model\0serial", 12), "Model"},
        {"cutTo32", std::string(40, 'x') + "\n", std::string(32, 'x')},
        {"invalidBytesReplaced", "Box\xff\xfe", "Box\xef\xbf\xbd\xef\xbf\xbd"},
        {"countsCharactersNotBytes", "機種" + std::string(31, 'a'), "機種" + std::string(30, 'a')},
        {"empty", "", ""},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MachineModel::fromBytes(c.bytes), c.model);
    }
}

TEST(MachineModel, aMissingFileGivesNoModel)
{
    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "product_name";
    EXPECT_EQ(MachineModel::read(file), "");
    std::ofstream(file) << "Standard PC (Q35 + ICH9, 2009)\n";
    EXPECT_EQ(MachineModel::read(file), "Standard PC (Q35 + ICH9, 2009)");
    EXPECT_EQ(&MachineModel::current(), &MachineModel::current());
}

} // namespace
