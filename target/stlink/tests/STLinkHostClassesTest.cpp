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
    // The path comes to 3001 characters, so the message that quotes it has to be cut; the strict
    // less-than check below leaves room for the terminating NUL.
    const std::string directory = "/" + std::string(3000, 'd');
    EXPECT_EQ(stlink.LoadStlinkLibrary(directory.c_str()), STLINKIF_DLL_ERR);
    EXPECT_LT(std::strlen(stlink.errorText()), size_t(STLinkInterface::errorTextSize));
    // Searching from position 0 makes rfind a prefix test: the cut takes the end of the message
    // and keeps its beginning.
    EXPECT_EQ(std::string(stlink.errorText()).rfind("cannot load /ddd", 0), 0u);
    EXPECT_FALSE(stlink.IsLibraryLoaded());
    // Starts nonzero so that the 0 below shows the failed enumeration writes the count itself.
    unsigned count = 5;
    EXPECT_EQ(stlink.EnumDevicesIfRequired(&count, true, false), STLINKIF_DLL_ERR);
    EXPECT_EQ(count, 0u);

    RecordingHelper host;
    ARMSTLinkTargetInterface target(&host);
    MyCortexMDbg kit(stlink, &target);
    kit.LogMessage("%s", std::string(5000, 'x').c_str());
    ASSERT_EQ(host.log.size(), 1u);
    // One byte of messageSize goes to the NUL, and the "log: " prefix does not count against it.
    EXPECT_EQ(host.log.front(), "log: " + QString(int(MyCortexMDbg::messageSize) - 1, 'x'));
}

TEST(STLinkHostClassesTest, NamesErrorCodesAndCoresAsTheLogShowsThem)
{
    // The two tables number their errors independently: 12 is a verify error in one and a busy TCP
    // server in the other. 37 is the last device name, so 38 and -1 test both ends of the range.
    const struct {
        int code;
        const char *device, *interface;
    } codes[] = {{0, "DEV_NO_ERR", "STLINKIF_NO_ERR"},           {3, "DEV_USB_COMM_ERR", "STLINKIF_DLL_ERR"},
                 {5, "DEV_NO_MORE_HW_BKPT", "STLINKIF_DLL_ERR"}, {12, "DEV_FLASH_VERIFY_ERR", "STLINKIF_TCP_BUSY"},
                 {37, "DEV_TCP_BUSY", "Bad error state"},         {38, "Bad error state", "Bad error state"},
                 {-1, "Bad error state", "Bad error state"}};
    for (const auto &c : codes) {
        EXPECT_STREQ(STLinkErrors::deviceErrorName(c.code), c.device) << c.code;
        EXPECT_STREQ(STLinkErrors::interfaceErrorName(c.code), c.interface) << c.code;
    }
    // In 0x411FC272, bits 4 to 15 give part 0xC27, the Cortex-M7, bits 20 to 23 give r1 and the
    // low four bits p2. Part 0xD23 has no name here, so the whole value is printed in hex.
    const struct {
        uint32_t cpuid;
        const char *text;
    } cores[] = {{0x410FC241, "Cortex-M4 r0p1"}, {0x410CC601, "Cortex-M0+ r0p1"}, {0x411FD210, "Cortex-M33 r1p0"},
                 {0x410FD200, "Cortex-M23 r0p0"}, {0x411FD220, "Cortex-M55 r1p0"}, {0x411FC272, "Cortex-M7 r1p2"},
                 {0x410FD230, "CPUID 0x410fd230"}};
    for (const auto &c : cores)
        EXPECT_EQ(ARMSTLinkTargetInterface::coreDescription(c.cpuid), c.text);
}

} // namespace
