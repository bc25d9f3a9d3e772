// The maker probe's links: which device and endpoints the open chooses, the results of
// transfers that time out or meet a vanished device, and the pseudo zero-length packet that
// closes transfers of whole 64-byte packets.
#include "ConnectDataLinkWithPseudoZLP.h"
#include "EmulatedBoard.h"
#include "EmulatedBriselProbe.h"
#include "EmulatedUsbDevice.h"
#include "EmulatedUsbHost.h"
#include "HException.h"
#include "ThrowsHException.h"
#include "USBDevice.h"
#include "UsbBriselBlorvaLibusbDataLink.h"
#include "UsbDeviceHandle.h"
#include "UsbHostDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A bulk device whose IN endpoints answer with their own address, and which keeps the
// endpoint and length of every OUT transfer.
class EndpointEchoDevice : public EmulatedUsbDevice
{
public:
    EndpointEchoDevice(uint16_t productId, const std::string &serial, const std::vector<UsbInterfaceDescriptor> &interfaces)
        : EmulatedUsbDevice(describe(0x1209, productId, 0x0100), oneConfiguration(interfaces),
                            {{1, "Brisel"}, {2, "probe"}, {3, serial}}, {1})
    {
    }
    std::vector<std::pair<int, int>> writes;

protected:
    bool receive(uint8_t endpoint, const unsigned char *, int length) override
    {
        writes.push_back({endpoint, length});
        return true;
    }
    void beforeIn(uint8_t endpoint) override { send(endpoint, {endpoint}); }
};

USBDevice record(uint16_t productId, const std::string &serial = "", int tag = 0)
{
    USBDevice device;
    device.vendorId = 0x1209;
    device.productId = productId;
    device.serial = serial;
    device.deviceClass = USBDevice::USBDeviceClass(tag);
    return device;
}

UsbInterfaceDescriptor bulk(uint8_t number, const std::vector<uint8_t> &endpoints)
{
    return EmulatedUsbDevice::bulkInterface(number, endpoints, 64);
}

TEST(UsbBriselDataLinkTest, OpensTheDeviceWithTheRecordsSerialOrTheFirstWithItsIds)
{
    EmulatedUsbHost usb;
    EndpointEchoDevice first(4, "BR1", {bulk(0, {0x02, 0x81})}), second(4, "BR2", {bulk(0, {0x02, 0x81})});
    usb.attach(first);
    usb.attach(second);
    const unsigned char packet[64] = {};
    {
        std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(record(4, "BR2")));
        EXPECT_EQ(first.openHandles(), 0) << "the device of another serial is closed again";
        EXPECT_EQ(second.openHandles(), 1);
        EXPECT_EQ(second.claimedInterfaces(), std::set<int>{0});
        EXPECT_EQ(second.configuration(), 1);
        EXPECT_EQ(link->primaryTimeout, 10000u);
        EXPECT_EQ(link->secondaryTimeout, 10000u);
        EXPECT_EQ(link->write(packet, 64), 64);
        EXPECT_EQ(second.writes.size(), 1u);
        EXPECT_EQ(dynamic_cast<UsbBriselBlorvaLibusbDataLink *>(link.get()), nullptr);
    }
    EXPECT_EQ(second.openHandles(), 0);
    std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(record(4)));
    EXPECT_EQ(first.openHandles(), 1);
    EXPECT_EQ(second.openHandles(), 0);
}

