// The host classes keep every text inside its buffer: a kit diagnostic longer than its buffer
// and a driver path longer than the error text are cut, never written past.
#include "ARMSTLinkTargetInterface.h"
#include "MyCortexMDbg.h"
#include "STLinkInterface.h"

#include "target/core/tests/TargetTestDoubles.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(STLinkHostClassesTest, LongTextsAreCutToTheirBuffers)
{
    STLinkInterface stlink;
    const std::string directory = "/" + std::string(3000, 'd');
    EXPECT_EQ(stlink.LoadStlinkLibrary(directory.c_str()), STLINKIF_DLL_ERR);
    EXPECT_LT(std::strlen(stlink.errorText()), size_t(STLinkInterface::errorTextSize));
    EXPECT_EQ(std::string(stlink.errorText()).rfind("cannot load /ddd", 0), 0u);
    EXPECT_FALSE(stlink.IsLibraryLoaded());
    unsigned count = 5;
    EXPECT_EQ(stlink.EnumDevicesIfRequired(&count, true, false), STLINKIF_DLL_ERR);
    EXPECT_EQ(count, 0u);

    RecordingHelper host;
    ARMSTLinkTargetInterface target(&host);
    MyCortexMDbg kit(stlink, &target);
    kit.LogMessage("%s", std::string(5000, 'x').c_str());
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log.front(), "log: " + QString(int(MyCortexMDbg::messageSize) - 1, 'x'));
}

} // namespace
