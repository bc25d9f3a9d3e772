#include "ARMStackComputer.h"
#include "ARMStackUnwinder.h"
#include "ARMUnwindEnvironment.h"
#include "ARMArchitecture.h"
#include "ARMStackComputer3.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace {

// Memory as a map of words; code below 0x10000 belongs to one (unopened) program.
class MapUnwindEnvironment : public ARMUnwindEnvironment
{
public:
    ElfDwarfFile *programAt(uint32_t address) override { return address < 0x10000 ? &program : nullptr; }
    bool lineRangeAt(uint32_t, ElfDwarfFile *&found, QString &, QString &, Path &, int &) override
    {
        found = nullptr;
        return false;
    }
    bool isInaccessible(uint32_t address, uint32_t length) override
    {
        for (uint32_t a = address & ~3u; a < address + length; a += 4)
            if (!words.count(a))
                return true;
        return false;
    }
    uint32_t peekWord(uint32_t address) override { return words.count(address) ? words[address] : 0; }
    bool peekWords(uint32_t address, uint32_t count, uint32_t *values) override
    {
        for (uint32_t i = 0; i < count; ++i)
            values[i] = peekWord(address + 4 * i);
        return true;
    }
    bool readProgramCode(uint32_t address, uint32_t size, uint32_t &value) override
    {
        if (!words.count(address & ~3u))
            return false;
        const uint32_t word = words[address & ~3u];
        value = size == 4 ? word : (word >> (8 * (address & 2))) & 0xFFFF;
        return true;
    }
    int maxBacktraceCalls() override { return limit; }
    std::unique_ptr<ARMStackComputer> stackComputer() override { return nullptr; }
    bool hasCMSE() override { return cmse; }

    void stack(uint32_t address, std::initializer_list<uint32_t> values)
    {
        for (uint32_t v : values) {
            words[address] = v;
            address += 4;
        }
    }

    ElfDwarfFile program{Path("none.elf")};
    std::map<uint32_t, uint32_t> words;
    int limit = 64;
    bool cmse = false;
};

ARMRegisters mRegisters(uint32_t pc, uint32_t lr, uint32_t msp, uint32_t psp = 0)
{
    ARMRegisters r(false);
    r.setRegisterValue(16, 0x01000000 | 0x0F);  // handler mode, Thumb
    r.setRegisterValue(15, pc);
    r.setRegisterValue(14, lr);
    r.setRegisterValue(13, msp);
    r.setRegisterValue(17, msp);
    r.setRegisterValue(18, psp);
    return r;
}

struct ExceptionFrameCase {
    const char *name;
    uint32_t lr;
    uint32_t stackedStatus;
    bool cmse;
    uint32_t expectedSP;
};

class ARMStackUnwinderExceptionFrames : public ::testing::TestWithParam<ExceptionFrameCase>
{
};

// MSP is 0x2000, PSP 0x3000, MSP_S 0x4000, PSP_NS 0x5000; each holds a stacked frame.
TEST_P(ARMStackUnwinderExceptionFrames, ReadsTheStackTheReturnValueNames)
{
    const ExceptionFrameCase &c = GetParam();
    MapUnwindEnvironment env;
    env.cmse = c.cmse;
    for (uint32_t base : {0x2000u, 0x3000u, 0x4000u, 0x5000u})
        env.stack(base, {1, 2, 3, 4, 12, 0x801, base + 0x101, c.stackedStatus});
    ARMRegisters r = mRegisters(0x400, c.lr, 0x2000, 0x3000);
    r.setRegisterValue(22, 0x4000);
    r.setRegisterValue(21, 0x5000);
    ARMFrame frame(r);
    ARMStackUnwinder unwinder(&env, true, 0);
    auto caller = unwinder.unwindExceptionFrame(frame);
    ASSERT_TRUE(caller);
    const uint32_t base = c.expectedSP & ~0xFFFu;
    EXPECT_EQ(caller->readRegister(15), base + 0x100);
    EXPECT_EQ(caller->readRegister(14), 0x801u);
    EXPECT_EQ(caller->readRegister(3), 4u);
    EXPECT_EQ(caller->readRegister(13), c.expectedSP);
    EXPECT_TRUE(caller->linkRegisterUsable);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ARMStackUnwinderExceptionFrames,
    ::testing::Values(ExceptionFrameCase{"MainBasic", 0xFFFFFFF9, 0x01000000, false, 0x2020},
                      ExceptionFrameCase{"MainBasicRealigned", 0xFFFFFFF9, 0x01000200, false, 0x2024},
                      ExceptionFrameCase{"MainExtended", 0xFFFFFFE9, 0x01000000, false, 0x2068},
                      ExceptionFrameCase{"MainExtendedRealigned", 0xFFFFFFE9, 0x01000200, false, 0x206C},
                      ExceptionFrameCase{"Process", 0xFFFFFFFD, 0x01000000, false, 0x3020},
                      ExceptionFrameCase{"SecureMain", 0xFFFFFFF9 | 0x40, 0x01000000, true, 0x4020},
                      ExceptionFrameCase{"NonSecureProcess", 0xFFFFFFBD, 0x01000000, true, 0x5020}),
    [](const ::testing::TestParamInfo<ExceptionFrameCase> &info) { return std::string(info.param.name); });

