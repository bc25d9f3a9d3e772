// Scripts from ldmake link real programs with arm-none-eabi-ld, and the programs start on qemu:
// the start-up code copies the run-in sections and clears the zeroed ones from the script's symbols.
#include "ToolRun.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Copies every run-in section, clears the zeroed ones and reports main's result through semihosting.
const char startup[] = R"src(
extern unsigned __data_load_start__[], __data_start__[], __data_end__[], __bss_start__[], __bss_end__[];
extern unsigned __stack_end__[];
#ifdef SECOND_REGIONS
extern unsigned __fast_load_start__[], __fast_start__[], __fast_end__[], __bss2_start__[], __bss2_end__[];
#endif
int main(void);
static void copy(unsigned *from, unsigned *to, unsigned *end) { while (to < end) *to++ = *from++; }
static void clear(unsigned *to, unsigned *end) { while (to < end) *to++ = 0; }
void reset_handler(void)
{
    copy(__data_load_start__, __data_start__, __data_end__);
    clear(__bss_start__, __bss_end__);
#ifdef SECOND_REGIONS
    copy(__fast_load_start__, __fast_start__, __fast_end__);
    clear(__bss2_start__, __bss2_end__);
#endif
    const unsigned reason = main() == 0 ? 0x20026 : 0x20023;
    register unsigned r0 __asm__("r0") = 0x18;
    register unsigned r1 __asm__("r1") = reason;
    __asm__ volatile("bkpt 0xab" : : "r"(r0), "r"(r1) : "memory");
    for (;;) {}
}
__attribute__((section(".vectors"), used)) void *const vectors[] = {__stack_end__, (void *)reset_handler};
)src";

// Returns 0 only if the start-up did its work: 42 and the table must have been copied, and the 64
// zeroed words must add up to 0. With SECOND_REGIONS, ".bss2" must be cleared as well and twice()
// runs from its copied section, so a missed copy of ".fast" shows up too.
const char program[] = R"src(
int counter = 42;
char table[3] = {1, 2, 3};
int zeroed[64] = {0};
#ifdef SECOND_REGIONS
__attribute__((section(".bss2"))) int zeroed2[32];
__attribute__((section(".fast"), noinline)) int twice(int x) { return x * 2; }
#else
static int twice(int x) { return x * 2; }
#endif
int main(void)
{
    int sum = 0;
    for (int i = 0; i < 64; ++i)
        sum += zeroed[i];
#ifdef SECOND_REGIONS
    for (int i = 0; i < 32; ++i)
        sum += zeroed2[i];
#endif
    return counter == 42 && table[2] == 3 && sum == 0 && twice(counter) == 84 ? 0 : 1;
}
)src";

// One placement serves every test here; the tests vary only the memory segments. No macros are
// passed, so "$(FLASH_NAME:FLASH)" falls back to FLASH, the name after the colon. ".data" and
// ".fast" are loaded in flash and run at the places of ".data_run" and ".fast_run".
const char placement[] = R"src(<!DOCTYPE Linker_Placement_File>
<Root name="Flash Section Placement">
  <MemorySegment name="$(FLASH_NAME:FLASH)">
    <ProgramSection alignment="0x100" load="Yes" name=".vectors" keep="Yes"/>
    <ProgramSection alignment="4" load="Yes" name=".text"/>
    <ProgramSection alignment="4" load="Yes" name=".rodata"/>
    <ProgramSection alignment="4" load="Yes" runin=".data_run" name=".data"/>
  </MemorySegment>
  <MemorySegment name="FLASH2">
    <ProgramSection alignment="4" load="Yes" runin=".fast_run" name=".fast"/>
  </MemorySegment>
  <MemorySegment name="$(RAM_NAME:RAM);SRAM">
    <ProgramSection alignment="4" load="No" name=".data_run"/>
    <ProgramSection alignment="4" load="No" name=".bss"/>
  </MemorySegment>
  <MemorySegment name="RAM2">
    <ProgramSection alignment="4" load="No" name=".fast_run"/>
    <ProgramSection alignment="4" load="No" name=".bss2"/>
    <ProgramSection alignment="8" size="__STACKSIZE__" load="No" place_from_segment_end="Yes" name=".stack"/>
  </MemorySegment>
</Root>
)src";

class LdmakePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so no test needs this check of its
        // own.
        if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc") || !QFileInfo::exists("/usr/bin/qemu-system-arm"))
            GTEST_SKIP() << "arm-none-eabi-gcc or qemu-system-arm missing";
        // Written anew for each test into its own directory, so a test may overwrite program.c
        // without disturbing the others.
        writeWholeFile(path("startup.c"), startup);
        writeWholeFile(path("program.c"), program);
        writeWholeFile(path("placement.xml"), placement);
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // The linked program, or a failure naming the step.
    ::testing::AssertionResult build(const QString &segments, const QString &cpu, const QStringList &defines)
    {
        // ".stack" takes its size from __STACKSIZE__; placing it from the segment's end needs that
        // value while the script is being written.
        ToolResult result = runTool("ldmake", {"-memory-map-segments", segments, "-section-placement-file",
                                               path("placement.xml"), "-symbols", "__STACKSIZE__=1024",
                                               "-check-segment-overflow", "-check-section-overflow", path("prog.ld")});
        if (result.status != 0)
            return ::testing::AssertionFailure() << "ldmake: " << result.err.toStdString();
        // With -nostdlib, reset_handler is the only start-up code, so main's result depends on the
        // script's symbols alone. The defines reach both sources, which must agree on whether
        // ".fast" and ".bss2" exist.
        result = runTool("/usr/bin/arm-none-eabi-gcc",
                         QStringList{"-mcpu=" + cpu, "-mthumb", "-O1", "-nostdlib", "-T", path("prog.ld"),
                                     "-Wl,--print-memory-usage", path("startup.c"), path("program.c"), "-o", path("prog.elf")} +
                             defines);
        if (result.status != 0)
            return ::testing::AssertionFailure() << "link: " << result.err.toStdString();
        return ::testing::AssertionSuccess();
    }
    // The guest ends itself through the semihosting call, so qemu's exit status carries main's
    // verdict: 0 when main returned 0, 1 when it did not.
    int runOnQemu(const QString &machine)
    {
        return runTool("/usr/bin/qemu-system-arm", {"-M", machine, "-nographic", "-semihosting", "-monitor", "none",
                                                    "-serial", "none", "-kernel", path("prog.elf")})
            .status;
    }
    QString symbolAddress(const QString &symbol)
    {
        // The space before the name keeps a longer symbol with the same ending from matching. The
        // first eight characters of an nm line are the 32-bit address, without "0x".
        for (const QByteArray &line : runTool("/usr/bin/arm-none-eabi-nm", {path("prog.elf")}).out.split('\n'))
            if (line.endsWith(" " + symbol.toLatin1()))
                return QString::fromLatin1(line.left(8));
        // An unknown symbol gives an empty string, which equals no expected address and so fails
        // the comparison.
        return QString();
    }

    QTemporaryDir dir;
};
}

TEST_F(LdmakePeerTest, StartsOnEveryMps2BoardWithOneFlashAndOneRam)
{
    // FLASH2 at 0x00300000 lies inside FLASH, which ends at 0x00400000, and RAM2 at 0x20300000
    // lies inside RAM. The placement's four segments can thus be served by one flash and one RAM.
    for (const auto &board : {std::pair<const char *, const char *>{"mps2-an385", "cortex-m3"},
                              {"mps2-an386", "cortex-m4"}, {"mps2-an500", "cortex-m7"}}) {
        // The segments a board description names, the flash first.
        ASSERT_TRUE(build("FLASH RX 0x00000000 0x00400000;RAM RWX 0x20000000 0x00400000;FLASH2 RX 0x00300000 0x1000;"
                          "RAM2 RWX 0x20300000 0x1000",
                          board.second, {}));
        EXPECT_EQ(runOnQemu(board.first), 0) << board.first;
    }
    // The ELF inspected from here on is the one left by the last board of the loop. ".stack" is
    // placed at the end of RAM2, so its end is 0x20300000 + 0x1000 = 0x20301000.
    EXPECT_EQ(symbolAddress("__stack_end__"), "20301000");
    // ".data" runs at ".data_run", the first section of RAM, and so starts where the segment
    // starts.
    EXPECT_EQ(symbolAddress("__data_start__"), "20000000");
    // ".data" is loaded in flash right after ".rodata" and runs in RAM.
    const QByteArray headers = runTool("/usr/bin/arm-none-eabi-readelf", {"-S", "-l", path("prog.elf")}).out;
    // Virtual address in RAM, physical address in the first 256 bytes of flash. File and memory
    // size are both 7: four bytes for the int counter and three for table.
    EXPECT_TRUE(QRegExp("LOAD +0x[0-9a-f]+ 0x20000000 0x000000[0-9a-f]{2} 0x00007 0x00007 RW").indexIn(headers) >= 0)
        << headers.toStdString();

    // A program whose data does not match what the start-up copies fails on the board.
    writeWholeFile(path("program.c"), QByteArray(program).replace("counter == 42", "counter == 43"));
    // The replacement changes just the comparison in main; the initialiser has a single "=" and
    // keeps 42. main therefore returns 1, which shows that the zeros above come from a real check.
    ASSERT_TRUE(build("FLASH RX 0x0 0x400000;RAM RWX 0x20000000 0x400000;FLASH2 RX 0x300000 0x1000;RAM2 RWX 0x20300000 0x1000",
                      "cortex-m3", {}));
    EXPECT_EQ(runOnQemu("mps2-an385"), 1);
}