TEST(UsbBriselDataLinkTest, ChoosesInterfaceAndEndpointsByTheClassTag)
{
    struct Case {
        const char *name;
        int tag;
        std::vector<UsbInterfaceDescriptor> interfaces;
        std::set<int> claimed;
        int out, in, auxiliary;
    };
    const Case cases[] = {
        {"first endpoints of each direction", 0, {bulk(0, {0x81, 0x04, 0x03, 0x85})}, {0}, 4, 0x81, 0x83},
        {"only IN endpoints", 0, {bulk(0, {0x84, 0x85})}, {0}, 2, 0x84, 0x83},
        {"no endpoints", 0, {bulk(0, {})}, {0}, 2, 0x81, 0x83},
        {"tag 256 takes interface 2", 256, {bulk(0, {0x01, 0x83}), bulk(2, {0x04, 0x86})}, {2}, 4, 0x86, 0x82},
        {"tag 257 with only IN endpoints", 257, {bulk(0, {0x83})}, {0}, 1, 0x83, 0x82},
        {"tag 256 without interface 2", 256, {bulk(0, {0x05, 0x87})}, {}, 2, 0x81, 0x82},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmulatedUsbHost usb;
        EndpointEchoDevice device(4, "BR1", c.interfaces);
        usb.attach(device);
        std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(record(4, "", c.tag)));
        EXPECT_EQ(device.claimedInterfaces(), c.claimed);
        EXPECT_EQ(device.configuration(), c.tag ? 0 : 1) << "the composite models keep their configuration";
        const unsigned char packet[64] = {};
        link->write(packet, 64);
        link->tryWrite(packet, 3);
        EXPECT_EQ(device.writes, (std::vector<std::pair<int, int>>{{c.out, 64}, {c.out, 3}}));
        unsigned char in[64] = {};
        EXPECT_EQ(link->read(in, 64), 1);
        EXPECT_EQ(in[0], c.in);
        EXPECT_EQ(link->tryRead(in, 64), 1);
        EXPECT_EQ(in[0], c.in);
        EXPECT_EQ(link->readAuxiliary(in, 64), 1);
        EXPECT_EQ(in[0], c.auxiliary);
        link.reset();
        EXPECT_TRUE(device.claimedInterfaces().empty());
    }
}

TEST(UsbBriselDataLinkTest, RefusesAMissingUnopenableOrBusyDeviceAndLeavesNothingOpen)
{
    EmulatedUsbHost usb;
    EndpointEchoDevice device(4, "BR1", {bulk(0, {0x02, 0x81})});
    EXPECT_THAT([] { delete UsbBriselDataLink::create(record(4)); }, failsWith("cannot find USB device"));
    usb.attach(device);
    EXPECT_THAT([] { delete UsbBriselDataLink::create(record(4, "BR9")); }, failsWith("cannot find USB device"));
    EXPECT_THAT([] { delete UsbBriselDataLink::create(record(3)); }, failsWith("cannot find USB device"));
    device.setOpenable(false);
    EXPECT_THAT([] { delete UsbBriselDataLink::create(record(4)); }, failsWith("cannot find USB device"));
    device.setOpenable(true);
    device.setInterfacesBusy(true);
    EXPECT_THAT([] { delete UsbBriselDataLink::create(record(4)); }, failsWith("cannot claim USB interface"));
    EXPECT_EQ(device.openHandles(), 0);
}

// A host of one device whose calls end as the test says, for the outcomes an emulated device
// does not show (a time-out part-way through a transfer, unreadable descriptors) and the order
// of the calls a link makes when it closes.
struct ScriptedUsb : UsbHost, UsbHostDevice {
    struct Outcome {
        int result, transferred;
    };
    explicit ScriptedUsb(uint16_t productId = 4) : productId(productId) { UsbHost::install(this); }
    ~ScriptedUsb() override { UsbHost::install(nullptr); }

