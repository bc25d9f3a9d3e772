// The ST-LINK target's A-profile path on an emulated STM32MP1-like board: the Cortex-A7 found and
// the device identified through the debug bus, registers of every mode read at a halt and written
// back, memory of every width through the core (halted around the access when it runs), the
// debug bus window, a run to an address, steps, vector catch, CP15 and the VFP registers.
#include "STLinkTestBench.h"

#include "CortexADbg.h"
#include "FlashAlgorithmFiles.h"
#include "SimulatorTestBench.h"

#include "settings/PropertyClass.h"
#include "target/arm/ARMRegisters.h"
#include "target/options/TracePropertyClasses.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t ram = 0x2FFC0000;

class STLinkAProfile : public STLinkTestBench
{
protected:
    STLinkAProfile() : STLinkTestBench(EmulatedCortexAR::model("stm32mp15-a7")) {}
    EmulatedCortexAREngine &engine() { return board.coreAR().engine(); }
    uint32_t ramWord(uint32_t address)
    {
        uint32_t value = 0;
        board.coreAR().systemBus().busRead(address, 4, value);
        return value;
    }
};

TEST_F(STLinkAProfile, ConnectsToTheCortexA7AndIdentifiesTheDevice)
{
    connectTarget();
    EXPECT_FALSE(target.isCortexM());
    ASSERT_NE(target.cortexADbg(), nullptr);
    EXPECT_EQ(target.memoryAccessPort(), 0);
    EXPECT_EQ(target.debugAccessPort(), 1);
    EXPECT_EQ(target.dbgmcuAddress(), 0xE0081000u);
    EXPECT_EQ(target.deviceIdentity(), 0x500u);
    const QString log = logged();
    EXPECT_TRUE(log.contains("Cortex-A7 r0p5")) << log.toStdString();
    EXPECT_TRUE(log.contains("Device ID: 0x500")) << log.toStdString();
    // The debug bus window: the DBGMCU block is reached without the core.
    EXPECT_EQ(target.readWord(0xE0081000), EmulatedStm32MP1DebugBus::identity);
    target.writeWord(0xE0081004, 7);
    EXPECT_EQ(board.stm32mp1DebugBus().dbgmcuRegister(4), 7u);
    target.disconnect();
    EXPECT_EQ(target.cortexADbg(), nullptr);
}

TEST_F(STLinkAProfile, RegistersOfEveryModeAreReadAtAHaltAndWrittenBack)
{
    connectTarget();
    target.stop();
    ASSERT_TRUE(target.isStopped());
    ARMRegisters &core = engine().registerFile;
    for (int slot : {0, 1, 5, 12, 17, 23, 24, 25, 26, 27, 31, 33, 36})
        core.setRegisterValue(slot, 0x1000u + uint32_t(slot));
    core.setRegisterValue(15, ram + 0x40);
    target.invalidateCaches(false);
    ASSERT_TRUE(target.isStopped());
    ARMRegisters &file = *target.armRegisters();
    EXPECT_EQ(file.registerValue(15), ram + 0x40);
    EXPECT_EQ(file.registerValue(16) & 0x1F, core.registerValue(16) & 0x1F);
    for (int slot : {0, 1, 5, 12, 17, 23, 24, 25, 26, 27, 31, 33, 36})
        EXPECT_EQ(file.registerValue(slot), 0x1000u + uint32_t(slot)) << "slot " << slot;
    EXPECT_EQ(core.registerValue(16), file.registerValue(16)) << "the core is back in its own mode";
    ASSERT_EQ(file.processorMode(), int(ARMRegisters::SVC));
    EXPECT_EQ(file.readRegister(13), 0x1019u) << "the Supervisor stack pointer is the current one";

    // A change to the current mode's stack pointer reaches the core.
    file.writeRegister(13, 0x2FFC8000);
    file.setRegisterValue(4, 0xCAFE);
    file.setRegisterValue(15, ram + 0x80);
    target.startExecution(false, 0, true);
    EXPECT_EQ(core.registerValue(4), 0xCAFEu);
    EXPECT_EQ(core.registerValue(25), 0x2FFC8000u);
    EXPECT_EQ(core.registerValue(15), ram + 0x80);
    EXPECT_EQ(core.registerValue(0), 0x1000u) << "the scratch registers are put back";
    EXPECT_EQ(core.registerValue(1), 0x1001u);
}

