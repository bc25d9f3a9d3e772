// The plug-in target's icon: a plug-in that asks for the USB picture gets the USB probes' one.
#include "ARMGenericTargetInterface.h"
#include "HardwareTargetTestDoubles.h"
#include "PluginTestFiles.h"
#include "target/ftdi/FTD2xxARMTargetInterface.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginTargetIconTest, APluginThatAsksForTheUSBPictureShowsTheUSBProbesIcon)
{
    HardwareTargetHost host;
    ARMGenericTargetInterface target{&host, false};
    EXPECT_NE(target.icon(), FTD2xxARMTargetInterface::usbIcon(false)) << "no plug-in yet";
    storeProperty(target, "DLLFileName", installedPlugin("kestrix"));
    ASSERT_TRUE(target.pluginLoaded()) << host.messages.join("\n").toStdString();
    EXPECT_EQ(target.icon(), FTD2xxARMTargetInterface::usbIcon(false));
}

} // namespace
