// The probe's bootloader protocol and firmware update: the packets of each command, programming
// and verifying in 32-byte blocks with progress, the whole update against the emulated
// bootloader, and the refusals that keep a probe able to take the next attempt.
#include "BriselBootloader.h"
#include "BriselFirmwareFile.h"
#include "BriselFirmwareImage.h"
#include "EmulatedBriselBootloader.h"
#include "EmulatedUsbHost.h"
#include "HDataLink.h"
#include "HException.h"
#include "ThrowsHException.h"
#include "UsbBriselDataLink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// A link that keeps every packet written and answers reads from a queue (zeros when empty).
struct PacketLink : HDataLink {
    int write(const unsigned char *data, int count) override
    {
        packets.emplace_back(data, data + count);
        return count;
    }
    int read(unsigned char *data, int count) override
    {
        Bytes reply = replies.empty() ? Bytes(64, 0) : replies.front();
        if (!replies.empty())
            replies.pop_front();
        const int moved = std::min(count, int(reply.size()));
        std::copy(reply.begin(), reply.begin() + moved, data);
        return moved;
    }
    std::vector<Bytes> packets;
    std::deque<Bytes> replies;
};

Bytes packet(std::initializer_list<uint8_t> head, const Bytes &data = Bytes())
{
    Bytes bytes(head);
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.resize(64, 0);
    return bytes;
}

// Records the progress signal as texts: "step/steps task units" where a stage begins.
struct ProgressLog {
    explicit ProgressLog(BriselBootloader &bootloader)
    {
        QObject::connect(&bootloader, &BriselBootloader::progress,
                         [this](int step, int steps, const char *task, const char *units) {
                             std::string text = std::to_string(step);
                             if (steps >= 0)
                                 text += "/" + std::to_string(steps);
                             if (task)
                                 text += std::string(" ") + task;
                             if (units)
                                 text += std::string(" ") + units;
                             lines.push_back(text);
                         });
    }
    std::vector<std::string> lines;
};

class BriselUpdateTest : public ::testing::Test
{
protected:
    BriselUpdateTest()
    {
        usb.attach(zentoc);
        bootloader.setWait([this](int milliseconds) {
            waited += milliseconds;
            if (onWait)
                onWait();
        });
    }
    Bytes flashFrom(int at, int length) const
    {
        return Bytes(zentoc.flash().begin() + at, zentoc.flash().begin() + at + length);
    }
    static Bytes applicationOf(const QByteArray &image)
    {
        return Bytes(image.begin() + BriselBootloader::applicationStart, image.end());
    }
    // Leaves the probe programmed with a first image, as a probe in the field is.
    void programFirst()
    {
        FirmwareFile first(1000);
        BriselFirmwareImage image(first.path(), "");
        bootloader.updateFirmware(image, false);
        ASSERT_FALSE(zentoc.bootloaderRunning());
        installed = flashFrom(512, 1000);
    }

    EmulatedUsbHost usb;
    EmulatedBriselBootloader zentoc;
    BriselBootloader bootloader;
    std::function<void()> onWait;
    int waited = 0;
    Bytes installed;
};

} // namespace

