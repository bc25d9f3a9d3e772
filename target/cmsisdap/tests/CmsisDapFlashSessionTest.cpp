// A whole debug session with the program in flash, over the emulated CMSIS-DAP probe: the board's
// flash drops what the debug port writes to it, so only the project's memkit loader, running on
// the core, erases and programs it. The example and a 256 KiB image go in and verify (and a flipped
// byte fails the verify); a hardware breakpoint in flash and one in RAM stop the core; run, stop,
// step and a variable; and the disconnect leaves nothing planted.
#include "CmsisDapSessionFixture.h"
#include "target/flashloader/tests/FlashAlgorithmFiles.h"

#include "base/loadfile/MemorySegmentList.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "simulator/stepper/SoftwareInstructionStepper.h"
#include "target/debug/ARMXScaleDebugInterface.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterface.h"

namespace {


constexpr uint32_t FlashSize = 0x80000;

class CmsisDapFlashSessionTest : public CmsisDapSessionFixture
{
public:
    static void SetUpTestSuite()
    {
        files = new FlashAlgorithmFiles;
        loaderPath = files->buildMemkitForFlash("board", 0, FlashSize);
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }

protected:
    void SetUp() override
    {
        CmsisDapSessionFixture::SetUp();
        ASSERT_FALSE(loaderPath.isEmpty()) << files->error;
        board.core().setFlash(0, FlashSize);
        set("arm_target_flash_loader_file_path", loaderPath);
        set("arm_target_loader_type", "Detect");
        set("arm_target_loader_can_erase_range", "Yes");
        set("arm_target_loader_can_verify", "Yes");
        target.setProject(project, debug);
    }
    // Erases, downloads and verifies as a load does: the loader serves while the load lasts.
    bool load(uint32_t address, const std::vector<uint8_t> &bytes)
    {
        MemoryLoadFile file({{"image", address, uint32_t(bytes.size()), bytes}});
        bool verified = false;
        target.beginLoad(nullptr);
        try {
            EXPECT_EQ(target.memoryInterface(), target.loaderMemoryInterface());
            target.eraseFile(&file, "image", false, false);
            target.downloadFile(&file, "image", false, false);
            verified = target.verifyFile(&file, "image", false, false);
        } catch (const HException &e) {
            ADD_FAILURE() << e.message << "\n" << host.messages.join("\n").toStdString();
        }
        target.endLoad();
        return verified;
    }
    // Connected with "Dynamic" breakpoints in flash, the bytes loaded there, the board's memory map
    // and a loader that plants breakpoints (no loader answers that through its protocol).
    void connectWithFlashBreakpoints(uint32_t address, const std::vector<uint8_t> &bytes)
    {
        set("arm_target_read_only_software_breakpoints", "Dynamic");
        ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
        target.resetTarget(true, false);
        ASSERT_TRUE(load(address, bytes)) << host.messages.join("\n").toStdString();
        const uint32_t ram = TargetProgram::an385.ramBase;
        target.memorySegments().add(0, FlashSize - 1, MemorySegment::ReadOnly, false, "FLASH");
        target.memorySegments().add(ram, ram + 0xFFFF, MemorySegment::ReadWrite, false, "RAM");
        auto *loader = dynamic_cast<ARM_MEMKIT_RPC_MemoryInterface *>(target.loaderMemoryInterface());
        ASSERT_NE(loader, nullptr);
        loader->setFlashBreakpointFlag(1);
    }
    bool verify(uint32_t address, const std::vector<uint8_t> &bytes)
    {
        MemoryLoadFile file({{"image", address, uint32_t(bytes.size()), bytes}});
        return target.verifyFile(&file, "image", false, false);
    }
    std::vector<uint8_t> coreBytes(uint32_t address, uint32_t size)
    {
        std::vector<uint8_t> bytes(size);
        board.core().memory().readBytes(address, size, bytes.data());
        return bytes;
    }
    void flipByte(uint32_t address)
    {
        uint8_t value = 0;
        board.core().memory().readByte(address, value);
        board.core().memory().writeByte(address, value ^ 0x20);
    }