    std::vector<std::shared_ptr<UsbHostDevice>> devices() override
    {
        return {std::shared_ptr<UsbHostDevice>(this, [](UsbHostDevice *) {})};
    }
    int deviceDescriptor(UsbDeviceDescriptor &descriptor) override
    {
        descriptor = EmulatedUsbDevice::describe(0x1209, productId, 0x0100);
        return UsbSuccess;
    }
    std::vector<uint8_t> portNumbers() override { return {1}; }
    int configDescriptor(int, UsbConfigDescriptor &descriptor) override
    {
        descriptor = EmulatedUsbDevice::oneConfiguration({bulk(0, {0x02, 0x81})}).front();
        return configResult;
    }
    int activeConfigDescriptor(UsbConfigDescriptor &descriptor) override { return configDescriptor(0, descriptor); }
    std::unique_ptr<UsbDeviceHandle> open(int *) override
    {
        struct Handle : UsbDeviceHandle {
            ScriptedUsb &host;
            explicit Handle(ScriptedUsb &h) : host(h) { ++host.handles; }
            ~Handle() override { --host.handles; }
            int stringDescriptorAscii(uint8_t, std::string &, int) override { return UsbErrorInvalidParam; }
            int setConfiguration(int) override { return host.setConfigurationResult; }
            int detachKernelDriver(int) override { return UsbSuccess; }
            int claimInterface(int) override { return host.claimResult; }
            int releaseInterface(int number) override { return host.note("release", number); }
            int resetDevice() override { return UsbSuccess; }
            int clearHalt(uint8_t endpoint) override { return host.note("clear halt", endpoint); }
            int bulkTransfer(uint8_t, unsigned char *, int, int *transferred, unsigned timeoutMs) override
            {
                host.timeouts.push_back(timeoutMs);
                *transferred = host.next.transferred;
                return host.next.result;
            }
            int interruptTransfer(uint8_t, unsigned char *, int, int *, unsigned) override { return UsbErrorNotSupported; }
            int controlTransfer(uint8_t, uint8_t, uint16_t, uint16_t, unsigned char *, uint16_t, unsigned) override
            {
                return UsbErrorPipe;
            }
        };
        return std::make_unique<Handle>(*this);
    }
    int note(const char *call, int value)
    {
        calls.push_back(call + (" " + std::to_string(value)));
        return UsbSuccess;
    }

    uint16_t productId;
    Outcome next{UsbSuccess, 0};
    int configResult = UsbSuccess, setConfigurationResult = UsbSuccess, claimResult = UsbSuccess;
    std::vector<unsigned> timeouts;
    std::vector<std::string> calls;
    int handles = 0;
};

TEST(UsbBriselDataLinkTest, TheBlorvaLinkClearsTheHaltsBeforeItReleasesTheInterface)
{
    ScriptedUsb usb(6);
    std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(record(6)));
    EXPECT_NE(dynamic_cast<UsbBriselBlorvaLibusbDataLink *>(link.get()), nullptr);
    EXPECT_TRUE(usb.calls.empty());
    link.reset();
    EXPECT_EQ(usb.calls, (std::vector<std::string>{"clear halt 129", "clear halt 2", "release 0"}));
    EXPECT_EQ(usb.handles, 0);
    usb.calls.clear();
    usb.productId = 4;
    delete UsbBriselDataLink::create(record(4));
    EXPECT_EQ(usb.calls, (std::vector<std::string>{"release 0"}));
}

TEST(UsbBriselDataLinkTest, RefusesADeviceItCannotConfigureAndClosesIt)
{
    struct Case {
        int ScriptedUsb::*step;
        int tag;
        const char *failure;
    };
    const Case cases[] = {
        {&ScriptedUsb::configResult, 0, "cannot get USB descriptors"},
        {&ScriptedUsb::configResult, 257, "cannot get USB descriptors"},
        {&ScriptedUsb::setConfigurationResult, 0, "cannot set USB configuration"},
        {&ScriptedUsb::claimResult, 0, "cannot claim USB interface"},
        {&ScriptedUsb::claimResult, 257, "cannot claim USB interface"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failure);
        ScriptedUsb usb;
        usb.*c.step = UsbErrorIo;
        EXPECT_THAT([&] { delete UsbBriselDataLink::create(record(4, "", c.tag)); }, failsWith(c.failure));
        EXPECT_EQ(usb.handles, 0);
    }
}

