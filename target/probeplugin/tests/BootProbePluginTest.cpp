// The boot-ROM loader plug-in, loaded from the installation by the plug-in target, against the
// emulated boot ROM of both chip families: a program downloaded into flash reads back byte for
// byte, and what the boot ROM cannot do is refused with the address.
#include "ARMGenericTargetInterface.h"
#include "PluginTestFiles.h"
#include "BoundTargetFixture.h"
#include "SessionTargetFixture.h"
#include "EmulatedUsbBootRom.h"
#include "EmulatedUsbHost.h"

#include "base/core/HException.h"
#include "base/loadfile/BinaryLoadFile.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class BootProbePluginTest : public SessionTargetFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        SessionTargetFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", GetParam() == 0 ? "Cortex-M0+" : "Cortex-M33");
        set("arm_target_interface_type", "SWD");
        bindSessionTarget(target);
        storeProperty(target, "DLLFileName", installedPlugin("bootprobe"));
        ASSERT_TRUE(target.pluginLoaded()) << host.messages.join("\n").toStdString();
    }

    EmulatedUsbHost usb;
    EmulatedUsbBootRom rom{GetParam(), 0x200000};
    HardwareTargetHost host;
    ARMGenericTargetInterface target{&host, false};
};

TEST_P(BootProbePluginTest, DownloadsIntoFlashAndReadsItBackByteForByte)
{
    usb.attach(rom);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(rom.exclusive());
    EXPECT_TRUE(rom.xipExited());
    EXPECT_TRUE(host.messages.join("\n").contains("ROM version: 3")) << host.messages.join("\n").toStdString();
    EXPECT_EQ(target.plugin()->getCoreType(), GetParam() == 0 ? 101 : 107);
    // A plug-in that only programs memory connects without naming an interface kind.
    EXPECT_NE(std::find(host.log.begin(), host.log.end(), "group: Connecting to target"), host.log.end());

    // A program that spans sectors and ends inside a page.
    std::vector<unsigned char> image(32768);
    uint32_t x = 7;
    for (unsigned char &b : image)
        b = (unsigned char)((x = x * 1103515245u + 12345u) >> 16);
    const QString path = writeFile("program.bin", QByteArray(reinterpret_cast<const char *>(image.data()), int(image.size())));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(0x10000000);
    ASSERT_NO_THROW(target.downloadFile(&file, path.toLocal8Bit().constData(), false, false))
        << host.messages.join("\n").toStdString();
    // Each 10240-byte erase request reports whole sectors; what they cover is not asked for again.
    EXPECT_EQ(rom.erasedSectors(), 8u);
    for (uint32_t i = 0; i < image.size(); ++i)
        ASSERT_EQ(rom.flashByte(0x10000000 + i), image[i]) << i;
    EXPECT_EQ(rom.flashByte(0x10000000 + uint32_t(image.size())), 0xFF);

    // Read back through the target's memory: whole pages, the requested bytes out of them.
    std::vector<unsigned char> back(image.size());
    ASSERT_TRUE(target.memoryInterface()->readBytes(0x10000000, uint32_t(back.size()), back.data()));
    EXPECT_EQ(back, image);

    // SRAM takes writes; flash and the boot ROM refuse them, naming the address.
    const unsigned char word[4] = {1, 2, 3, 4};
    EXPECT_TRUE(target.plugin()->writeBytes(0x20001000, 4, word, false));
    unsigned char sram[4] = {};
    EXPECT_TRUE(target.plugin()->readBytes(0x20001000, 4, sram, false));
    EXPECT_EQ(std::vector<unsigned char>(sram, sram + 4), std::vector<unsigned char>(word, word + 4));
    for (unsigned address : {0x10000000u, 0x00000100u, 0x40000000u}) {
        EXPECT_FALSE(target.plugin()->writeBytes(address, 4, word, false)) << address;
        EXPECT_NE(std::string(target.plugin()->getLastError()).find(QString::asprintf("0x%08X", address).toStdString()),
                  std::string::npos)
            << target.plugin()->getLastError();
    }
    EXPECT_EQ(rom.flashByte(0x10000000), image[0]);

    // Outside every area a read answers true and clears only the first byte.
    unsigned words[1] = {0xFFFFFFFF};
    EXPECT_TRUE(target.plugin()->readWords(0x40000000, 1, words));
    EXPECT_EQ(words[0], 0xFFFFFF00u);
    // A read of no bytes touches nothing, not even the first byte.
    words[0] = 0xFFFFFFFF;
    EXPECT_TRUE(target.plugin()->readBytes(0x40000000, 0, reinterpret_cast<unsigned char *>(words), false));
    EXPECT_EQ(words[0], 0xFFFFFFFFu);

    target.disconnect();
    EXPECT_EQ(rom.rebootDelay(), 500);
}

