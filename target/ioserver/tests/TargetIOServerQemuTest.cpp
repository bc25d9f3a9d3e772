// Programs built with the suite's debug-I/O library run on qemu's GDB stub with the target I/O
// server answering their requests, and print, read and write what the same program built with
// newlib's semihosting does under qemu's own semihosting.
#include "GdbServerQemuFixture.h"
#include "HException.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "target/arm/ARMRegisters.h"
#include "TargetIOServer.h"
#include "target/terminal/tests/RecordingTerminal.h"
#include "DebugIORequests.h"
#include "TargetIOServerTestSupport.h"
#include "ToolRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The shared requests need a, b and word declared before them and leave f open on "out.txt", which
// the next fputs continues. Each early return has its own status, so a failing step can be told
// from the final 7. With the input below the console shows "sum 7 word abc", "size 17" and "from
// 2: p". The time is printed only as a word, because the clock differs between the two runs.
const QByteArray kProgram = QByteArray(R"src(
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
int main(void)
{
    int a, b;
    char word[32], line[64];
)src") + debugIOConsoleAndFileRequests + R"src(    fputs("second line\n", f);
    fclose(f);
    f = fopen("in.txt", "r");
    if (!f)
        return 4;
    fgets(line, sizeof line, f);
    fseek(f, 0, SEEK_END);
    printf("first %s", line);
    printf("size %ld\n", ftell(f));
    fseek(f, 2, SEEK_SET);
    printf("from 2: %c\n", fgetc(f));
    fclose(f);
    printf("remove %d\n", remove("gone.txt"));
    printf("missing %d\n", fopen("nothing.txt", "r") == NULL);
    printf("time %s\n", time(NULL) > 1600000000 ? "now" : "wrong");
    return 7;
}
)src";

// The peer's board: newlib's semihosting start-up at the reset vector, everything where qemu loads it.
const char kPeerVectors[] = R"src(
extern char __stack[];
void _start(void);
__attribute__((section(".vectors"), used)) void *const vectors[] = {__stack, (void *)_start};
)src";
// The vectors come first so that the table lies at address 0, where the core fetches its initial
// stack pointer and entry point. KEEP holds sections that no code refers to by name. The end
// symbols mark where newlib's heap starts, right behind .bss, while the stack begins at the top of
// RAM, 0x20000000 + 4M = 0x20400000.
const char kPeerScript[] = R"src(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 4M  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M }
ENTRY(_start)
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) KEEP(*(.init)) KEEP(*(.fini)) *(.rodata*) } > FLASH
  .ARM.exidx : { *(.ARM.exidx*) } > FLASH
  .preinit_array : { PROVIDE(__preinit_array_start = .); KEEP(*(.preinit_array)) PROVIDE(__preinit_array_end = .); } > FLASH
  .init_array : { PROVIDE(__init_array_start = .); KEEP(*(SORT(.init_array.*))) KEEP(*(.init_array)) PROVIDE(__init_array_end = .); } > FLASH
  .fini_array : { PROVIDE(__fini_array_start = .); KEEP(*(.fini_array)) PROVIDE(__fini_array_end = .); } > FLASH
  .data : { *(.data*) } > RAM
  .bss : { __bss_start__ = .; *(.bss*) *(COMMON) __bss_end__ = .; } > RAM
  end = .;
  __end__ = .;
  __stack = ORIGIN(RAM) + LENGTH(RAM);
}
)src";

// Gives a = 3, b = 4 and word = "abc", hence the sum 7 and the product 12.
const char kInput[] = "3 4 abc\n";
const char kInFile[] = "alpha beta\ngamma\n";

// The outcome of one run. A status of -1 stands for a program that never reported its exit, which
// the test tells apart from the expected 7.
struct ProgramRun
{
    QByteArray output;
    int status = -1;
};

// Builds one source twice and runs each result in its own folder, "ours" or "peer". Both folders
// start with the same files, so the two runs cannot overwrite each other's "out.txt" and their
// results can be compared afterwards.
class TargetIOServerQemuTest : public GdbServerQemuFixture
{
protected:
    void SetUp() override
    {
        GdbServerQemuFixture::SetUp();
        // A skip in the base class only returns from its own SetUp, so it has to be checked again
        // here.
        if (IsSkipped())
            return;
        ASSERT_TRUE(work.isValid());
        writeWholeFile(work.filePath("main.c"), kProgram);
        for (const char *folder : {"ours", "peer"}) {
            QDir(work.path()).mkdir(folder);
            writeWholeFile(work.filePath(folder + QStringLiteral("/in.txt")), kInFile);
            writeWholeFile(work.filePath(folder + QStringLiteral("/gone.txt")), "x");
        }
    }

    // Built as the example solution builds its programs: the installation's libraries, breakpoint debug I/O.
    QString buildOurs()
    {
        const QString board = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/board/");
        const ToolResult built = runTool(
            "ccfront", {"-mcpu=cortex-m3", "-mthumb", "-debugio=bkpt", "-memorymap", board + "MPS2_AN385_MemoryMap.xml",
                        "-placement", board + "flash_placement.xml", "-Wl,--defsym=__HEAPSIZE__=16384",
                        "-Wl,--defsym=__STACKSIZE__=4096", "main.c", "-o", "ours.elf"},
            work.path());
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a QString.
        EXPECT_EQ(built.status, 0) << built.err.constData() << built.out.constData();
        return work.filePath("ours.elf");
    }

