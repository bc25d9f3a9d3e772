// Flash algorithms started by a probe target on the emulated Cortex-M3 board, reached through an
// emulated CMSIS-DAP probe: the target puts the algorithm file where the loader runs it, and a
// download through it leaves the flash holding the program.
#include "BoundProbeFixture.h"
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedUsbHost.h"

#include "target/core/tests/TargetTestDoubles.h"
#include "target/flashloader/tests/FlashAlgorithmFiles.h"

#include <memory>
#include <vector>

namespace {

constexpr uint32_t FlashStart = 0x00100000, RamStart = 0x20000000, RamSize = 0x8000;

class HardwareFlashAlgorithmTest : public BoundProbeFixture
{
public:
    static void SetUpTestSuite()
    {
        if (files)
            return;
        files = new FlashAlgorithmFiles;
        const QString flash = QString("-DFLASH_START=0x%1u").arg(FlashStart, 0, 16);
        flm = files->buildFlm("board", flash);
        stldr = files->buildStldr("board", flash);
    }

protected:
    HardwareFlashAlgorithmTest() : BoundProbeFixture(swdOnly(), "SWD") {}
    void SetUp() override
    {
        BoundProbeFixture::SetUp();
        usb.attach(probe);
        bindSessionTarget(target);
        connectBound(target);
        target.stop();
    }
    void fillCore(uint32_t address, uint32_t size, uint8_t byte)
    {
        for (uint32_t a = address; a < address + size; a += 4)
            board.core().busWrite(a, 4, byte * 0x01010101u);
    }
    std::vector<uint8_t> coreBytes(uint32_t address, uint32_t size)
    {
        std::vector<uint8_t> bytes;
        for (uint32_t a = address; a < address + size; ++a) {
            uint32_t value = 0;
            board.core().busRead(a, 1, value);
            bytes.push_back(uint8_t(value));
        }
        return bytes;
    }

    static FlashAlgorithmFiles *files;
    static QString flm, stldr;
    EmulatedUsbHost usb;
    EmulatedCmsisDapBulk probe{board};
    CMSIS_DAP_ARMTargetInterface target{&host, false};
};

FlashAlgorithmFiles *HardwareFlashAlgorithmTest::files = nullptr;
QString HardwareFlashAlgorithmTest::flm;
QString HardwareFlashAlgorithmTest::stldr;

// A relocated algorithm needs its data beside its code, and an external loader's device record
// stays out of target memory; either way the program reaches the flash.
TEST_F(HardwareFlashAlgorithmTest, EachKindOfAlgorithmProgramsTheFlashThroughTheTarget)
{
    ASSERT_FALSE(flm.isEmpty() || stldr.isEmpty()) << files->error;
    std::vector<uint8_t> image(0x200);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7 + 1);
    const struct {
        const char *kind;
        const QString &path;
    } cases[] = {{"FLM", flm}, {"STLDR", stldr}};
    for (const auto &c : cases) {
        // RAM the algorithm must not rely on, and flash that is already erased.
        fillCore(RamStart, RamSize, 0xA5);
        fillCore(FlashStart, uint32_t(image.size()), 0xFF);
        set("arm_target_loader_type", c.kind);
        set("arm_target_flash_loader_file_path", c.path);
        set("arm_target_flash_loader_load_offset", QString("0x%1").arg(RamStart, 0, 16));
        set("arm_target_flash_loader_load_size", QString("0x%1").arg(RamSize, 0, 16));
        set("arm_target_loader_operation_timeout", "10000");
        set("arm_target_loader_erase_all_timeout", "10000");
        target.setProject(project, debug);
        MemoryLoadFile program({{"text", FlashStart, uint32_t(image.size()), image}});
        try {
            target.beginLoad(nullptr);
            ASSERT_TRUE(target.isLoaderActive()) << c.kind;
            target.downloadFile(&program, "program.elf", false, false);
            EXPECT_TRUE(target.verifyFile(&program, "program.elf", false, false)) << c.kind;
            target.endLoad();
        } catch (const HException &e) {
            ADD_FAILURE() << c.kind << ": " << e.message << "\n" << host.messages.join("\n").toStdString();
            try {
                target.endLoad();
            } catch (...) {
            }
        }
        EXPECT_EQ(coreBytes(FlashStart, uint32_t(image.size())), image) << c.kind;
        EXPECT_FALSE(target.isLoaderActive());
    }
}

} // namespace