TEST(ARMStackUnwinder, CallSitesSitBeforeTheReturnAddress)
{
    MapUnwindEnvironment env;
    env.words[0x100] = 0xF804F000;  // Thumb BL at 0x100
    env.words[0x104] = 0x47982000;  // MOVS r0, #0 at 0x104; BLX r3 at 0x106
    env.words[0x200] = 0xEB000010;  // ARM BL at 0x200
    env.words[0x204] = 0xE1A00000;  // ARM MOV at 0x204
    ARMStackUnwinder unwinder(&env, true, 0);
    EXPECT_EQ(unwinder.callSiteOf(0x105), 0x100u);
    EXPECT_EQ(unwinder.callSiteOf(0x109), 0x106u);
    EXPECT_EQ(unwinder.callSiteOf(0x107), 0u);
    EXPECT_EQ(unwinder.callSiteOf(0x204), 0x200u);
    EXPECT_EQ(unwinder.callSiteOf(0x208), 0u);
    EXPECT_EQ(unwinder.callSiteOf(0x8001), 0u);

    ARMFrame afterBL(mRegisters(0, 0x105, 0x2000));
    unwinder.unwindByLinkRegister(afterBL);
    EXPECT_EQ(afterBL.readRegister(15), 0x100u);
    ARMFrame afterBLX(mRegisters(0, 0x109, 0x2000));
    unwinder.unwindByLinkRegister(afterBLX);
    EXPECT_EQ(afterBLX.readRegister(15), 0x106u);
    ARMRegisters arm(true);
    arm.setRegisterValue(16, 0x20 | ARMRegisters::SVC);
    arm.writeRegister(14, 0x204);
    ARMFrame afterARMCall(arm);
    unwinder.unwindByLinkRegister(afterARMCall);
    EXPECT_EQ(afterARMCall.readRegister(15), 0x200u);
    EXPECT_FALSE(afterARMCall.registers->isThumbState());
}

// Code interrupted where nothing describes its frame goes on to its caller through the link
// register the hardware stacked; a stacked pc of 0 ends the walk.
TEST(ARMStackUnwinder, AnInterruptedFrameWithoutUnwindDataFallsBackToItsStackedLinkRegister)
{
    MapUnwindEnvironment env;
    env.words[0x100] = 0xF804F000;  // Thumb BL at 0x100, returning to 0x104
    env.words[0x300] = 0xBF00BF00;
    env.words[0x400] = 0xBF00BF00;
    env.stack(0x2000, {0, 0, 0, 0, 0, 0x105, 0x301, 0x01000000});
    ARMStackUnwinder unwinder(&env, true, 0);
    ARMStackUnwinder::FrameList frames;
    unwinder.buildCallStack(mRegisters(0x400, 0xFFFFFFF9, 0x2000), frames);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1]->programCounter(), 0x300u);
    EXPECT_EQ(frames[2]->programCounter(), 0x100u);
    EXPECT_FALSE(frames[2]->linkRegisterUsable);

    env.stack(0x2000, {0, 0, 0, 0, 0, 0x105, 0x1, 0x01000000});
    frames.clear();
    unwinder.buildCallStack(mRegisters(0x400, 0xFFFFFFF9, 0x2000), frames);
    EXPECT_EQ(frames.size(), 1u);
}

