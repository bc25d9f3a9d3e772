// The CMSIS-DAP target's choice of probe and USB form over the emulated probes: ids, product
// string and serial, the interface modes and HID report length, what it shows of the probe once
// connected, a probe that fails to open, and a debug session over HID reports (connect, halt,
// registers, step, breakpoint, memory).
#include "ARMDCmsisDap.h"
#include "BoundProbeFixture.h"
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedHidHost.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "EmulatedUsbHost.h"
#include "HidProbePresence.h"
#include "ProbeSessionSteps.h"
#include "ThrowsHException.h"
#include "USBDeviceList.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfacePropertyValue.h"

#include "debugger/breakpoints/ARMBreakpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Target = CMSIS_DAP_ARMTargetInterface;

// Names follow the bits from the lowest up. In the first byte 0x03 sets bits 0 and 1, giving SWD
// and JTAG, and 0x01 in the second byte adds the COM port. The length passed in decides whether
// that second byte is looked at.
TEST(CmsisDapTargetTest, NamesTheCapabilitiesTheProbeReports)
{
    const uint8_t both[] = {0x03, 0x01};
    EXPECT_EQ(Target::capabilityNames(both, 2), "SWD, JTAG, USB COM Port");
    EXPECT_EQ(Target::capabilityNames(both, 1), "SWD, JTAG") << "no second byte, no COM port";
    // 0xFF sets all eight bits of the first byte, so eight names come before the COM port. The
    // full string pins both the wording and the order.
    const uint8_t all[] = {0xFF, 0x01};
    EXPECT_EQ(Target::capabilityNames(all, 2), "SWD, JTAG, SWO UART, SWO Manchester, Atomic Commands, Test Domain "
                                               "Timer, SWO Streaming Trace, UART Communication Port, USB COM Port");
}

// A target bound to an SWD-only board, with emulated USB and HID hosts that start out empty. Each
// test builds and attaches its own probe, since ids, settings and faults differ. Those probes are
// locals and go before the fixture's target does, so a test that ends connected has to disconnect
// first.
class CmsisDapTargetFixture : public BoundProbeFixture
{
protected:
    CmsisDapTargetFixture() : BoundProbeFixture(swdOnly(), "SWD") {}
    void SetUp() override
    {
        BoundProbeFixture::SetUp();
        bindSessionTarget(target);
    }
    // Options go in as text, the form a user types, so the property's own parsing is under test
    // too.
    void option(Target::Property property, const QString &text) { target.value(property)->setPropertyValue(text); }
    QString shown(Target::Property property) { return target.value(property)->propertyValue(); }

    // Members are destroyed in reverse order, so the target goes first, while both hosts still
    // exist. Keep it declared after them.
    EmulatedUsbHost usb;
    EmulatedHidHost hid;
    Target target{&host, false};
};

TEST_F(CmsisDapTargetFixture, TheUsbNumbersAreRangesWhoseZeroReadsDefault)
{
    // Both rows share one shape and differ only in the upper limit: the largest 16-bit value for
    // the report length, the largest 8-bit value for the packet count.
    for (auto [property, maximum] : {std::pair{Target::hidReportLength, 65535}, {Target::usbPacketCount, 255}}) {
        const PropertyClass *row = target.value(property)->propertyClass();
        EXPECT_EQ(row->type(), PropertyType::IntegerRange) << row->name().toStdString();
        EXPECT_EQ(row->minimum(), 0);
        EXPECT_EQ(row->maximum(), maximum);
        EXPECT_EQ(row->specialValueText(), "Default");
        // The stored number stays 0 and only the display text turns into Default, so code that
        // reads the option has to treat 0 as no choice made.
        EXPECT_EQ(target.value(property)->intValue(), 0);
        EXPECT_EQ(PropertyValue::displayText(target.value(property)), "Default");
    }
    // A length is a quantity, so its row groups digits in thousands like the other number rows.
    option(Target::hidReportLength, "1500");
    EXPECT_EQ(PropertyValue::displayText(target.value(Target::hidReportLength)), "1,500");
}

