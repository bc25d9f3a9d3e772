/*
 * Drives the ARM debugger's start-up paths and checks what they leave in the registers, in target
 * memory and in the fake target's call log. One test compiles small programs whose symbols decide
 * the debug I/O mechanism, while the others set the debugger's fields and the target's words by
 * hand. Start-up completion is the turning point in two of them: it sets the program's enabling
 * flag and lets the polling of RTT and of the debug I/O control word begin.
 */
#include "debugger/arm/core/tests/ARMDebuggerSession.h"
#include "debugger/elfdwarf/tests/DebuggerFakes.h"

#include "elf/ElfDwarfFile.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"
#include "elf/ElfFile.h"

#include <gtest/gtest.h>

namespace {

// A program with the debug I/O symbols of one library variant.
QString debugIOProgram(const QString &name, const QByteArray &symbols)
{
    // An alias must name a function defined in the same translation unit, so the routine's
    // definition is part of each source and the caller's symbols are added to it.
    return buildArmProgram(name,
                           "void __dbgio_operation(void) {}\n" + symbols +
                               "int main(void) { __dbgio_operation(); return 0; }\n",
                           {"-O0"});
}

} // namespace

TEST(ARMDebuggerStartupTest, TheLoadedProgramChoosesItsDebugIOMechanism)
{
    struct Case
    {
        const char *name;
        QByteArray symbols;
        // The expected debugIOKind: 1 is the breakpoint mechanism, 2 the memory poll and 3 DCC; 0
        // stands for none.
        int kind;
    };
    // The alias gives the one routine a second name, and the suffix of that name tells the
    // mechanism. A program with no alias is judged by its variables: a control word without
    // dbgioCommWord gives 1.
    const QByteArray alias = "void %1(void) __attribute__((alias(\"__dbgio_operation\")));\n";
    const Case cases[] = {
        {"armdbg-bkpt",
         QString::fromLatin1(alias).arg("__dbgio_operation_bkpt").toLatin1() +
             "int dbgioControlWord_mempoll;\n",
         1},
        {"armdbg-mempoll",
         QString::fromLatin1(alias).arg("__dbgio_operation_mempoll").toLatin1() +
             "int dbgioControlWord_mempoll; int dbgioCommWord;\n",
         2},
        {"armdbg-nocomm", "int dbgioControlWord_mempoll;\n", 1},
        {"armdbg-dcc", QString::fromLatin1(alias).arg("__dbgio_operation_dcc").toLatin1(), 3},
    };
    for (const Case &c : cases) {
        const QString path = debugIOProgram(c.name, c.symbols + "int __dbgEnabled;\nint ITM_RxBuffer;\n");
        ASSERT_FALSE(path.isEmpty());
        // The project asks for DCC, so the cases that expect 1 or 2 show that the program's
        // symbols override the project's choice.
        ARMDebuggerSession s(v7M, "DCC");
        s.debugger.loadProgramFile(Path(path), 0);
        s.debugger.setUpDebugIO(s.debugger.firstProgramFile()->elf.get());
        EXPECT_EQ(s.debugger.debugIOKind, c.kind) << c.name;
        EXPECT_NE(s.debugger.debugIOEnabledAddress, 0u) << c.name;
        // An ITM buffer that was not found is -1, while the enabling flag's address uses 0 for the
        // same purpose.
        EXPECT_NE(s.debugger.itmReceiveBufferAddress, -1) << c.name;
        if (c.kind == 2) {
            EXPECT_NE(s.debugger.debugIOCommWord, 0u);
        }
    }
    const QString plain = buildArmProgram("armdbg-plain", "int main(void) { return 0; }\n", {"-O0"});
    ARMDebuggerSession s(v7M, "None");
    s.debugger.loadProgramFile(Path(plain), 0);
    s.debugger.setUpDebugIO(s.debugger.firstProgramFile()->elf.get());
    EXPECT_EQ(s.debugger.debugIOKind, 0) << "the project's type stands";
}

TEST(ARMDebuggerStartupTest, StartRegistersComeFromTheEntryOrTheVectorTable)
{
    ARMDebuggerSession s;
    // This is the vector table offset register, so the table lies at address 0: its first word is
    // the initial stack pointer and its second the reset vector.
    s.word(0xE000ED08, 0x0);
    s.word(0x0, 0x20008000);
    s.word(0x4, 0x101);
    // The entry text wins over the reset vector 0x101. Bit 0 of 0x201 selects Thumb state and is
    // dropped from the program counter, which becomes 0x200.
    s.debugger.startDebugging("0x201", false);
    EXPECT_EQ(s.registers().programCounter(), 0x200u);
    EXPECT_TRUE(s.registers().isThumbState());
    EXPECT_EQ(s.registers().stackPointer(), 0x20008000u) << "the first vector word";
    EXPECT_EQ(s.target.calls.back(), "runFrom run");

    ARMDebuggerSession v;
    v.word(0x0, 0x20004000);
    v.word(0x4, 0x181);
    // The text is neither a number nor a known symbol, so the start falls back to the reset
    // vector: 0x181 gives 0x180.
    v.debugger.startDebugging("missing", false);
    EXPECT_EQ(v.registers().programCounter(), 0x180u) << "no program: from the reset vector";
    EXPECT_EQ(v.registers().stackPointer(), 0x20004000u);

    ARMDebuggerSession n;
    n.registers().setProgramCounter(0x300);
    n.debugger.setTargetBreakpoint(false, 0, 0x300, 1, 0, 0xFFFFFFFF, false, 0, false, "Stop");
    n.debugger.startDebugging(QString(), false);
    EXPECT_EQ(n.registers().programCounter(), 0x300u) << "no entry text leaves the registers";
    EXPECT_EQ(n.target.calls.back(), "runFrom stay") << "a breakpoint at the start keeps it stopped";

    ARMDebuggerSession a(v7A);
    a.registers().writeRegister(13, 0x1234);
    // Bit 0 is clear, so the core starts in ARM state. The first word of an A/R vector table is an
    // instruction, not a stack pointer, so register 13 must survive the start.
    a.debugger.startDebugging("0x8000", true);
    EXPECT_EQ(a.registers().programCounter(), 0x8000u);
    EXPECT_FALSE(a.registers().isThumbState());
    EXPECT_EQ(a.registers().stackPointer(), 0x1234u) << "an A/R core keeps its stack pointer";
}