TEST(BriselBootloaderTest, CommandsSendTheirPacketAndTheQueryReadsFourBigEndianWords)
{
    BriselBootloader bootloader;
    PacketLink link;
    bootloader.startProgramming(link);
    bootloader.endProgramming(link);
    bootloader.enterBootloader(link);
    link.replies.push_back(packet({0x00, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
    EXPECT_EQ(bootloader.readInfo(link), (std::array<uint16_t, 4>{0x00FF, 0x0102, 0x0304, 0x0506}));
    link.replies.push_back(packet({0x00, 0x02, 0x00, 0x03, 0x00, 0x07, 0x80, 0x01}));
    BriselFirmwareInfo info;
    bootloader.readFirmwareInfo(link, info);
    EXPECT_EQ(info.type, 2);
    EXPECT_EQ(info.major, 3);
    EXPECT_EQ(info.minor, 7);
    EXPECT_EQ(info.capabilities, 0x8001);
    EXPECT_EQ(link.packets, (std::vector<Bytes>{packet({0x80}), packet({0x82}), packet({0x83}), packet({0x84}),
                                                packet({0x84})}));
}

TEST(BriselBootloaderTest, ProgramsInBlocksOf32BytesAtConsecutiveAddressesWithProgress)
{
    // Progress displays may connect to any of the forms the defaults give.
    for (const char *form : {"progress(int,int,const char*,const char*)", "progress(int,int,const char*)",
                             "progress(int,int)", "progress(int)"})
        EXPECT_GE(BriselBootloader::staticMetaObject.indexOfSignal(form), 0) << form;

    BriselBootloader bootloader;
    ProgressLog progress(bootloader);
    PacketLink link;
    Bytes data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i + 1);
    bootloader.program(link, 0x0200, 100, data.data());
    EXPECT_EQ(link.packets, (std::vector<Bytes>{
                                packet({0x81, 0x00, 0x00, 0x02, 0x00, 0x20}, Bytes(data.begin(), data.begin() + 32)),
                                packet({0x81, 0x00, 0x00, 0x02, 0x20, 0x20}, Bytes(data.begin() + 32, data.begin() + 64)),
                                packet({0x81, 0x00, 0x00, 0x02, 0x40, 0x20}, Bytes(data.begin() + 64, data.begin() + 96)),
                                packet({0x81, 0x00, 0x00, 0x02, 0x60, 0x04}, Bytes(data.begin() + 96, data.end())),
                            }));
    EXPECT_EQ(progress.lines, (std::vector<std::string>{"0/100 Programming Bytes", "32", "64", "96", "100"}));
    link.packets.clear();
    bootloader.program(link, 0x0200, 0, data.data());
    EXPECT_TRUE(link.packets.empty());
}

TEST(BriselBootloaderTest, VerifyStopsAtTheFirstBlockReportedDifferent)
{
    BriselBootloader bootloader;
    ProgressLog progress(bootloader);
    PacketLink link;
    const Bytes data(100, 0x5A);
    link.replies = {packet({0}), packet({1})};
    EXPECT_FALSE(bootloader.verify(link, 0x0200, 100, data.data()));
    EXPECT_EQ(link.packets.size(), 2u);
    EXPECT_EQ(link.packets[1], packet({0x85, 0x00, 0x00, 0x02, 0x20, 0x20}, Bytes(32, 0x5A)));
    EXPECT_EQ(progress.lines, (std::vector<std::string>{"0/100 Verifying Bytes", "32"}));

    link.packets.clear();
    EXPECT_TRUE(bootloader.blankCheck(link, 0x0300, 40));
    EXPECT_EQ(link.packets, (std::vector<Bytes>{packet({0x85, 0x00, 0x00, 0x03, 0x00, 0x20}, Bytes(32, 0xFF)),
                                                packet({0x85, 0x00, 0x00, 0x03, 0x20, 0x08}, Bytes(8, 0xFF))}));
    EXPECT_TRUE(bootloader.verify(link, 0x0200, 0, data.data()));

    // A reply cut short is no answer: its missing bytes must not read as a match.
    link.replies = {Bytes{0, 0, 0}};
    EXPECT_THAT([&] { bootloader.verify(link, 0x0200, 32, data.data()); }, failsWith("read operation failed"));
    link.replies = {Bytes{0, 0xFF}};
    EXPECT_THAT([&] { bootloader.readInfo(link); }, failsWith("read operation failed"));
}

TEST_F(BriselUpdateTest, UpdatesTheProbeThroughItsBootloaderAndRestartsTheNewApplication)
{
    ProgressLog progress(bootloader);
    FirmwareFile file(1000);
    BriselFirmwareImage image(file.path(), "");
    bootloader.updateFirmware(image, false);
    EXPECT_FALSE(zentoc.bootloaderRunning()) << "the end of programming restarts the application";
    EXPECT_EQ(zentoc.openHandles(), 0);
    EXPECT_EQ(flashFrom(512, 488), applicationOf(image.bytes()));
    EXPECT_EQ(flashFrom(512, 128), Bytes(file.bytes.begin(), file.bytes.begin() + 128)) << "the vector table";
    EXPECT_EQ(waited, 1000) << "one second before the first attempt";
    std::vector<std::string> expected = {"0/60 Waiting for bootloader to start", "1", "60", "0/488 Programming Bytes"};
    for (int sent = 32; sent < 488; sent += 32)
        expected.push_back(std::to_string(sent));
    expected.push_back("488");
    expected.push_back("0/488 Verifying Bytes");
    ASSERT_GE(progress.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(progress.lines.begin(), progress.lines.begin() + long(expected.size())), expected);
    EXPECT_EQ(progress.lines.back(), "488");
}

TEST_F(BriselUpdateTest, ProgramsTheLargestImageAndRefusesBadImagesBeforeTheProbeLeavesItsApplication)
{
    FirmwareFile largest(13311);
    BriselFirmwareImage fits(largest.path(), "");
    bootloader.updateFirmware(fits, false);
    EXPECT_EQ(flashFrom(512, 12799), applicationOf(fits.bytes()));
    installed = flashFrom(512, 12799);

    struct Case {
        const char *name;
        FirmwareFile file;
        const char *failure;
    };
    Case cases[] = {
        {"one byte too large", FirmwareFile(13312), "Application to large to fit in appication zone"},
        {"nothing after the vector area", FirmwareFile(512, "ZT000001", true, 200), "Application image is empty"},
        {"no maker signature", FirmwareFile(1000, "ZT000001", false), "Bad firmware file"},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        BriselFirmwareImage image(c.file.path());
        const uint64_t packets = zentoc.packets();
        EXPECT_THAT([&] { bootloader.updateFirmware(image, false); }, failsWith(c.failure));
        EXPECT_EQ(zentoc.packets(), packets) << "nothing was sent to the probe";
        EXPECT_FALSE(zentoc.bootloaderRunning());
        EXPECT_EQ(flashFrom(512, 12799), installed);
    }
}

TEST_F(BriselUpdateTest, AFailedWriteLeavesTheBootloaderRunningForTheNextAttempt)
{
    programFirst();
    FirmwareFile file(2000);
    // Content different from the first image's, after the descriptors.
    for (int i = 800; i < 2000; ++i)
        file.bytes[i] = char(i & 0xFF);
    BriselFirmwareImage image(file.path(), "");
    // 0x83, the query, 0x80, then the tenth block of the program fails.
    zentoc.refusePacket(13);
    EXPECT_THAT([&] { bootloader.updateFirmware(image, false); }, failsWith("write operation failed"));
    EXPECT_TRUE(zentoc.bootloaderRunning());
    EXPECT_EQ(zentoc.openHandles(), 0) << "the link is released";

    bootloader.updateFirmware(image, false);
    EXPECT_FALSE(zentoc.bootloaderRunning());
    EXPECT_EQ(flashFrom(512, 1488), applicationOf(image.bytes()));
}

TEST_F(BriselUpdateTest, AVerifyFailureKeepsTheBootloaderAndASecondUpdateSucceeds)
{
    FirmwareFile file(1000);
    BriselFirmwareImage image(file.path(), "");
    zentoc.breakFlashAt(0x0300);
    EXPECT_THAT([&] { bootloader.updateFirmware(image, false); }, failsWith("Application download verify failed"));
    EXPECT_TRUE(zentoc.bootloaderRunning()) << "no end of programming after a failed verify";
    EXPECT_EQ(zentoc.openHandles(), 0);
    zentoc.breakFlashAt(0xFFFF);
    bootloader.updateFirmware(image, false);
    EXPECT_FALSE(zentoc.bootloaderRunning());
}

TEST_F(BriselUpdateTest, KeepsTheProbesSerialAndRefusesOneOfAnotherLength)
{
    FirmwareFile file(1000, "XX000000");
    BriselFirmwareImage image(file.path(), "");
    bootloader.updateFirmware(image, true);
    EXPECT_EQ(image.serialNumber(), "ZT000001");
    const Bytes serial = {'Z', 0, 'T', 0, '0', 0, '0', 0, '0', 0, '0', 0, '0', 0, '1', 0};
    EXPECT_EQ(flashFrom(FirmwareFile::serialAt, 16), serial);

    programFirst();
    FirmwareFile shorter(1000, "XX0000");
    BriselFirmwareImage other(shorter.path(), "");
    EXPECT_THAT([&] { bootloader.updateFirmware(other, true); },
                failsWith("Cannot set serial number, incorrect size (ZT000001)"));
    EXPECT_TRUE(zentoc.bootloaderRunning()) << "the bootloader was started first";
    EXPECT_EQ(zentoc.openHandles(), 0);
    EXPECT_EQ(flashFrom(512, 1000), installed) << "nothing erased";
}

TEST_F(BriselUpdateTest, WaitsUpToSixtyAttemptsForTheBootloader)
{
    ProgressLog progress(bootloader);
    FirmwareFile file(1000);
    BriselFirmwareImage image(file.path(), "");
    // The probe drops off the bus while it restarts and comes back at the fifth attempt.
    int waits = 0;
    onWait = [&] { zentoc.setPlugged(++waits >= 5); };
    bootloader.updateFirmware(image, false);
    EXPECT_EQ(std::vector<std::string>(progress.lines.begin(), progress.lines.begin() + 7),
              (std::vector<std::string>{"0/60 Waiting for bootloader to start", "1", "2", "3", "4", "5", "60"}));

    progress.lines.clear();
    waits = 0;
    onWait = [&] { zentoc.setPlugged(++waits > 100); };
    zentoc.setPlugged(true);
    EXPECT_THAT([&] { bootloader.updateFirmware(image, false); }, failsWith("Bootloader restore failed"));
    EXPECT_EQ(waits, 60);
    ASSERT_EQ(progress.lines.size(), 60u);
    EXPECT_EQ(progress.lines.back(), "59");
}

TEST_F(BriselUpdateTest, RefusesNoProbeSeveralProbesOrAnApplicationAndAcceptsALoneBootloader)
{
    FirmwareFile file(1000);
    BriselFirmwareImage image(file.path(), "");
    EXPECT_THAT([&] { delete bootloader.openBootloader(); }, failsWith("Bootloader not running"));
    EmulatedBriselBootloader second(0x1209, "ZT000002");
    usb.attach(second);
    EXPECT_THAT([&] { delete bootloader.openBootloader(); }, failsWith("Multiple devices connected"));
    EXPECT_THAT([&] { bootloader.updateFirmware(image, false); }, failsWith("Multiple devices connected"));
    usb.detach(second);
    usb.detach(zentoc);
    EXPECT_THAT([&] { delete bootloader.openBootloader(); }, failsWith("No devices connected"));
    EXPECT_THAT([&] { bootloader.updateFirmware(image, false); }, failsWith("No devices connected"));

    usb.attach(zentoc);
    {
        std::unique_ptr<UsbBriselDataLink> application(UsbBriselDataLink::create(bootloader.listDevices().at(0)));
        bootloader.enterBootloader(*application);
    }
    EXPECT_EQ(bootloader.listDevices().at(0).productId, EmulatedBriselBootloader::bootloaderProduct);
    std::unique_ptr<UsbBriselDataLink> link(bootloader.openBootloader());
    EXPECT_EQ(bootloader.readInfo(*link)[0], 255);
}

TEST(BriselBootloaderTest, ListsApplicationsBeforeBootloadersOfTheMakersVendorOnly)
{
    EmulatedUsbHost usb;
    EmulatedBriselBootloader inBootloader(0x1209, "B1"), application(0x1209, "A1"), foreign(0x1234, "F1");
    usb.attach(inBootloader);
    usb.attach(application);
    usb.attach(foreign);
    {
        std::unique_ptr<UsbBriselDataLink> link(UsbBriselDataLink::create(
            USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 2).findBySerial("B1").at(0)));
        BriselBootloader().enterBootloader(*link);
    }
    const USBDeviceList devices = BriselBootloader().listDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].serial, "A1");
    EXPECT_EQ(devices[1].serial, "B1");
}