TEST_F(CmsisDapTargetFixture, ChoosesTheProbeByIdsProductStringAndSerial)
{
    EmulatedCmsisDap::Settings other = EmulatedCmsisDapBulk::defaultSettings();
    // This name lacks CMSIS-DAP, so the probe can be picked only once both ids are given.
    other.product = "Maker Debug Probe";
    EmulatedCmsisDapBulk probe{board, other, 0x1A2B, 0x3C4D};
    usb.attach(probe);
    // Without both ids the product string must name CMSIS-DAP; the serial message only when some match.
    option(Target::usbVid, "0x1a2b");
    option(Target::connectToSerialNumber, "QM000009");
    // With the vendor id alone the probe is not a candidate. Its serial is therefore not what
    // fails here, and the message says that none are attached.
    EXPECT_THAT([&] { connectBound(target); }, failsWith("No CMSIS-DAP devices are attached"));
    // Ids are read as hexadecimal with or without the 0x prefix and in either case: 0x1a2b above
    // and 1A2B below select the same vendor. Now both ids match and the wrong serial becomes the
    // reason for the failure.
    option(Target::usbPid, "3C4D");
    EXPECT_THAT([&] { connectBound(target); },
                failsWith("Cannot find CMSIS-DAP device matching serial number QM000009"));
    option(Target::usbVid, "1A2B");
    option(Target::connectToSerialNumber, "QM000001");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(shown(Target::connectedUsbInterfaceMode), "CMSIS-DAP v2 (Bulk/WinUsb)");
    EXPECT_EQ(shown(Target::connectedSerialNumber), "QM000001");
    // The log is searched for the group's opening entry because other messages may come before it.
    // The range ends before group + 5, so it holds four entries: three lines and the group's end.
    const auto group = std::find(host.log.begin(), host.log.end(), "group: CMSIS-DAP Log");
    ASSERT_NE(group, host.log.end());
    EXPECT_EQ(std::vector<QString>(group + 1, group + 5),
              (std::vector<QString>{"log: Connected in SWD mode", "log: Max packet count 8", "log: Max packet size 512",
                                    "end: "}));
    EXPECT_EQ(shown(Target::cmsisDapProtocolVersion), "2.1.1");
    EXPECT_EQ(shown(Target::firmwareVersion), "1.0");
    EXPECT_EQ(shown(Target::productName), "Maker Debug Probe");
    EXPECT_TRUE(shown(Target::cmsisDapCapabilities).startsWith("SWD, JTAG, SWO UART")) << shown(Target::cmsisDapCapabilities).toStdString();
    // Seven settings come first, then six facts about the connected probe. Only the first 13 names
    // are compared, so rows further down can change without touching this test.
    EXPECT_EQ(listedNames().mid(0, 13),
              (QStringList{"speed", "connectToSerialNumber", "usbVid", "usbPid", "hidReportLength", "usbPacketCount",
                           "usbInterfaceMode", "connectedSerialNumber", "cmsisDapProtocolVersion",
                           "cmsisDapCapabilities", "firmwareVersion", "connectedUsbInterfaceMode", "productName"}));
    target.disconnect();
    // Closing hides the row but leaves its value in place, so a row's presence and its text have
    // to be checked separately.
    EXPECT_FALSE(listedNames().contains("connectedSerialNumber"));
    EXPECT_EQ(shown(Target::connectedSerialNumber), "QM000001") << "kept after the close";
}

TEST_F(CmsisDapTargetFixture, ListsNoConnectionsHasNoSwoAndFlushesOnlyAnOpenProbe)
{
    // The probe is chosen by its options, not from a list of connections, even with one attached.
    EmulatedCmsisDapBulk probe{board, EmulatedCmsisDapBulk::defaultSettings()};
    usb.attach(probe);
    EXPECT_EQ(target.presentCount(), 0);
    EXPECT_FALSE(target.hasConnections());
    EXPECT_TRUE(target.connections().isEmpty());
    EXPECT_FALSE(target.supportsSWO());
    EXPECT_EQ(target.reservedSizeLimitA(), 10240u);
    EXPECT_NO_THROW(target.flush()) << "nothing to flush before the probe is open";
    // A connection text left by another kind of target does not stand for a serial number.
    ASSERT_NO_THROW(connectBound(target, "COM3")) << host.messages.join("\n").toStdString();
    EXPECT_EQ(shown(Target::connectedSerialNumber), "QM000001");
    EXPECT_NO_THROW(target.flush());
    // The shift binds tighter than the mask, so this takes bits 4 to 15 of the CPUID register, the
    // part number. A value such as 0x412FC230 gives 0xC23, the Cortex-M3. A correct answer shows
    // that the flush did not upset the exchange of requests and replies.
    EXPECT_EQ(target.memoryInterface()->peekUint32(0xE000ED00) >> 4 & 0xFFF, 0xC23u) << "the port still answers";
    target.disconnect();
}