TEST_F(STLinkAProfile, MemoryOfEveryWidthGoesThroughTheCore)
{
    connectTarget();
    // Halted around each access while the core runs; running again afterwards.
    target.go();
    target.writeWord(ram + 0x100, 0x11223344);
    EXPECT_FALSE(board.coreAR().halted());
    EXPECT_EQ(ramWord(ram + 0x100), 0x11223344u);
    EXPECT_EQ(target.readWord(ram + 0x100), 0x11223344u);
    target.stop();

    const unsigned char bytes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    target.writeBytes(uint64_t(ram + 0x201), 9, bytes);
    EXPECT_EQ(ramWord(ram + 0x204), 0x07060504u);
    unsigned char back[9] = {};
    ASSERT_TRUE(target.readBytes(uint64_t(ram + 0x201), 9, back));
    EXPECT_EQ(std::vector<unsigned char>(back, back + 9), std::vector<unsigned char>(bytes, bytes + 9));
    target.writeHalfWord(ram + 0x302, 0xBEEF);
    target.writeByte(ram + 0x300, 0x5A);
    EXPECT_EQ(ramWord(ram + 0x300), 0xBEEF005Au);
    uint16_t halves[2] = {};
    ASSERT_TRUE(target.readHalfWords(ram + 0x300, 2, halves));
    EXPECT_EQ(halves[1], 0xBEEFu);
    uint32_t words[2] = {};
    ASSERT_TRUE(target.readWords(ram + 0x200, 2, words));
    EXPECT_EQ(words[1], 0x07060504u);
}

TEST_F(STLinkAProfile, RunsToAnAddressAndSetsVectorCatchAndReadsCP15)
{
    const std::vector<uint8_t> code = SimulatorTestBench::assemble("mov r0, #0\nloop:\nadd r0, r0, #1\nadd r1, r1, #2\nb loop",
                                                                   "armv7-a", false);
    connectTarget();
    target.stop();
    target.writeBytes(uint64_t(ram), uint32_t(code.size()), code.data());
    target.armRegisters()->setRegisterValue(15, ram);
    ASSERT_TRUE(target.runTo(ram + 8, 5000));
    EXPECT_EQ(target.armRegisters()->registerValue(15), ram + 8);
    EXPECT_EQ(target.armRegisters()->registerValue(0), 1u);
    EXPECT_EQ(target.stopReason(), 0);
    // Steps, also over a breakpoint at the PC, one instruction each.
    const uint32_t r1 = target.armRegisters()->registerValue(1);
    ARMBreakpoint *breakpoint = target.setBreakpoint(ram + 8, 4, 0, 0xFFFFFFFF, 0, 0x24, true);
    for (uint32_t expected : {ram + 12, ram + 4, ram + 8}) {
        ASSERT_TRUE(target.step());
        ASSERT_TRUE(target.isStopped());
        EXPECT_EQ(target.armRegisters()->registerValue(15), expected);
    }
    EXPECT_EQ(target.armRegisters()->registerValue(1), r1 + 2);
    target.go();
    for (int i = 0; i < 20 && !target.isStopped(); ++i)
        board.coreAR().advance(100);
    EXPECT_EQ(target.armRegisters()->registerValue(15), ram + 8) << "the breakpoint is in place again";
    target.deleteBreakpoint(breakpoint);

    target.setVectorCatchMask(0x1A);
    uint32_t vcr = 0;
    board.coreAR().busRead(EmulatedCortexAR::debugBase + 4 * EmulatedCortexAR::DBGVCR, 4, vcr);
    EXPECT_EQ(vcr, 0x1Au) << "the emulated unit keeps the Secure catches";
    uint32_t sctlr = 0;
    ASSERT_TRUE(target.readCoprocessorRegister(15, 0, 0, 1, 0, sctlr));
    EXPECT_EQ(sctlr, engine().sctlr());
}