TEST(UsbBriselDataLinkTest, TransfersCountWhatMovedBeforeATimeOutAndFailWhenNothingDid)
{
    struct Case {
        ScriptedUsb::Outcome outcome;
        int counted;  // -1: failed
    };
    const Case cases[] = {
        {{UsbSuccess, 64}, 64},
        {{UsbSuccess, 0}, 0},
        {{UsbErrorTimeout, 10}, 10},
        {{UsbErrorTimeout, 0}, -1},
        {{UsbErrorPipe, 5}, -1},
        {{UsbErrorNoDevice, 0}, -1},
    };
    ScriptedUsb host;
    std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(record(4)));
    unsigned char buffer[64] = {};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.outcome.result << " after " << c.outcome.transferred);
        host.next = c.outcome;
        EXPECT_EQ(link->tryRead(buffer, 64), c.counted);
        EXPECT_EQ(link->tryWrite(buffer, 64), c.counted);
        EXPECT_EQ(link->readAuxiliary(buffer, 64), c.counted);
        if (c.counted < 0) {
            EXPECT_THAT([&] { link->read(buffer, 64); }, failsWith("read operation failed"));
            EXPECT_THAT([&] { link->write(buffer, 64); }, failsWith("write operation failed"));
        } else {
            EXPECT_EQ(link->read(buffer, 64), c.counted);
            EXPECT_EQ(link->write(buffer, 64), c.counted);
        }
    }
    // Both directions wait for the read time-out; the second one is kept and not used.
    host.timeouts.clear();
    host.next = {UsbSuccess, 64};
    link->setTimeouts(250, 5);
    link->read(buffer, 64);
    link->write(buffer, 64);
    link->readAuxiliary(buffer, 64);
    EXPECT_EQ(host.timeouts, (std::vector<unsigned>{250, 250, 250}));
}

TEST(UsbBriselDataLinkTest, AVanishedDeviceFailsEveryTransferAndTheReset)
{
    EmulatedUsbHost usb;
    EndpointEchoDevice device(4, "BR1", {bulk(0, {0x02, 0x81})});
    usb.attach(device);
    std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(record(4)));
    EXPECT_EQ(link->resetDevice(), UsbSuccess);
    EXPECT_EQ(device.resets(), 1);
    device.setPlugged(false);
    unsigned char buffer[64] = {};
    EXPECT_THAT([&] { link->write(buffer, 64); }, failsWith("write operation failed"));
    EXPECT_THAT([&] { link->read(buffer, 64); }, failsWith("read operation failed"));
    EXPECT_EQ(link->tryWrite(buffer, 64), -1);
    EXPECT_EQ(link->tryRead(buffer, 64), -1);
    EXPECT_EQ(link->readAuxiliary(buffer, 64), -1);
    EXPECT_EQ(link->resetDevice(), UsbErrorNoDevice);
    link.reset();
    EXPECT_EQ(device.openHandles(), 0);
}

// An inner link that keeps what was asked of it, one text per call.
class RecordingLink : public UsbBriselDataLink
{
public:
    explicit RecordingLink(std::vector<std::string> &calls) : calls(calls) {}
    int read(unsigned char *, int length) override { return note("read", length, nullptr); }
    int write(const unsigned char *data, int length) override { return note("write", length, data); }
    int tryRead(unsigned char *, int length) override { return note("tryRead", length, nullptr); }
    int tryWrite(const unsigned char *data, int length) override { return note("tryWrite", length, data); }
    int resetDevice() override { return note("reset", 0, nullptr); }
    int readAuxiliary(unsigned char *, int length) override { return note("auxiliary", length, nullptr); }

private:
    int note(const char *call, int length, const unsigned char *data)
    {
        std::string text = std::string(call) + " " + std::to_string(length);
        if (data && length == 1)
            text += data[0] == 0xFF ? " FF" : " other";
        calls.push_back(text);
        return length;
    }
    std::vector<std::string> &calls;
};