TEST_F(CmsisDapTargetFixture, AProbeThatFailsToOpenIsReleasedAndConnectsOnceTheFaultClears)
{
    EmulatedCmsisDapBulk probe{board};
    usb.attach(probe);
    // The link's and the command layer's own failures reach the user unchanged.
    probe.setInterfacesBusy(true);
    EXPECT_THAT([&] { connectBound(target); },
                failsWith("cannot claim USB interface - check you have permission to access the USB device and that "
                          "the device is not in use"));
    // The claim now succeeds, so the next failure comes from the command layer and not from the
    // USB link.
    probe.setInterfacesBusy(false);
    probe.dap().setConnectRefused(true);
    EXPECT_THAT([&] { connectBound(target); }, failsWith("Cannot connect to CMSIS-DAP interface"));
    // Command 0x02 is DAP_Connect. The count covers the probe's whole life, so 2 also shows that
    // the busy interface stopped the earlier connect before this command was sent.
    EXPECT_EQ(probe.dap().commandCounts().at(0x02), 2u) << "the second attempt asks for the other port";
    EXPECT_FALSE(target.connected());
    // A failed connect has to undo its own open and claim, because no disconnect follows it here.
    // The successful connect below uses the same target again with nothing reset in between.
    EXPECT_EQ(probe.openHandles(), 0) << "the probe is released";
    EXPECT_TRUE(probe.claimedInterfaces().empty());
    EXPECT_TRUE(shown(Target::connectedSerialNumber).isEmpty()) << "nothing is shown of a probe never opened";

    probe.dap().setConnectRefused(false);
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(probe.dap().connected());
    EXPECT_EQ(shown(Target::connectedSerialNumber), "QM000001");
    target.disconnect();
    EXPECT_EQ(probe.openHandles(), 0);
    EXPECT_FALSE(probe.dap().connected()) << "DAP_Disconnect went out";
}

TEST_F(CmsisDapTargetFixture, AProbeWithoutSwdConnectsInJtagModeAndSaysSo)
{
    // The fixture's board is wired for SWD only, so this test needs one of its own with the
    // default wiring, which includes JTAG.
    EmulatedBoard jtagBoard{EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()};
    // The host must follow the switch of boards, or it would go on working with the core of the
    // fixture's board.
    host.core = &jtagBoard.core();
    // SWD is asked for first; the probe's refusal turns the second attempt to JTAG.
    EmulatedCmsisDap::Settings settings = EmulatedCmsisDapBulk::defaultSettings();
    settings.swd = false;
    EmulatedCmsisDapBulk probe{jtagBoard, settings};
    usb.attach(probe);
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    const auto group = std::find(host.log.begin(), host.log.end(), "group: CMSIS-DAP Log");
    ASSERT_NE(group, host.log.end());
    EXPECT_EQ(*(group + 1), "log: Connected in JTAG mode");
    // One DAP_Connect was refused for SWD and one accepted for JTAG. The project's SWD setting
    // does not stop the fallback.
    EXPECT_EQ(probe.dap().commandCounts().at(0x02), 2u);
    target.disconnect();
}

TEST_F(CmsisDapTargetFixture, DetectFallsBackToHidAndBulkModeNeedsBothEndpoints)
{
    EmulatedCmsisDap::Settings settings = EmulatedCmsisDapHid::defaultSettings();
    // An empty version is how the probe reports none, and the row is then left out of the list, as
    // checked at the end.
    settings.firmwareVersion.clear();
    EmulatedCmsisDapHid probe{board, settings, 0x03EB, 0x2111};
    hid.attach(probe);
    // No interface is named CMSIS-DAP: the first one stands in, with its bulk endpoints only.
    auto bulkPair = [] {
        // Starting at -2 tells an output that was left alone from one set to -1, which stands for
        // not found.
        int interface = -2, out = -2, in = -2;
        findCMSISDAPInterface(USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1).front().configurations(),
                              interface, out, in);
        return std::vector<int>{interface, out, in};
    };
    {
        // This device offers a bulk out endpoint, 0x02, and no bulk in endpoint, so the connect
        // gets past the out check and fails on the in one.
        HidProbePresence outOnly{0x03EB, 0x2111, settings, true};
        usb.attach(outOnly);
        EXPECT_EQ(bulkPair(), (std::vector<int>{0, 0x02, -1}));
        option(Target::usbInterfaceMode, "CMSIS-DAP v2 (Bulk/WinUsb)");
        EXPECT_THAT([&] { connectBound(target); }, failsWith("Cannot find in endpoint address"));
        // The helper looks at the first device listed, so this one has to leave before the next is
        // attached.
        usb.detach(outOnly);
    }
    HidProbePresence presence{0x03EB, 0x2111, settings};
    usb.attach(presence);
    EXPECT_EQ(bulkPair(), (std::vector<int>{0, -1, -1})) << "the interrupt endpoint is no bulk one";
    // With both endpoints absent, the out endpoint is the one reported.
    EXPECT_THAT([&] { connectBound(target); }, failsWith("Cannot find out endpoint address"));
    option(Target::usbInterfaceMode, "Detect");
    // This probe's default HID report is 512 bytes, which the emulated probe refuses; 64 is its size.
    EXPECT_THROW(connectBound(target), HException);
    option(Target::hidReportLength, "64");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(shown(Target::connectedUsbInterfaceMode), "CMSIS-DAP v1 (HID)");
    EXPECT_FALSE(listedNames().contains("firmwareVersion")) << "the probe named no firmware version";
    EXPECT_TRUE(listedNames().contains("productName"));
    target.disconnect();  // before the probe it speaks to goes
}