TEST_F(STLinkAProfile, FloatingPointRegistersAreCoprocessors10And11)
{
    connectTarget();
    target.stop();
    try {
        target.writeCoprocessorRegister64(11, 0, 17, 0x0123456789ABCDEFull);
    } catch (const HException &e) {
        FAIL() << e.message;
    }
    uint64_t d17 = 0;
    ASSERT_TRUE(target.readCoprocessorRegister64(11, 0, 17, d17));
    EXPECT_EQ(d17, 0x0123456789ABCDEFull);
    // S3 is the high half of D1; writing it keeps the low half.
    ASSERT_TRUE(target.writeCoprocessorRegister64(11, 0, 1, 0x1111111122222222ull));
    ASSERT_TRUE(target.writeCoprocessorRegister(10, 0, 4, 1, 0, 0x40490FDB));
    uint64_t d1 = 0;
    ASSERT_TRUE(target.readCoprocessorRegister64(11, 0, 1, d1));
    EXPECT_EQ(d1, 0x40490FDB22222222ull);
    ASSERT_TRUE(target.writeCoprocessorRegister(10, 7, 0, 1, 0, 0x03000000));
    uint32_t fpscr = 0;
    ASSERT_TRUE(target.readCoprocessorRegister(10, 7, 0, 1, 0, fpscr));
    EXPECT_EQ(fpscr, 0x03000000u);
}

TEST_F(STLinkAProfile, SoftwareBreakpointsAndTargetCallsRunOnTheCortexA7)
{
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(
        "mov r0, #0\nloop:\nadd r0, r0, #1\nadd r1, r1, #2\nb loop\n"
        "sum:\nadd r0, r0, r1\nadd r0, r0, r2\nbx lr\nnop\n",
        "armv7-a", false);
    connectTarget();
    target.stop();
    target.writeBytes(uint64_t(ram), uint32_t(code.size()), code.data());
    const uint32_t original = ramWord(ram + 8);
    // An ARM-state software breakpoint replaces the instruction with BKPT while it is in place.
    ARMBreakpoint *breakpoint = target.setBreakpoint(ram + 8, 4, 0, 0xFFFFFFFF, 0, 0x24, false);
    EXPECT_EQ(ramWord(ram + 8), 0xE1200070u);
    target.armRegisters()->setRegisterValue(15, ram);
    target.go();
    for (int i = 0; i < 50 && !target.isStopped(); ++i)
        board.coreAR().advance(100);
    ASSERT_TRUE(target.isStopped());
    EXPECT_EQ(target.armRegisters()->registerValue(15), ram + 8);
    target.deleteBreakpoint(breakpoint);
    EXPECT_EQ(ramWord(ram + 8), original);

    // A call returns to a breakpoint at its return address with the result in r0; it runs on the
    // stack pointer and link register of the mode the core is in, and gives them back.
    const uint32_t sp = target.armRegisters()->readRegister(13);
    uint32_t second = 0;
    EXPECT_EQ(target.executeFunction(ram + 16, 5, 7, 30, 0, ram + 0x1000, ram + 28, 5000, &second, nullptr, "sum"), 42u);
    EXPECT_EQ(second, 7u);
    EXPECT_EQ(target.armRegisters()->readRegister(13), sp);
    EXPECT_EQ(engine().registerFile.readRegister(13), ram + 0x1000) << "the core ran on the call's stack";
}

TEST_F(STLinkAProfile, ABusErrorThroughTheCoreFailsTheAccessAndLeavesTheCoreUsable)
{
    engine().stopOnErrorOptions = 6;  // loads and stores outside memory abort
    connectTarget();
    target.stop();
    target.writeWord(ram + 0x400, 0x600DF00D);
    uint32_t words[2] = {};
    bool ok = true;
    try {
        ok = target.readWords(0x60000000, 2, words);
    } catch (const HException &) {
        ok = false;
    }
    EXPECT_FALSE(ok) << "a read outside memory";
    bool written = true;
    try {
        target.writeWord(0x60000000, 5);
    } catch (const HException &) {
        written = false;
    }
    EXPECT_FALSE(written) << "a write outside memory";
    // The sticky abort is cleared: the next access works.
    EXPECT_EQ(target.readWord(ram + 0x400), 0x600DF00Du);
}

