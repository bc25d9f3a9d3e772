// Finding USB devices: the filters keep the enumeration's order and copy the records they keep;
// enumeration reads the strings and the port path; configurations follow the port path.
#include "EmulatedUsbDevice.h"
#include "EmulatedUsbHost.h"
#include "USBDeviceList.h"

#include <gtest/gtest.h>

namespace {

USBDevice record(uint16_t vendorId, uint16_t productId, const char *serial, const char *product = "Probe",
                 const char *manufacturer = "Maker")
{
    USBDevice device;
    device.vendorId = vendorId;
    device.productId = productId;
    device.serial = serial;
    device.product = product;
    device.manufacturer = manufacturer;
    return device;
}

// The serials of a list, in order.
std::vector<std::string> serials(const USBDeviceList &list)
{
    std::vector<std::string> result;
    for (const USBDevice &device : list)
        result.push_back(device.serial);
    return result;
}

using Serials = std::vector<std::string>;

TEST(USBDeviceListTest, FiltersKeepTheOrderAndEveryMatchingCopy)
{
    USBDeviceList all;
    all.push_back(record(0x1234, 255, "A"));
    all.push_back(record(0x1234, 2, "B", "probe"));
    all.push_back(record(0x4321, 2, "", "Probe", "Other"));
    all.push_back(record(0x1234, 255, "A"));
    all.push_back(record(0x1234, 2, "", "Probe"));
    const USBDeviceList before = all;

    const struct {
        USBDeviceList list;
        Serials expected;
    } cases[] = {
        {all.findById(-1, -1), {"A", "B", "", "A", ""}},
        {all.findById(0x1234, -1), {"A", "B", "A", ""}},
        {all.findById(-1, 2), {"B", "", ""}},
        {all.findById(0x1234, std::vector<int>{}), {}},
        {all.findById(-1, std::vector<int>{255, 7}), {"A", "A"}},
        // Ids are 16-bit: a wider argument matches nothing.
        {all.findById(0x1234 + 0x10000, -1), {}},
        {all.findById(-1, 2 + 0x10000), {}},
        {all.findBySerial(""), {"", ""}},
        {all.findBySerial("A"), {"A", "A"}},
        {all.findByProduct("Probe"), {"A", "", "A", ""}},
        {all.findByProduct("PROBE"), {}},
        {all.findByManufacturer("Other"), {""}},
        {all.findByManufacturer("maker"), {}},
        {USBDeviceList().findById(-1, -1), {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(serials(cases[i].list), cases[i].expected) << "case " << i;
    EXPECT_EQ(serials(all), serials(before)) << "a filter changes nothing of its list";

    // Joining two filters lists the first one's records before the second's.
    USBDeviceList joined = all.findById(0x1234, 2);
    USBDeviceList &self = joined += all.findById(0x1234, 255);
    EXPECT_EQ(&self, &joined);
    EXPECT_EQ(serials(joined), (Serials{"B", "", "A", "A"}));
}

// A device that only describes itself.
class DescribedDevice : public EmulatedUsbDevice
{
public:
    DescribedDevice(uint16_t productId, const std::vector<UsbConfigDescriptor> &configurations,
                    const std::map<uint8_t, std::string> &strings, const std::vector<uint8_t> &ports)
        : EmulatedUsbDevice(describe(0x1209, productId, 0x0100), configurations, strings, ports)
    {
    }

protected:
    bool receive(uint8_t, const unsigned char *, int) override { return true; }
};

TEST(USBDeviceListTest, EnumerationReadsStringsAndPortPathAndConfigurationsFollowThePort)
{
    EmulatedUsbHost usb;
    UsbInterfaceDescriptor named = EmulatedUsbDevice::bulkInterface(0, {0x01, 0x81}, 64, 0x03, 1, 2);
    named.nameIndex = 4;
    const std::vector<UsbConfigDescriptor> three = EmulatedUsbDevice::oneConfiguration(
        {named, EmulatedUsbDevice::bulkInterface(1, {0x02}, 512), EmulatedUsbDevice::bulkInterface(2, {}, 64)});
    DescribedDevice probe(0xDA42, three, {{1, "Maker"}, {2, "Probe"}, {3, "S1"}, {4, "CMSIS-DAP"}}, {1, 0x0C});
    DescribedDevice locked(0xDA43, {}, {{1, "Maker"}, {2, "Locked"}, {3, "S2"}}, {});
    locked.setOpenable(false);
    usb.attach(probe);
    usb.attach(locked);

    const USBDeviceList all = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, -1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].productId, 0xDA42);
    EXPECT_EQ(all[0].serial, "S1");
    EXPECT_EQ(all[0].manufacturer, "Maker");
    EXPECT_EQ(all[0].product, "Probe");
    EXPECT_EQ(all[0].portPath, "010C");
    // A device that does not open is listed without its strings.
    EXPECT_EQ(all[1].productId, 0xDA43);
    EXPECT_EQ(all[1].serial, "");
    EXPECT_EQ(all[1].product, "");
    EXPECT_EQ(all[1].portPath, "");
    EXPECT_TRUE(USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 0x10000 + 0xDA42).empty());

    const std::vector<USBConfiguration> configurations = all[0].configurations();
    ASSERT_EQ(configurations.size(), 1u);
    const std::vector<USBInterface> &interfaces = configurations[0].interfaces;
    ASSERT_EQ(interfaces.size(), 3u);
    EXPECT_EQ(interfaces[0].name, "CMSIS-DAP");
    EXPECT_EQ(interfaces[0].interfaceClass, 0x03);
    EXPECT_EQ(interfaces[0].subClass, 1);
    EXPECT_EQ(interfaces[0].protocol, 2);
    ASSERT_EQ(interfaces[0].endpoints.size(), 2u);
    EXPECT_EQ(interfaces[0].endpoints[1].address, 0x81);
    EXPECT_EQ(interfaces[0].endpoints[1].type, 2);
    EXPECT_EQ(interfaces[1].name, "");
    EXPECT_EQ(interfaces[1].number, 1);
    EXPECT_EQ(interfaces[1].endpoints[0].maxPacketSize, 512);
    EXPECT_TRUE(interfaces[2].endpoints.empty());

    // Plugged into another port, the same device is not the record's any more.
    probe.setPortNumbers({2});
    EXPECT_TRUE(all[0].configurations().empty());
}

} // namespace