    // Links the same main.c with newlib's semihosting library, chosen by rdimon.specs, and with
    // the vectors and memory layout above in place of a board's own.
    QString buildPeer()
    {
        writeWholeFile(work.filePath("vectors.c"), kPeerVectors);
        writeWholeFile(work.filePath("peer.ld"), kPeerScript);
        const ToolResult built =
            runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "--specs=rdimon.specs", "-O1",
                                                   "-Tpeer.ld", "main.c", "vectors.c", "-o", "peer.elf"},
                    work.path());
        EXPECT_EQ(built.status, 0) << built.err.constData();
        return work.filePath("peer.elf");
    }

    ProgramRun runPeer(const QString &elf)
    {
        QProcess qemu;
        // Semihosting opens relative names from qemu's own working directory, so this is what
        // leads the program to the peer's files.
        qemu.setWorkingDirectory(work.filePath("peer"));
        // Monitor and serial port are off, which leaves standard input and output to the
        // semihosting console alone.
        qemu.start("/usr/bin/qemu-system-arm", {"-M", "mps2-an385", "-nographic", "-monitor", "none", "-serial", "none",
                                                "-semihosting-config", "enable=on,target=native", "-kernel", elf});
        qemu.write(kInput);
        // The channel closes once the input is written, so a read beyond it meets end of file
        // instead of waiting.
        qemu.closeWriteChannel();
        ProgramRun run;
        // A program that hangs is killed after a minute and reported with empty output and status
        // -1.
        if (!qemu.waitForFinished(60000)) {
            qemu.kill();
            qemu.waitForFinished();
            return run;
        }
        run.output = qemu.readAllStandardOutput();
        run.status = qemu.exitCode();
        return run;
    }

    // Stops at the debug-I/O trap, serves the request and returns past it, until the program exits.
    ProgramRun runOurs(const QString &program)
    {
        elf = program;
        startQemu();
        ProgramRun run;
        if (!connectTarget())
            return run;
        RecordingTerminal terminal;
        // The whole input is typed before the program starts, so its scanf finds a line waiting.
        terminal.type(QString::fromLatin1(kInput));
        RecordingIOHost host;
        TargetIOServer server;
        TargetIOServerPolicy policy;
        // File requests are confined to this folder, and relative names such as "in.txt" resolve
        // in it.
        policy.fileFolders << work.filePath("ours");
        server.setPolicy(policy);
        initTargetIOServerOperations(server, &host, &terminal);
        targetIOServerReset(server, {});

        // Catching the exception here lets the disconnect and the stop of qemu below still run
        // after a failure.
        try {
            serve(server, host);
        } catch (const HException &e) {
            ADD_FAILURE() << e.message;
        }
        target->disconnect();
        stopQemu();
        run.output = terminal.text().toLatin1();
        run.status = host.exited ? host.exitStatus : -1;
        return run;
    }

    // Function symbols of Thumb code have bit 0 set, while the instruction lies at the even
    // address, so the bit is cleared.
    ARMBreakpoint *breakAt(uint32_t address)
    {
        return target->setBreakpoint(address & ~1u, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    }

    // Runs to main first, turns debug I/O on, and only then sets the breakpoint at the trap. Each
    // later stop there is one request, answered while the program is halted.
    void serve(TargetIOServer &server, RecordingIOHost &host)
    {
        // Cleared of the Thumb bit, because it is compared with the program counter, which does
        // not carry it.
        const uint32_t trap = symbol("__dbgio_operation_bkpt") & ~1u;
        // The start-up code clears the flag with the rest of .bss: it is set once main is reached.
        ARMBreakpoint *atMain = breakAt(symbol("main"));
        target->go();
        ASSERT_TRUE(waitForStop());
        target->clearBreakpoint(atMain);
        target->pokeUint32(symbol("__dbgEnabled"), 1);
        breakAt(trap);
        ARMRegisters &registers = *target->armRegisters();
        // The bound ends a program that keeps making requests without exiting.
        for (int stops = 0; stops < 1000 && !host.exited; ++stops) {
            target->go();
            // No stop in time, or a stop anywhere but at the trap, ends the run; host.exited then
            // stays false and the status becomes -1.
            if (!waitForStop(30) || registers.registerValue(15) != trap)
                break;
            // r0 holds the request number in its low seven bits and the alignment of doubles in
            // bit 7: 0x8A is request 10 with aligned doubles. r1 is the address of the request's
            // block.
            const uint32_t operation = registers.registerValue(0);
            targetIOServerHandleRequest(server, target.get(), target.get(), int(operation & 0x7F),
                                        registers.registerValue(1), (operation & 0x80) != 0);
            // Continues at the caller's return address, so the trap instruction itself is never
            // executed. The answer already lies in the block in target memory.
            registers.writeRegister(15, registers.registerValue(14) & ~1u);
        }
    }

    QTemporaryDir work;
};

TEST_F(TargetIOServerQemuTest, DebugIOProgramMatchesTheSemihostingPeer)
{
    const ProgramRun peer = runPeer(buildPeer());
    const ProgramRun ours = runOurs(buildOurs());
    // Without this, two runs that both printed nothing would compare as equal.
    ASSERT_FALSE(peer.output.isEmpty());
    EXPECT_EQ(ours.output.toStdString(), peer.output.toStdString());
    EXPECT_EQ(ours.status, 7);
    EXPECT_EQ(peer.status, 7);
    EXPECT_EQ(readWholeFile(work.filePath("ours/out.txt")), readWholeFile(work.filePath("peer/out.txt")));
    // The fixed text catches the case where both files are missing or wrong in the same way: 3 * 4
    // gives the 12, and the second line comes from fputs.
    EXPECT_EQ(readWholeFile(work.filePath("ours/out.txt")), "product 12\nsecond line\n");
    EXPECT_FALSE(QFile::exists(work.filePath("ours/gone.txt")));
}
}