TEST(ARMStackUnwinder, SecureFunctionReturnReadsTheSecureMainStack)
{
    MapUnwindEnvironment env;
    env.stack(0x4000, {0x105, 0x01000000});
    env.words[0x100] = 0xF804F000;
    ARMRegisters r = mRegisters(0x300, 0xFEFFFFFF, 0x2000);
    r.setRegisterValue(22, 0x4000);
    ARMFrame frame(r);
    ARMStackUnwinder(&env, true, 0).unwindByLinkRegister(frame);
    EXPECT_EQ(frame.readRegister(15), 0x100u);
    EXPECT_EQ(frame.readRegister(13), 0x4008u);
}

TEST(ARMStackUnwinder, RecognisesARVectorHandlers)
{
    MapUnwindEnvironment env;
    env.words[0x18] = 0xE59FF010;  // LDR pc, [pc, #16] -> literal at 0x30
    env.words[0x30] = 0x1001;
    // Vectors at 0x10000: the FIQ vector branches back to a handler at 0x8000.
    env.words[0x1001C] = 0xEAFFDFF7;
    env.words[0x8000] = 0xE1A00000;
    ARMStackUnwinder unwinder(&env, false, 0);
    EXPECT_TRUE(unwinder.isVectorHandler(0x18, 0x1000));
    EXPECT_FALSE(unwinder.isVectorHandler(0x18, 0x1004));
    ARMStackUnwinder highVectors(&env, false, 0x10000);
    EXPECT_TRUE(highVectors.isVectorHandler(0x1C, 0x8000));
    EXPECT_FALSE(highVectors.isVectorHandler(0x1C, 0x8004));
    EXPECT_TRUE(unwinder.isVectorHandler(0x08, 0x08));

    ARMRegisters r(true);
    r.setRegisterValue(16, ARMRegisters::IRQ);
    r.setRegisterValue(15, 0x1000);
    r.setRegisterValue(32, 0x2344);        // r14_irq
    r.setRegisterValue(33, 0x60000010);    // SPSR_irq: User mode
    r.setRegisterValue(13, 0x7000);        // User r13
    r.setRegisterValue(31, 0x8000);        // r13_irq
    ARMFrame frame(r);
    auto caller = unwinder.unwindExceptionVector(frame);
    ASSERT_TRUE(caller);
    EXPECT_EQ(caller->readRegister(15), 0x2340u);
    EXPECT_EQ(caller->readRegister(13), 0x7000u);
    r.setRegisterValue(15, 0x1004);
    ARMFrame elsewhere(r);
    EXPECT_FALSE(unwinder.unwindExceptionVector(elsewhere));
}

// Stacked exception frames whose saved values lead back into frames already walked: the walk
// ends at the first repeat instead of running to the backtrace limit.
TEST(ARMStackUnwinder, CorruptFramesEndTheStack)
{
    MapUnwindEnvironment env;
    // The handler's frame on MSP returns to the process stack at 0x1000, whose frame returns
    // to the main stack at 0x1020, whose frame returns to the process stack at 0x1000 again.
    env.stack(0x2000, {0, 0, 0, 0, 0, 0xFFFFFFFD, 0x401, 0x01000000});
    env.stack(0x1000, {0, 0, 0, 0, 0, 0xFFFFFFF9, 0x411, 0x01000000});
    env.stack(0x1020, {0, 0, 0, 0, 0, 0xFFFFFFFD, 0x421, 0x01000000});
    for (uint32_t code : {0x400u, 0x410u, 0x420u})
        env.words[code] = 0xBF00BF00;
    ARMStackUnwinder unwinder(&env, true, 0);
    ARMStackUnwinder::FrameList frames;
    unwinder.buildCallStack(mRegisters(0x400, 0xFFFFFFF9, 0x2000, 0x1000), frames);
    ASSERT_EQ(frames.size(), 4u);
    const uint32_t pcs[] = {0x400, 0x400, 0x410, 0x420};
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i]->programCounter(), pcs[i]) << i;

    frames.clear();
    // No program at the pc, or a limit of 0: the innermost frame alone.
    frames.clear();
    unwinder.buildCallStack(mRegisters(0x20000, 0xFFFFFFF9, 0x2000), frames);
    EXPECT_EQ(frames.size(), 1u);
    frames.clear();
    env.limit = 0;
    unwinder.buildCallStack(mRegisters(0x400, 0xFFFFFFF9, 0x2000), frames);
    EXPECT_EQ(frames.size(), 1u);
}