TEST_F(CmsisDapTargetFixture, APacketCountOfOneWaitsForEachPacketsAnswer)
{
    EmulatedCmsisDap::Settings settings = EmulatedCmsisDapHid::defaultSettings();
    EmulatedCmsisDapHid probe{board, settings};
    // The reports travel through the HID host, while the presence attached below puts the same
    // probe on the USB bus, where the target looks for devices.
    hid.attach(probe);
    HidProbePresence presence{0x1209, 0xDA41, settings};
    usb.attach(presence);
    // 4 KiB take some 70 block packets of 64 bytes: the probe's own count lets them go out ahead.
    for (const char *count : {"1", "0"}) {
        SCOPED_TRACE(count);
        option(Target::usbPacketCount, count);
        ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
        std::vector<uint8_t> bytes(4096);
        // Taken after the connect, so the differences below count only the packets of this one
        // read.
        const EmulatedUsbCounters before = probe.counters();
        ASSERT_TRUE(target.memoryInterface()->readBytes(0x20000000, uint32_t(bytes.size()), bytes.data()));
        const uint64_t sent = probe.counters().transfersOut - before.transfersOut;
        const uint64_t waited = probe.counters().roundTrips - before.roundTrips;
        EXPECT_GT(sent, 60u);
        if (count[0] == '1') {
            // A round trip is a wait for an answer. If the read takes 70 packets, a count of 1
            // means 70 waits, while the default must need fewer than 35.
            EXPECT_EQ(waited, sent);
        } else {
            EXPECT_LT(waited, sent / 2);
        }
        // Each pass opens the probe afresh with its own packet count.
        target.disconnect();
    }
}

TEST_F(CmsisDapTargetFixture, ADebugSessionOverHidReports)
{
    TargetProgram::Built built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
    ASSERT_FALSE(built.image.empty());
    EmulatedCmsisDap::Settings settings = EmulatedCmsisDapHid::defaultSettings();
    EmulatedCmsisDapHid probe{board, settings};
    hid.attach(probe);
    HidProbePresence presence{0x1209, 0xDA41, settings};
    usb.attach(presence);
    option(Target::usbPacketCount, "1");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(shown(Target::connectedUsbInterfaceMode), "CMSIS-DAP v1 (HID)");

    TargetMemoryInterface &memory = downloadAndReset(target, built.image);

    // Bit 0 of a Thumb function's symbol marks the instruction set and is not part of the address.
    // A symbol of 0x101 means code at 0x100, which is where the breakpoint goes and what the
    // program counter shows.
    const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
    ASSERT_NE(target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false), nullptr);
    ASSERT_TRUE(runCoreUntilStopped(target, board.core()));
    // The registers at the stop must equal those of a reference run of the same program to the
    // same address.
    EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
    // With the breakpoint cleared first, the step runs the program's own instruction at mix.
    target.clearAllBreakpoints();
    target.stepInstruction();
    EXPECT_GT(reg(15), mix);
    const uint32_t ram = TargetProgram::an385.ramBase + 0x8000;
    memory.pokeUint32(ram, 0x5EEDF00D);
    EXPECT_EQ(memory.peekUint32(ram), 0x5EEDF00Du);
    // The probe and its presence are locals, so the target has to let go of them before the test
    // returns.
    target.disconnect();
    TargetProgram::remove(built);
}

} // namespace
