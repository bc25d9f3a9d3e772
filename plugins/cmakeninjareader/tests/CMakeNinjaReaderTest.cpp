// The IDE's import of a CMake-generated Ninja manifest through the installed plug-in: a manifest
// whose statements lead back into themselves is refused, naming the cycle, and nothing is written.
#include "ImportTestHost.h"

#include <toolchain/arm/ARMProjectSystem.h>

#include <QDir>
#include <gtest/gtest.h>

namespace {

class CMakeNinjaReaderTest : public ImportPluginTest
{
protected:
    CMakeNinjaReaderTest() : ImportPluginTest("cmakeninjareader", "Ninja") {}
};

TEST_F(CMakeNinjaReaderTest, ADependencyCycleIsRefusedAndNothingIsWritten)
{
    const QString manifest = write("cmake/build.ninja", "build all: phony a\nbuild a: phony all\n");
    QString error;
    EXPECT_EQ(import(manifest, error), "");
    EXPECT_EQ(error, "dependency cycle: all -> a -> all");
    EXPECT_EQ(QDir(work.filePath("cmake")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"build.ninja"});
    EXPECT_EQ(host.system->solution, nullptr);
}

} // namespace