TEST_F(LdmakePeerTest, SeveralFlashAndRamRegions)
{
    // Here the regions adjoin instead of overlapping: FLASH ends at 0x100000, where FLASH2 begins,
    // and RAM ends at 0x20100000, where RAM2 begins.
    ASSERT_TRUE(build("FLASH RX 0x0 0x100000;FLASH2 RX 0x100000 0x100000;RAM RWX 0x20000000 0x100000;"
                      "RAM2 RWX 0x20100000 0x100000",
                      "cortex-m3", {"-DSECOND_REGIONS"}));
    EXPECT_EQ(runOnQemu("mps2-an385"), 0);
    // ".fast" is the only section placed in FLASH2, so its load address is that segment's start,
    // while its run address is the start of RAM2.
    EXPECT_EQ(symbolAddress("__fast_load_start__"), "00100000");
    EXPECT_EQ(symbolAddress("__fast_start__"), "20100000");
    // twice() is the only function in ".fast", so it lies at the very start of the run address.
    EXPECT_EQ(symbolAddress("twice"), "20100000");
    // RAM2 ends at 0x20200000; less the 1024 bytes (0x400) of stack this gives 0x201ffc00.
    EXPECT_EQ(symbolAddress("__stack_start__"), "201ffc00");
    const QByteArray sections = runTool("/usr/bin/arm-none-eabi-readelf", {"-S", path("prog.elf")}).out;
    // ".bss2" follows ".fast_run" in RAM2, hence an address a little above 0x20100000, and NOBITS
    // means it takes no room in the file.
    EXPECT_TRUE(QRegExp("\\.bss2 +NOBITS +20100[0-9a-f]{3} ").indexIn(sections) >= 0) << sections.toStdString();

    // A section that outgrows its segment stops the link with the script's own message.
    ToolResult result = runTool("ldmake", {"-memory-map-segments", "FLASH RX 0x0 0x100;FLASH2 RX 0x100000 0x100000;"
                                           "RAM RWX 0x20000000 0x100000;RAM2 RWX 0x20100000 0x100000",
                                           "-section-placement-file", path("placement.xml"), "-symbols",
                                           "__STACKSIZE__=1024", "-check-segment-overflow", path("small.ld")});
    // ldmake succeeds even though FLASH has only 0x100 bytes: it does not know how large the
    // sections will be. The check is an assertion in the script, which ld evaluates once it has
    // the sizes.
    ASSERT_EQ(result.status, 0);
    result = runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-O1", "-nostdlib", "-DSECOND_REGIONS",
                                                    "-T", path("small.ld"), path("startup.c"), path("program.c"), "-o",
                                                    path("small.elf")});
    EXPECT_NE(result.status, 0);
    EXPECT_TRUE(result.err.contains("is too large to fit in FLASH memory segment")) << result.err.toStdString();
}

TEST_F(LdmakePeerTest, StackSizesFromStacksumSurviveTheLink)
{
    // Only this test needs llvm-readobj, so the check stands here and not in SetUp.
    if (!QFileInfo::exists("/usr/bin/llvm-readobj"))
        GTEST_SKIP() << "llvm-readobj missing";
    ASSERT_EQ(runTool("ldmake", {"-memory-map-segments", "FLASH RX 0x0 0x100000;FLASH2 RX 0x100000 0x1000;"
                                 "RAM RWX 0x20000000 0x100000;RAM2 RWX 0x20100000 0x1000",
                                 "-section-placement-file", path("placement.xml"), "-symbols", "__STACKSIZE__=1024",
                                 "-stack-sizes", path("prog.ld")})
                  .status,
              0);
    // Stops at assembly, because stacksum works on program.s together with the stack usage that
    // -fstack-usage writes to program.su.
    const QStringList compile = {"-mcpu=cortex-m3", "-mthumb", "-O1", "-S", "-ffunction-sections", "-fstack-usage"};
    // Runs inside the temporary directory with relative names, so program.s and program.su both
    // end up there.
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", compile + QStringList{"program.c", "-o", "program.s"}, dir.path()).status, 0);
    // Has to run before the link: the sizes reach the ELF through program.s, which the next
    // command takes in place of program.c.
    ASSERT_EQ(runTool("stacksum", {path("program.s"), path("program.su")}).status, 0);
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-O1", "-nostdlib", "-T", path("prog.ld"),
                                                     path("startup.c"), path("program.s"), "-o", path("prog.elf")})
                  .status,
              0);
    const QByteArray sizes = runTool("/usr/bin/llvm-readobj", {"--stack-sizes", path("prog.elf")}).out;
    EXPECT_TRUE(sizes.contains("Functions: [main]")) << sizes.toStdString();
    // The added stack-size section must not disturb the layout, so the program still has to start
    // and return 0.
    EXPECT_EQ(runOnQemu("mps2-an385"), 0);
}
