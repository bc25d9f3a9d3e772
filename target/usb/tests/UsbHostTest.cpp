// The USB and HID host seams: the real hosts answer without hardware, and an installed host
// replaces them for every caller until it is removed.
#include "HidHost.h"
#include "HidapiHost.h"
#include "LibusbHost.h"
#include "UsbDeviceHandle.h"
#include "UsbHost.h"

#include <gtest/gtest.h>

namespace {

class EmptyUsbHost : public UsbHost
{
public:
    std::vector<std::shared_ptr<UsbHostDevice>> devices() override { return {}; }
};

class EmptyHidHost : public HidHost
{
public:
    std::vector<HidDeviceInfo> enumerate(uint16_t, uint16_t) override { return {}; }
    std::unique_ptr<HidDevice> open(uint16_t, uint16_t, const wchar_t *) override { return nullptr; }
    std::unique_ptr<HidDevice> openPath(const std::string &) override { return nullptr; }
};

} // namespace

TEST(UsbHostTest, LibusbListsDevicesWithReadableDescriptors)
{
    LibusbHost host;
    for (const std::shared_ptr<UsbHostDevice> &device : host.devices()) {
        UsbDeviceDescriptor descriptor;
        EXPECT_EQ(device->deviceDescriptor(descriptor), UsbSuccess);
        EXPECT_LE(device->portNumbers().size(), 8u);
    }
}

TEST(UsbHostTest, HidapiFindsNoDeviceWithUnusedIds)
{
    HidapiHost host;
    EXPECT_TRUE(host.enumerate(0x0001, 0x0001).empty());
    EXPECT_EQ(host.open(0x0001, 0x0001, nullptr), nullptr);
    EXPECT_EQ(host.open(0x0001, 0x0001, L"123"), nullptr);
}

TEST(UsbHostTest, InstalledHostsServeEveryCallerUntilRemoved)
{
    EmptyUsbHost usb;
    EmptyHidHost hid;
    UsbHost::install(&usb);
    HidHost::install(&hid);
    EXPECT_EQ(&UsbHost::current(), &usb);
    EXPECT_EQ(&HidHost::current(), &hid);
    UsbHost::install(nullptr);
    HidHost::install(nullptr);
    EXPECT_NE(dynamic_cast<LibusbHost *>(&UsbHost::current()), nullptr);
    EXPECT_NE(dynamic_cast<HidapiHost *>(&HidHost::current()), nullptr);
}