    static FlashAlgorithmFiles *files;
    static QString loaderPath;
};

FlashAlgorithmFiles *CmsisDapFlashSessionTest::files = nullptr;
QString CmsisDapFlashSessionTest::loaderPath;

TEST_F(CmsisDapFlashSessionTest, DownloadsIntoFlashThroughTheLoaderAndDebugsThere)
{
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    // The loader starts on a stopped core, as after the reset before a download.
    target.resetTarget(true, false);
    const uint32_t code = TargetProgram::an385.codeBase;
    const std::vector<uint8_t> &image = built.image;
    // Written as plain memory, the flash keeps what it held.
    target.memoryInterface()->writeBytes(code, uint32_t(image.size()), image.data());
    EXPECT_NE(coreBytes(code, uint32_t(image.size())), image);
    EXPECT_FALSE(verify(code, image));

    ASSERT_TRUE(load(code, image)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(coreBytes(code, uint32_t(image.size())), image);
    EXPECT_TRUE(verify(code, image));
    flipByte(code + 77);
    EXPECT_FALSE(verify(code, image));
    flipByte(code + 77);

    // A 256 KiB image in the flash behind the program.
    const std::vector<uint8_t> large = pattern(256 * 1024, 7);
    const uint32_t at = 0x40000;
    ASSERT_TRUE(load(at, large)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(coreBytes(at, uint32_t(large.size())), large);
    flipByte(at + 200 * 1024 + 3);
    EXPECT_FALSE(verify(at, large));
    EXPECT_TRUE(verify(code, image)) << "the program's sectors were left alone";

    // The program runs from flash to a hardware breakpoint there; the stop is the simulator's.
    target.resetTarget(true, false);
    ASSERT_TRUE(target.isStopped());
    EXPECT_EQ(reg(15), coreWord(code + 4) & ~1u);
    ARMBreakpoint *atMix = runToMix(true);
    expectDebuggerVariablesAsOnTheSimulator();
    target.deleteBreakpoint(atMix);
    stepOffMixAndReadAVariable();
    breakInRamThenRunAndStop();

    target.setBreakpoint(mixAddress(), 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    target.disconnect();
    EXPECT_EQ(coreBytes(code, uint32_t(image.size())), image);
    for (uint32_t comparator = 0; comparator < 6; ++comparator)
        EXPECT_EQ(coreWord(0xE0002008 + 4 * comparator) & 1, 0u) << comparator;
}

// A software breakpoint in flash ("Dynamic") is programmed by the loader on the core when the
// program runs, and programmed out again, with the RAM the loader borrows put back.
TEST_F(CmsisDapFlashSessionTest, ABreakpointInFlashIsProgrammedInAndOutByTheLoader)
{
    const uint32_t code = TargetProgram::an385.codeBase, ram = TargetProgram::an385.ramBase;
    ASSERT_NO_FATAL_FAILURE(connectWithFlashBreakpoints(code, built.image));

    target.resetTarget(true, false);
    ARMBreakpoint *atMix = runToMix(false);
    const uint32_t mix = mixAddress();
    EXPECT_EQ(coreBytes(mix, 2), std::vector<uint8_t>({0x00, 0xBE})) << "the breakpoint instruction is in flash";
    std::vector<uint8_t> shown(2);
    ASSERT_TRUE(target.memoryInterface()->readBytes(mix, 2, shown.data()));
    EXPECT_EQ(shown, std::vector<uint8_t>(built.image.begin() + mix, built.image.begin() + mix + 2));

    // Taken out while the program's RAM holds its state: the loader's run leaves it as it was.
    const std::vector<uint8_t> before = coreBytes(ram, 0x10000);
    target.deleteBreakpoint(atMix);
    ASSERT_NO_THROW(target.commitFlashWrites());
    EXPECT_EQ(coreBytes(code, uint32_t(built.image.size())), built.image);
    EXPECT_EQ(coreBytes(ram, 0x10000), before);
    EXPECT_EQ(reg(15), mix) << "the core's registers are its own again";
    target.disconnect();
}

// Resumed and stepped at a breakpoint in flash, the core runs on: the loader takes the breakpoint
// out for the step and programs it in again, and once deleted the flash holds the program again.
TEST_F(CmsisDapFlashSessionTest, RunsOnFromABreakpointInFlashAtTheProgramCounter)
{
    const uint32_t at = 0x60000;
    const std::vector<uint8_t> loop = {0x01, 0x30, 0xFD, 0xE7}; // adds r0, #1; b .-2
    ASSERT_NO_FATAL_FAILURE(connectWithFlashBreakpoints(at, loop));
    target.debugBegin();

    ARMRegisters &registers = *target.armRegisters();
    registers.setThumbState(true);
    registers.setProgramCounter(at);
    registers.setRegisterValue(0, 0);
    ARMBreakpoint *branch = target.setBreakpoint(at + 2, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(branch, nullptr);
    for (uint32_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(runUntilStopped()) << round;
        EXPECT_EQ(registers.programCounter(), at + 2);
        EXPECT_EQ(registers.registerValue(0), round);
        EXPECT_EQ(coreBytes(at + 2, 2), std::vector<uint8_t>({0x00, 0xBE})) << "planted again after the step";
    }
    target.stepInstruction();
    EXPECT_EQ(registers.programCounter(), at);
    EXPECT_EQ(registers.registerValue(0), 3u);
    EXPECT_EQ(coreBytes(at + 2, 2), std::vector<uint8_t>({0x00, 0xBE}));

    // With the host's software stepper the breakpoint stays in flash: the loader never runs.
    SoftwareInstructionStepper::install();
    // Every run of the loader shows its progress.
    const auto loaderRuns = [this] { return host.progress.size(); };
    const size_t runsBefore = loaderRuns();
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(registers.programCounter(), at + 2);
    EXPECT_EQ(registers.registerValue(0), 4u);
    target.stepInstruction();
    EXPECT_EQ(registers.programCounter(), at);
    ARMXScaleDebugInterface::setInstructionStepper({});
    EXPECT_EQ(loaderRuns(), runsBefore);
    EXPECT_GT(runsBefore, 0u) << "the hardware step took the breakpoint out through the loader";

    target.deleteBreakpoint(branch);
    ASSERT_NO_THROW(target.commitFlashWrites());
    EXPECT_EQ(coreBytes(at, 4), loop);
    target.disconnect();
    EXPECT_EQ(coreBytes(at, 4), loop);
}

// A breakpoint set in flash while the core is stopped, and a download before the run: the loader's
// own start leaves the breakpoint alone, the download programs it in with the image, and the run
// stops there.
TEST_F(CmsisDapFlashSessionTest, ADownloadLeavesABreakpointWaitingInFlashForTheRun)
{
    const uint32_t code = TargetProgram::an385.codeBase;
    ASSERT_NO_FATAL_FAILURE(connectWithFlashBreakpoints(code, built.image));

    target.resetTarget(true, false);
    const uint32_t mix = mixAddress();
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(atMix, nullptr);
    EXPECT_TRUE(load(code, built.image)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(coreBytes(mix, 2), std::vector<uint8_t>({0x00, 0xBE})) << "programmed in with the image";
    std::vector<uint8_t> shown(built.image.size());
    ASSERT_TRUE(target.memoryInterface()->readBytes(code, uint32_t(shown.size()), shown.data()));
    EXPECT_EQ(shown, built.image);

    target.resetTarget(true, false);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(reg(15), mix);
    target.deleteBreakpoint(atMix);
    ASSERT_NO_THROW(target.commitFlashWrites());
    EXPECT_EQ(coreBytes(code, uint32_t(built.image.size())), built.image);
}

} // namespace