// The device's default external loader runs on the A7 too: here one whose storage is a part of the
// board's RAM, with the loader and its stack below it.
TEST_F(STLinkAProfile, TheFlashLoaderRunsOnTheCortexA7)
{
    constexpr uint32_t storage = 0x2FFE0000;
    FlashAlgorithmFiles files;
    const QString built = files.buildStldr("stm32mp1", "-DFLASH_START=0x2FFE0000u -Wl,--section-start=.text=0x2FFC0004 "
                                                       "-Wl,--section-start=.StorageInfo=0x2FFF0000");
    ASSERT_FALSE(built.isEmpty()) << files.error;
    ASSERT_TRUE(QFile::copy(built, STM32DeviceSupport::defaultLoaderPath(installation, deviceIdentity)));
    QFile base(STM32DeviceSupport::dataBasePath(installation, deviceIdentity));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write(R"(<Root><Device><Name>STM32MP15</Name><Peripherals>
<Peripheral><Name>Embedded SRAM</Name><Configuration><Parameters address="0x2FFC0000" size="0x10000"/></Configuration></Peripheral>
<Peripheral><Name>Embedded Flash</Name><Configuration><Parameters address="0x2FFE0000" size="0x10000"/></Configuration></Peripheral>
</Peripherals></Device></Root>)");
    base.close();
    connectTarget();

    std::vector<uint8_t> image(0x3000);
    uint32_t x = 11;
    for (uint8_t &b : image)
        b = uint8_t((x = x * 1103515245u + 12345u) >> 16);
    try {
        target.stop();
        target.prepareLoader();
        TargetMemoryInterface *memory = target.memoryInterface();
        ASSERT_NE(memory, static_cast<TargetMemoryInterface *>(&target));
        memory->eraseAll();
        memory->writeBytes(storage, uint32_t(image.size()), image.data());
        EXPECT_TRUE(memory->verify(storage, uint32_t(image.size()), image.data()));
        target.finishLoader();
    } catch (const HException &e) {
        FAIL() << e.message << "\n" << logged().toStdString();
    }
    for (uint32_t i = 0; i < image.size(); i += 0x3FC) {
        const uint32_t word = ramWord(storage + i);
        EXPECT_EQ(uint8_t(word), image[i]) << i;
    }
}

// The Cortex-A7 has no ITM, DWT or TPIU, and their M-profile addresses lie outside its debug bus:
// a project set for SWO trace, or for the library's SWO output, still attaches and runs (stores
// outside its memory abort here), nothing is written for SWO, and the log says why, once a
// connection.
TEST_F(STLinkAProfile, SWOTraceSettingsAreRefusedOnTheCortexA7WithOneLogLine)
{
    TracePropertyClasses::registerProjectProperties(system.get());
    PropertyClass libraryIO{"LIBRARY_IO_TYPE", PropertyType::String, "General", "Library", "Library I/O",
                            "The library's input and output", "None", 0};
    system->registerPropertyClass(&libraryIO);
    engine().stopOnErrorOptions = 6;
    const std::pair<const char *, const char *> cases[] = {{"SWO", ""}, {"None", "SWO"}};
    for (const auto &[interface, library] : cases) {
        SCOPED_TRACE(std::string(interface) + " / " + library);
        set("arm_target_trace_interface_type", interface);
        set("LIBRARY_IO_TYPE", library);
        host.log.clear();
        connectTarget();
        try {
            target.stop();
            target.attach();
            target.go();
            target.stop();
            target.go();
            target.stop();
            bool stopped = false;
            target.poll(stopped);
            EXPECT_TRUE(stopped);
        } catch (const HException &e) {
            FAIL() << e.message << "\n" << logged().toStdString();
        }
        EXPECT_FALSE(target.swoCaptureActive());
        EXPECT_EQ(board.stm32mp1DebugBus().dbgmcuRegister(4) & 0x20, 0u) << "no trace pins for SWO";
        EXPECT_EQ(logged().count("SWO trace is not available on the Cortex-A7"), 1) << logged().toStdString();
        target.disconnect();
    }
}

} // namespace