// LR's reset value in Reset_Handler's saved slot ends the walk, even where the process stack and
// the top of memory read back (a simulator's unsimulated memory reads as a fill pattern).
TEST(ARMStackUnwinder, TheResetLinkRegisterEndsTheStack)
{
    MapUnwindEnvironment env;
    env.stack(0x3000, {0, 0, 0, 0, 0, 0, 0x411, 0x01000000});
    env.stack(0xFFFFFFF8, {0xCDCDCDCD, 0xCDCDCDCD});
    env.words[0x400] = 0xBF00BF00;
    env.words[0x410] = 0xBF00BF00;
    ARMRegisters threadMode = mRegisters(0x400, 0xFFFFFFFF, 0x2000, 0x3000);
    threadMode.setRegisterValue(16, 0x01000000);
    ARMStackUnwinder unwinder(&env, true, 0);
    ARMStackUnwinder::FrameList frames;
    unwinder.buildCallStack(threadMode, frames);
    EXPECT_EQ(frames.size(), 1u);
}

// A nested-interrupt handler pushes onto the IRQ stack, then changes to SVC mode; the work
// loop it interrupted was about to call leaf.
const QByteArray nestedIrqProgram = R"(
__asm__(
"  .arm\n"
"  .section .vectors,\"ax\"\n"
"  .global main\n"
"main: b work\n"
"  b .\n  b .\n  b .\n  b .\n  b .\n"
"  ldr pc, irq_vector\n"
"  b .\n"
"irq_vector: .word irq_handler\n"
"  .text\n"
"  .type irq_handler, %function\n"
"irq_handler:\n"
"  push {r0-r3, r12, lr}\n"
"  cps #0x13\n"
"  push {r4, lr}\n"
"  nop\n"
"  pop {r4, lr}\n"
"  cps #0x12\n"
"  pop {r0-r3, r12, lr}\n"
"  subs pc, lr, #4\n"
"  .size irq_handler, .-irq_handler\n"
"  .type work, %function\n"
"work: nop\n  bl leaf\n  b work\n"
"  .size work, .-work\n"
"  .type leaf, %function\n"
"leaf: bx lr\n"
"  .size leaf, .-leaf\n");
)";

// The map environment over a built program, whose code it holds as words.
class ProgramUnwindEnvironment : public MapUnwindEnvironment
{
public:
    explicit ProgramUnwindEnvironment(const QString &elf) : file(Path(elf))
    {
        file.open(true, 0, false, false, false, 0);
        for (uint32_t a = 0; a < 0x200; a += 4)
            if (file.readWord(a) != 0xFFFFFFFF)
                words[a] = file.readWord(a);
    }
    ElfDwarfFile *programAt(uint32_t address) override { return address < 0x200 ? &file : nullptr; }
    std::unique_ptr<ARMStackComputer> stackComputer() override
    {
        return analysesCode ? std::make_unique<ARMStackComputer3>(&file, v7A) : nullptr;
    }
    uint32_t symbol(const char *name) { return uint32_t(file.elf->findSymbol(name)->address()); }

    ElfDwarfFile file;
    bool analysesCode = true;
};

