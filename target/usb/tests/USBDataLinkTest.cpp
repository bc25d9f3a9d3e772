// The bulk and HID data links: reopening a device by ids and serial, their refusals, and the
// HID link cutting writes into reports of its report size.
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "HIDDataLink.h"
#include "HidDevice.h"
#include "HidHost.h"
#include "ThrowsHException.h"
#include "USBDataLink.h"
#include "EmulatedUsbHost.h"

#include <gtest/gtest.h>

namespace {

// A HID host with one device that keeps the length of every report written to it.
struct RecordingHid : HidHost, HidDevice {
    RecordingHid() { HidHost::install(this); }
    ~RecordingHid() override { HidHost::install(nullptr); }
    std::vector<HidDeviceInfo> enumerate(uint16_t, uint16_t) override { return {}; }
    std::unique_ptr<HidDevice> open(uint16_t vendorId, uint16_t, const wchar_t *serial) override
    {
        openedSerial = serial ? serial : L"";
        if (vendorId != 0x1209 || (serial && openedSerial != L"S1"))
            return nullptr;
        struct Handle : HidDevice {
            RecordingHid &host;
            explicit Handle(RecordingHid &h) : host(h) {}
            int write(const unsigned char *d, int n) override { return host.write(d, n); }
            int readTimeout(unsigned char *d, int n, int t) override { return host.readTimeout(d, n, t); }
            int sendFeatureReport(const unsigned char *, int) override { return -1; }
            int getFeatureReport(unsigned char *, int) override { return -1; }
            std::wstring error() override { return L""; }
        };
        return std::make_unique<Handle>(*this);
    }
    std::unique_ptr<HidDevice> openPath(const std::string &) override { return nullptr; }
    int write(const unsigned char *data, int length) override
    {
        reports.push_back(length);
        lastFirstDataByte = data[1];
        return length;
    }
    int readTimeout(unsigned char *, int, int timeoutMs) override
    {
        lastTimeout = timeoutMs;
        return 0;
    }
    int sendFeatureReport(const unsigned char *, int) override { return -1; }
    int getFeatureReport(unsigned char *, int) override { return -1; }
    std::wstring error() override { return L""; }

    std::vector<int> reports;
    std::wstring openedSerial;
    int lastTimeout = 0;
    unsigned char lastFirstDataByte = 0;
};

USBDevice hidRecord(const char *serial)
{
    USBDevice device;
    device.vendorId = 0x1209;
    device.productId = 0xDA41;
    device.serial = serial;
    return device;
}

TEST(HIDDataLinkTest, CutsWritesIntoReportsOfTheReportSize)
{
    RecordingHid hid;
    HIDDataLink link(hidRecord(""), 64);
    EXPECT_EQ(hid.openedSerial, L"");
    std::vector<unsigned char> data(130, 0x5A);
    data[128] = 0x77;
    EXPECT_EQ(link.write(data.data(), 130), 130);
    EXPECT_EQ(hid.reports, (std::vector<int>{65, 65, 65}));
    EXPECT_EQ(hid.lastFirstDataByte, 0x77);
    hid.reports.clear();
    link.setReportSize(512);
    EXPECT_EQ(link.write(data.data(), 130), 130);
    EXPECT_EQ(hid.reports, (std::vector<int>{513}));
    EXPECT_EQ(link.write(data.data(), 0), 0);
    EXPECT_EQ(hid.reports.size(), 1u);
    link.setTimeouts(5000, 5000);
    unsigned char in[64];
    EXPECT_EQ(link.read(in, 64), 0);
    EXPECT_EQ(hid.lastTimeout, 5000);
}

TEST(HIDDataLinkTest, OpensByTheSerialAndRefusesAMissingDevice)
{
    RecordingHid hid;
    HIDDataLink withSerial(hidRecord("S1"), 64);
    EXPECT_EQ(hid.openedSerial, L"S1");
    EXPECT_THAT([] { HIDDataLink link(hidRecord("S2"), 64); }, failsWith("cannot open HID device"));
    EXPECT_THAT([] { HIDDataLink link(hidRecord("S\xE9"), 64); }, failsWith("cannot open HID device"));
    EXPECT_EQ(hid.openedSerial, std::wstring(L"S") + wchar_t(0xE9)) << "each byte widens unsigned";
}

TEST(USBDataLinkTest, FindsTheDeviceBySerialAndRefusesABusyOrMissingOne)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    EmulatedUsbHost usb;
    EmulatedCmsisDapBulk probe(board);
    usb.attach(probe);
    USBDevice device;
    device.vendorId = 0x1209;
    device.productId = 0xDA42;
    device.serial = "QM000001";
    {
        USBDataLink link(device, EmulatedCmsisDapBulk::CommandOut, EmulatedCmsisDapBulk::ResponseIn, -1, 0);
        const unsigned char info[2] = {0x00, 0x04};
        EXPECT_EQ(link.write(info, 2), 2);
        unsigned char answer[64];
        EXPECT_GT(link.read(answer, 64), 2);
        EXPECT_EQ(link.read(answer, 64), -1) << "nothing waiting: the time-out moved nothing";
    }
    device.serial = "other";
    EXPECT_THAT([&] { USBDataLink link(device, 1, 0x81, -1, 0); }, failsWith("cannot find USB device"));
    device.serial = "";
    probe.setInterfacesBusy(true);
    EXPECT_THAT([&] { USBDataLink link(device, 1, 0x81, -1, 0); },
                failsWith("cannot claim USB interface - check you have permission to access the USB device and "
                          "that the device is not in use"));
}

} // namespace
