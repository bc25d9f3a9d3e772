// The shared debug session through the CMSIS-DAP target in each of its four forms: a v1 (HID) or
// v2 (bulk) probe, over SWD or over JTAG, the JTAG core between a device before it and one after.
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "CmsisDapForms.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedHidHost.h"
#include "EmulatedUsbHost.h"
#include "HidProbePresence.h"
#include "ProbeSessionFixture.h"
#include "target/core/TargetInterfacePropertyValue.h"

#include <map>
#include <memory>

namespace {

using CmsisDapForms::Form;
using CmsisDapForms::chain;

class CmsisDapProbeSessionTest : public ProbeSessionFixture, public ::testing::WithParamInterface<Form>
{
protected:
    CmsisDapProbeSessionTest() : ProbeSessionFixture(chain()) {}
    void SetUp() override
    {
        ProbeSessionFixture::SetUp();
        if (GetParam().swd) {
            set("arm_target_interface_type", "SWD");
        } else {
            // The device after the core is nearer TDO: its bits pad the scans' start.
            TargetInterface::registerJTAGChainProperties(system.get());
            set("arm_linker_jtag_pad_post_ir", "7");
            set("arm_linker_jtag_pad_post_dr", "1");
            set("arm_linker_jtag_pad_pre_ir", "5");
            set("arm_linker_jtag_pad_pre_dr", "1");
        }
        if (GetParam().bulk) {
            bulkProbe = std::make_unique<EmulatedCmsisDapBulk>(board);
            usb.attach(*bulkProbe);
        } else {
            const EmulatedCmsisDap::Settings settings = EmulatedCmsisDapHid::defaultSettings();
            hidProbe = std::make_unique<EmulatedCmsisDapHid>(board, settings);
            hid.attach(*hidProbe);
            presence = std::make_unique<HidProbePresence>(0x1209, 0xDA41, settings);
            usb.attach(*presence);
        }
        bindSessionTarget(target);
    }
    EmulatedCmsisDap &dap() { return bulkProbe ? bulkProbe->dap() : hidProbe->dap(); }

    EmulatedUsbHost usb;
    EmulatedHidHost hid;
    std::unique_ptr<EmulatedCmsisDapBulk> bulkProbe;
    std::unique_ptr<EmulatedCmsisDapHid> hidProbe;
    std::unique_ptr<HidProbePresence> presence;
    CMSIS_DAP_ARMTargetInterface target{&host, false};
};

TEST_P(CmsisDapProbeSessionTest, RunsTheDebugSession)
{
    runSession(target);
    // The port the project asked for is the one configured: SWD, or the chain with our padding.
    const std::map<uint8_t, uint64_t> &sent = dap().commandCounts();
    EXPECT_EQ(sent.count(0x13), GetParam().swd ? 1u : 0u) << "DAP_SWD_Configure";
    EXPECT_EQ(sent.count(0x15), GetParam().swd ? 0u : 1u) << "DAP_JTAG_Configure";
    EXPECT_EQ(target.value(CMSIS_DAP_ARMTargetInterface::connectedUsbInterfaceMode)->propertyValue(),
              GetParam().bulk ? "CMSIS-DAP v2 (Bulk/WinUsb)" : "CMSIS-DAP v1 (HID)");
    EXPECT_FALSE(dap().connected()) << "the disconnect lets the debug port go";
}

INSTANTIATE_TEST_SUITE_P(Forms, CmsisDapProbeSessionTest,
                         CmsisDapForms::all(), CmsisDapForms::name);

} // namespace