using Calls = std::vector<std::string>;

TEST(ConnectDataLinkWithPseudoZLPTest, ClosesTransfersOfWholePacketsBeforeTheNextRead)
{
    struct Case {
        const char *name;
        std::function<void(ConnectDataLinkWithPseudoZLP &)> steps;
        Calls calls;
    };
    unsigned char data[256] = {};
    const Case cases[] = {
        {"64 bytes then a read", [&](auto &l) { l.write(data, 64), l.read(data, 64); },
         {"write 64", "write 1 FF", "read 64"}},
        {"63 bytes", [&](auto &l) { l.write(data, 63), l.read(data, 64); }, {"write 63", "read 64"}},
        {"65 bytes", [&](auto &l) { l.write(data, 65), l.read(data, 64); }, {"write 65", "read 64"}},
        {"128 bytes then two reads", [&](auto &l) { l.write(data, 128), l.read(data, 64), l.read(data, 64); },
         {"write 128", "write 1 FF", "read 64", "read 64"}},
        {"0 bytes", [&](auto &l) { l.write(data, 0), l.read(data, 64); }, {"write 0", "write 1 FF", "read 64"}},
        {"a read first", [&](auto &l) { l.read(data, 64); }, {"read 64"}},
        {"tryWrite and tryRead", [&](auto &l) { l.tryWrite(data, 192), l.tryRead(data, 64); },
         {"tryWrite 192", "tryWrite 1 FF", "tryRead 64"}},
        {"switched off: read", [&](auto &l) { l.disablePseudoZLP(), l.write(data, 64), l.read(data, 64); },
         {"write 64", "read 64"}},
        {"switched off: tryRead still closes",
         [&](auto &l) { l.disablePseudoZLP(), l.write(data, 64), l.tryRead(data, 64); },
         {"write 64", "tryWrite 1 FF", "tryRead 64"}},
        {"reset passes, auxiliary reads do not", [&](auto &l) { l.resetDevice(), l.readAuxiliary(data, 64); },
         {"reset 0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        ConnectDataLinkWithPseudoZLP link(new RecordingLink(calls));
        c.steps(link);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(ConnectDataLinkWithPseudoZLPTest, TheProbeAnswersACommandOfWholePacketsOnlyOnceTheTransferIsClosed)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    EmulatedUsbHost usb;
    EmulatedBriselProbe::Settings settings;
    settings.waitsForShortPacket = true;
    EmulatedBriselProbe probe(board, settings);
    usb.attach(probe);
    // The loader-information request, padded with the filler bytes the probe skips.
    unsigned char command[64];
    std::fill(std::begin(command), std::end(command), 0xFF);
    command[0] = 8;
    std::fill(command + 1, command + 5, 0);
    unsigned char reply[128] = {};
    {
        std::unique_ptr<UsbBriselDataLink> plain(UsbBriselDataLink::create(record(4)));
        plain->write(command, 64);
        EXPECT_EQ(plain->tryRead(reply, 128), -1) << "the probe still waits for the end of the transfer";
    }
    ConnectDataLinkWithPseudoZLP closing(UsbBriselDataLink::create(record(4)));
    closing.write(command, 64);
    EXPECT_EQ(closing.read(reply, 128), 77);
    EXPECT_EQ(reply[0], 0xF7);
}

TEST(ConnectDataLinkWithPseudoZLPTest, NestedDecoratorsCloseATransferOnce)
{
    Calls calls;
    ConnectDataLinkWithPseudoZLP outer(new ConnectDataLinkWithPseudoZLP(new RecordingLink(calls)));
    unsigned char data[64] = {};
    outer.write(data, 64);
    outer.read(data, 64);
    outer.read(data, 64);
    EXPECT_EQ(calls, (Calls{"write 64", "write 1 FF", "read 64", "read 64"}));
    EXPECT_EQ(outer.primaryTimeout, 1000u);
}

} // namespace