TEST(ARMDebuggerStartupTest, StartupCompletionSwitchesTheHookUpOn)
{
    ARMDebuggerSession s;
    // No program is loaded here, so the flag's address is set by hand.
    s.debugger.debugIOEnabledAddress = 0x2000;
    s.debugger.attach();
    EXPECT_EQ(s.target.peekUint32(0x2000), 1u);
    const std::vector<std::string> expected{"restoreSoftwareBreakpoints", "debugIO on"};
    // The order matters as well as the calls: software breakpoints are back in place before the
    // hook-up is switched on.
    EXPECT_EQ(std::vector<std::string>(s.target.calls.end() - 2, s.target.calls.end()), expected);
    s.debugger.resetState(true);
    EXPECT_EQ(s.target.calls.back(), "debugIO off");
    EXPECT_EQ(s.target.peekUint32(0x2000), 0u);
    // The restarted program's start-up completion switches it on again; the session's end forgets it.
    s.debugger.startupCompleted();
    EXPECT_EQ(s.target.peekUint32(0x2000), 1u);
    s.debugger.resetState(false);
    EXPECT_EQ(s.debugger.debugIOEnabledAddress, 0u);
}

TEST(ARMDebuggerStartupTest, RTTRunsFromStartupCompletionAndCopiesTheProgramsOutput)
{
    ARMDebuggerSession s;
    constexpr uint32_t block = 0x20000000, buffer = 0x20000100;
    // The block begins with a 16-byte identifier and two counts, so the first up-buffer's
    // descriptor starts at offset 24. Its read offset, at 24 + 16, must move from 0 to 2 once both
    // characters are taken.
    s.word(block + 16, 1);                // one up-buffer
    s.word(block + 24 + 4, buffer);       // its data
    s.word(block + 24 + 8, 64);           // size
    s.word(block + 24 + 12, 2);           // write offset
    s.target.pokeBytes(buffer, 2, reinterpret_cast<const unsigned char *>("hi"));
    s.debugger.rttControlBlock = block;
    s.debugger.rttPollArgument = 0;
    s.target.halted = false;

    // A start switches RTT off until start-up completes, and nothing is polled while it is pending.
    s.debugger.debugIOKind = 2;
    s.debugger.debugIOControlWord = 0x3000;
    // A request already waits in the control word, so the empty request list further down shows
    // that polling was held back, not that there was nothing to fetch.
    s.word(0x3000, 0x82);
    ScriptedTargetBreakpoint startup(0x100, 2, 0, false);
    s.debugger.setStartupCompletionBreakpoint(&startup);
    s.debugger.startDebugging(QString(), true);
    // Both settings are put back by hand after the start, which leaves the pending start-up
    // breakpoint as the one thing that holds polling back.
    s.debugger.rttPollArgument = 0;
    s.debugger.enableDebugIO(true);
    s.debugger.updateAfterStop();
    EXPECT_TRUE(s.helper.terminal.isEmpty());
    EXPECT_TRUE(s.debugIO_.requests.empty());
    s.debugger.startupCompleted();
    s.debugger.updateAfterStop();
    EXPECT_EQ(s.helper.terminal, "hi");
    EXPECT_EQ(s.debugIO_.requests.size(), 1u);
    EXPECT_EQ(s.target.peekUint32(block + 24 + 16), 2u) << "the read offset follows what was taken";
}

TEST(ARMDebuggerStartupTest, AnRTTBlockNamedBySymbolWaitsForAProgram)
{
    // The project names the control block by a symbol instead of an address, so placing it depends
    // on a program's symbol table.
    struct RTTBySymbol : FixedProjectHelpers
    {
        QString rttSettings(int32_t &channel) override
        {
            channel = 0;
            return QStringLiteral("_BRANNOC_RTT");
        }
    } project;
    RecordingHelper helper;
    DisassemblySettings settings;
    ScriptedARMTarget target(&helper);
    ElfDwarfFiles files;
    ARMDebugger debugger(&settings, &project, &files, nullptr, v7M, Endian::LittleEndian, false, 0, false,
                         QStringLiteral("None"));
    debugger.bindTarget(&target);
    // A null program must be accepted here and must leave the block unplaced.
    debugger.setUpDebugIO(nullptr);
    EXPECT_EQ(debugger.rttControlBlock, -1) << "no program, no symbol to place the block";
}