TEST_P(BootProbePluginTest, ExcludedSectionsAreNeitherErasedNorProgrammed)
{
    set("target_loader_no_load_sections", ".keep");
    target.setProject(project, debug);
    usb.attach(rom);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    SectionsLoadFile file(0x10000000, 0x10010000, 0x20001000);
    ASSERT_NO_THROW(target.downloadFile(&file, "/build/program.elf", false, false)) << host.messages.join("\n").toStdString();
    const QString log = host.messages.join("\n");
    EXPECT_TRUE(log.contains("Not erasing section .keep")) << log.toStdString();
    EXPECT_TRUE(log.contains("Not loading section .keep"));
    EXPECT_EQ(rom.flashByte(0x10000000 + 299), 0x5C);
    EXPECT_EQ(rom.flashByte(0x10010000), 0xFF) << "the excluded section stays erased";
    EXPECT_EQ(rom.erasedSectors(), 1u) << "the code's sector only";
}

TEST_P(BootProbePluginTest, PagesAndSectorsFollowTheBootRomGeometry)
{
    usb.attach(rom);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    unsigned start = 0, erased = 0;
    ASSERT_TRUE(plugin.eraseBytes(0x10001800, 0x1000, start, erased));
    EXPECT_EQ(start, 0x10001000u);
    EXPECT_EQ(erased, 0x2000u);

    // 300 bytes at +0x100: two pages, the second padded with 0xFF.
    std::vector<unsigned char> data(300, 0x5A);
    data[299] = 0x11;
    ASSERT_TRUE(plugin.loadBytes(0x10000100, 300, data.data(), true));
    EXPECT_EQ(rom.flashByte(0x10000100), 0x5A);
    EXPECT_EQ(rom.flashByte(0x10000100 + 299), 0x11);
    EXPECT_EQ(rom.flashByte(0x10000100 + 300), 0xFF);

    // Two loads in one page are written once the last one arrives.
    const unsigned char a[16] = {0xA1}, b[16] = {0xB2};
    ASSERT_TRUE(plugin.loadBytes(0x10003000, 16, a, false));
    EXPECT_EQ(rom.flashByte(0x10003000), 0xFF);
    ASSERT_TRUE(plugin.loadBytes(0x10003010, 16, b, true));
    EXPECT_EQ(rom.flashByte(0x10003000), 0xA1);
    EXPECT_EQ(rom.flashByte(0x10003010), 0xB2);

    // A load outside SRAM and flash is refused with its address, not written as a flash page.
    EXPECT_FALSE(plugin.loadBytes(0x00000100, 16, a, true));
    EXPECT_STREQ(plugin.getLastError(), "Cannot load 16 bytes at 0x00000100: outside the chip's SRAM and flash");

    // A page the boot ROM does not take fails the load that writes it.
    rom.setPlugged(false);
    EXPECT_FALSE(plugin.loadBytes(0x10004000, 16, a, true));
    EXPECT_STREQ(plugin.getLastError(), "failed to send command 5");
    rom.setPlugged(true);
}