// Stopped in SVC mode after the handler left IRQ mode: the scan up to the mode change measures
// the IRQ stack, so the caller reads the banked IRQ registers the target holds.
TEST(ARMStackUnwinder, CodeAnalysisOfANestedIRQHandlerReadsTheIRQStack)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is not installed";
    const QString elf = buildArmProgram("nestedirq", nestedIrqProgram,
                                        {"-marm", "-mcpu=cortex-a9", "-Wl,--section-start=.vectors=0",
                                         "-Wl,-Ttext=0x100"});
    ASSERT_FALSE(elf.isEmpty());
    ProgramUnwindEnvironment env(elf);
    const uint32_t handler = env.symbol("irq_handler"), work = env.symbol("work");
    ASSERT_EQ(env.words[0x18], 0xE59FF000u) << "LDR pc, [pc] at the IRQ vector";

    ARMRegisters live(true);
    live.setRegisterValue(16, ARMRegisters::SVC);
    live.setRegisterValue(15, handler + 12);
    live.setRegisterValue(25, 0x7FF8);           // r13_svc, below the SVC push
    live.setRegisterValue(31, 0x9000 - 24);      // r13_irq, below the IRQ push
    live.setRegisterValue(32, work + 8);         // r14_irq
    live.setRegisterValue(33, ARMRegisters::System);
    env.stack(0x7FF8, {0x44, work + 8});
    env.stack(0x9000 - 24, {1, 2, 3, 4, 12, work + 8});
    ARMStackUnwinder unwinder(&env, false, 0);
    ARMStackUnwinder::FrameList frames;
    unwinder.buildCallStack(live, frames);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0]->frameAddress, 0x9000u);
    const ARMFrame &caller = *frames[1];
    EXPECT_EQ(caller.registers->processorMode(), ARMRegisters::IRQ);
    EXPECT_EQ(caller.readRegister(13), 0x9000u);
    EXPECT_EQ(caller.readRegister(0), 1u);
    EXPECT_EQ(caller.readRegister(12), 12u);
    EXPECT_EQ(caller.readRegister(15), work + 4) << "the call the interrupt came before";
    EXPECT_EQ(caller.registers->registerValue(33), uint32_t(ARMRegisters::System));
}

// Hand-written code with call-frame information and no compilation units: nothing says which
// code the units cover, so each frame entry stands for its function.
const QByteArray framesWithoutUnits = R"(
__asm__(".syntax unified\n.thumb\n.cfi_sections .debug_frame\n.text\n"
"  .global main\n  .type main, %function\n  .thumb_func\n"
"main: bl work\n  b main\n  .size main, .-main\n"
"  .type work, %function\n  .thumb_func\n"
"work:\n  .cfi_startproc\n"
"  push {r4, lr}\n  .cfi_def_cfa_offset 8\n  .cfi_offset 4, -8\n  .cfi_offset 14, -4\n"
"  sub sp, #8\n  .cfi_def_cfa_offset 16\n"
"  nop\n"
"  add sp, #8\n  pop {r4, pc}\n"
"  .cfi_endproc\n  .size work, .-work\n");
)";

TEST(ARMStackUnwinder, CallFrameInformationServesAProgramWithoutUnitRanges)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is not installed";
    const QString elf = buildArmProgram("unitless", framesWithoutUnits, {"-Wl,-Ttext=0x100"});
    ASSERT_FALSE(elf.isEmpty());
    ProgramUnwindEnvironment env(elf);
    env.analysesCode = false;
    ASSERT_TRUE(env.file.dwarf->frameTable.hasSection());
    ASSERT_FALSE(env.file.dwarf->hasUnitRanges());
    const uint32_t work = env.symbol("work") & ~1u, main = env.symbol("main") & ~1u;
    // Stopped at the nop: the link register lies 12 bytes above the stack pointer.
    env.stack(0x2000, {0, 0, 0x44, main + 5});
    ARMRegisters live = mRegisters(work + 4, 0xFFFFFFFE, 0x2000);
    live.setRegisterValue(16, 0x01000000);
    ARMStackUnwinder unwinder(&env, true, 0);
    ARMStackUnwinder::FrameList frames;
    unwinder.buildCallStack(live, frames);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0]->frameAddress, 0x2010u);
    EXPECT_EQ(frames[1]->programCounter(), main) << "the call in main";
    EXPECT_EQ(frames[1]->readRegister(13), 0x2010u);
    EXPECT_EQ(frames[1]->readRegister(4), 0x44u);
    EXPECT_TRUE(frames[0]->restoredRegisters) << "the caller came from the rules";

    // Where the rules' save slots cannot be read, no caller comes from them, and the frame keeps
    // no restored registers for its entry values.
    for (uint32_t a = 0x2000; a < 0x2010; a += 4)
        env.words.erase(a);
    frames.clear();
    unwinder.buildCallStack(live, frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0]->restoredRegisters);
}

} // namespace
