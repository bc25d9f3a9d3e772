// The Quazzo behind its FTDI bridge, against the emulated probe: the open reply read past the
// bridge's status bytes, the clock by command or by divider, and the debug port.
#include "ARMDBrisel.h"
#include "ARMDBriselModels.h"

#include "EmulatedBoard.h"
#include "EmulatedBriselProbe.h"
#include "EmulatedUsbHost.h"
#include "USBDeviceList.h"

#include <gtest/gtest.h>

namespace {

TEST(ARMDBriselQuazzo, TalksAndSetsItsClockThroughItsFtdiBridge)
{
    // From 2.6 the clock command; before, the divider in the configuration (4 for 1 MHz).
    const struct {
        uint16_t major, minor;
        uint32_t clockHz, divider;
    } firmwares[] = {{2, 6, 1000000, 1}, {3, 3, 0, 4}};
    for (const auto &firmware : firmwares) {
        SCOPED_TRACE(testing::Message() << firmware.major << "." << firmware.minor);
        EmulatedUsbHost usb;
        EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
        EmulatedBriselProbe::Settings settings;
        settings.productId = 3;
        settings.firmwareMajor = firmware.major;
        settings.firmwareMinor = firmware.minor;
        EmulatedBriselProbe quazzo(board, settings);
        usb.attach(quazzo);
        USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, settings.vendorId, 3);
        ASSERT_EQ(found.size(), 1u);
        ARMDRecord record{};
        ARMD_initBriselQuazzo(&record, found.at(0));

        ARMDConfig config;
        config.configFlags = 1 << 8;
        char ident[64] = {};
        ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, ident), 1);
        EXPECT_STREQ(ident, "Brisel emulated probe");
        ASSERT_EQ(record.ARMD_setClockFrequency(&record, 1000000), 1);
        EXPECT_EQ(quazzo.clockHz(), firmware.clockHz);
        EXPECT_EQ(quazzo.configuration().at(0) >> 8 & 0xFF, firmware.divider);
        uint32_t dpidr = 0;
        record.ARMD_resetDebugPort(&record);
        record.ARMD_selectAPAccess(&record, 0);
        ASSERT_EQ(record.ARMD_readDPAP(&record, 0, 1, &dpidr), 1);
        EXPECT_EQ(dpidr, board.debugPort().identity().dpidr);
        EXPECT_EQ(quazzo.unknownCommands(), 0u) << "the channel reset's zeros are no commands";
        EXPECT_EQ(record.ARMD_close(&record), 1);
    }
}

} // namespace