TEST_P(BootProbePluginTest, AnEmptyFileShowsTheErasePassButStartsNoProgrammingBar)
{
    usb.attach(rom);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EmptyLoadFile file;
    host.progress.clear();
    ASSERT_NO_THROW(target.downloadFile(&file, "/build/empty.elf", false, false)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(host.progressText, "Erasing");
    EXPECT_EQ(rom.erasedSectors(), 0u);
}

TEST_P(BootProbePluginTest, AFailedEraseFailsTheDownloadBeforeAnythingIsProgrammed)
{
    usb.attach(rom);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    const QString path = writeFile("program.bin", QByteArray(600, '\x5A'));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(0x10000000);
    rom.setPlugged(false);
    try {
        target.downloadFile(&file, path.toLocal8Bit().constData(), false, false);
        FAIL() << "the download went on after a failed erase";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Erasing 0x10000000 - 0x10000257 failed: failed to send command 3");
    }
    EXPECT_FALSE(host.messages.join("\n").contains("Programming")) << host.messages.join("\n").toStdString();
    rom.setPlugged(true);
    EXPECT_EQ(rom.flashByte(0x10000000), 0xFF);
}

TEST_P(BootProbePluginTest, ACommandTheBootRomCouldNotCarryOutIsAFailure)
{
    usb.attach(rom);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    const unsigned char word[4] = {1, 2, 3, 4};
    unsigned char back[4] = {};
    unsigned start = 0, erased = 0;
    rom.refuseCommands(1);
    EXPECT_FALSE(plugin.writeBytes(0x20001000, 4, word, false));
    EXPECT_STREQ(plugin.getLastError(), "command 5 was not acknowledged");
    rom.refuseCommands(1);
    EXPECT_FALSE(plugin.readBytes(0x10000000, 4, back, false)) << "a flash read that brings nothing";
    rom.refuseCommands(1);
    EXPECT_FALSE(plugin.eraseBytes(0x10000000, 0x1000, start, erased));
    EXPECT_STREQ(plugin.getLastError(), "command 3 was not acknowledged");
    rom.refuseCommands(1);
    EXPECT_FALSE(plugin.loadBytes(0x20001000, 4, word, true));
    // What the ROM then takes reads back as written.
    ASSERT_TRUE(plugin.writeBytes(0x20001000, 4, word, false)) << plugin.getLastError();
    ASSERT_TRUE(plugin.readBytes(0x20001000, 4, back, false));
    EXPECT_EQ(std::vector<unsigned char>(back, back + 4), std::vector<unsigned char>(word, word + 4));
}

TEST_P(BootProbePluginTest, NoDeviceNamesTheIdentitiesItLookedFor)
{
    // A fresh object is not connected and has no error text yet.
    EXPECT_FALSE(target.plugin()->isConnected());
    EXPECT_STREQ(target.plugin()->getLastError(), "");
    EXPECT_EQ(target.presentCount(), 0);
    try {
        target.connect(QString(), true);
        FAIL() << "connected without a device";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Cannot find any device with VID 0x2e8a, PID 0x0003/0x000f in BOOTSEL mode");
    }
    // Only a property text that is a number in C syntax replaces the default identity.
    const struct {
        const char *vid, *pid, *text;
    } identities[] = {
        {"", "0x1234", "Cannot find any device with VID 0x2e8a, PID 0x1234 in BOOTSEL mode"},
        {"4660", "010", "Cannot find any device with VID 0x1234, PID 0x0008 in BOOTSEL mode"},
        {"usb", "0x12y", "Cannot find any device with VID 0x2e8a, PID 0x0003/0x000f in BOOTSEL mode"},
    };
    for (const auto &identity : identities) {
        storeProperty(target, "vid", identity.vid);
        storeProperty(target, "pid", identity.pid);
        try {
            target.connect(QString(), true);
            ADD_FAILURE() << "connected without a device";
        } catch (const HException &error) {
            EXPECT_EQ(error.message, identity.text) << identity.vid << " " << identity.pid;
        }
    }
}

TEST_P(BootProbePluginTest, AnInterfaceInUseFailsTheConnectionWithTheLinkText)
{
    rom.setInterfacesBusy(true);
    usb.attach(rom);
    try {
        target.connect(QString(), true);
        FAIL() << "connected to a device in use";
    } catch (const HException &error) {
        EXPECT_EQ(error.message.find("cannot claim USB interface"), 0u) << error.message;
        EXPECT_STREQ(target.plugin()->getLastError(), error.message.c_str());
    }
    EXPECT_FALSE(target.plugin()->isConnected());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, BootProbePluginTest, ::testing::Values(0, 1));

} // namespace
