// ulbrac's command line: options mixed with the program's arguments, the memory segments it hands
// the simulator, and the checks it makes before anything is simulated, run from the installation.
#include "UlbracOptions.h"

#include "ToolRun.h"
#include "base/loadfile/MemorySegmentList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(UlbracOptionsTest, ProgramArgumentsKeepTheirOrderAroundOptions)
{
    UlbracOptions options;
    QString error;
    ASSERT_TRUE(options.parse({"app.elf", "first", "-max", "100", "-x", "-counts", "last", "-end", "done"}, error));
    EXPECT_EQ(options.fileName, "app.elf");
    EXPECT_EQ(options.programArguments, (QStringList{"first", "-x", "last"}));
    EXPECT_EQ(options.instructionLimit, "100");
    EXPECT_EQ(options.endSymbol, "done");
    EXPECT_TRUE(options.counts);
    EXPECT_FALSE(options.trace);
}

TEST(UlbracOptionsTest, AnOptionWithoutItsValueFails)
{
    for (const char *option : {"-trace", "-segments", "-memory-segments", "-values2"}) {
        UlbracOptions options;
        QString error;
        EXPECT_FALSE(options.parse({"app.elf", "-counts", option}, error)) << option;
        EXPECT_EQ(error, QString(option) + " requires argument");
    }
}

TEST(UlbracOptionsTest, SegmentListsBecomeTheSimulatorsSpecification)
{
    struct Case
    {
        const char *segments, *memorySegments, *specification;
    };
    const Case cases[] = {
        {"0x08000000;0x10000;0x20000000;0x10000", "", "RWX 0x8000000 0x10000;RWX 0x20000000 0x10000"},
        // Descending and touching: one item from the lower start; a trailing ";" is allowed.
        {"0x1000;0x1000;0;0x1000;", "", "RWX 0x0 0x2000"},
        // Octal and decimal; overlapping pairs merge.
        {"010;8;12;100", "", "RWX 0x8 0x68"},
        {"", "FLASH1 RX 0x00000000 0x00100000;SRAM1 0x20000000 0x00010000", "RWX 0x0 0x100000;RWX 0x20000000 0x10000"},
    };
    for (const Case &c : cases) {
        UlbracOptions options;
        options.segments = c.segments;
        options.memorySegments = c.memorySegments;
        MemorySegmentList list;
        QString error;
        ASSERT_TRUE(options.addOptionSegments(list, error)) << c.segments << c.memorySegments;
        EXPECT_EQ(segmentSpecification(list), c.specification) << c.segments << c.memorySegments;
    }
}

TEST(UlbracOptionsTest, MalformedSegmentListsFail)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0x1000;0x100;0x2000", ""}, {"start;0x100", ""}, {"", "FLASH 0x0"}, {"", "A B C D E"}};
    for (const auto &[segments, memorySegments] : cases) {
        UlbracOptions options;
        options.segments = segments;
        options.memorySegments = memorySegments;
        MemorySegmentList list;
        QString error;
        EXPECT_FALSE(options.addOptionSegments(list, error)) << segments << memorySegments;
        EXPECT_TRUE(error.startsWith(*segments ? "-segments" : "-memory-segments")) << error.toStdString();
    }
}

TEST(UlbracProgramTest, ChecksItsFileBeforeSimulating)
{
    const ToolResult usage = runTool("ulbrac", {});
    EXPECT_EQ(usage.status, 0);
    EXPECT_TRUE(usage.err.contains("Usage: Ulbrac <file> [options] <args>\n\n  <file> elf executable filename\n"));

    QTemporaryDir directory;
    const QString text = directory.filePath("notes.txt");
    writeWholeFile(text, "not a program");
    const ToolResult notElf = runTool("ulbrac", {text});
    EXPECT_EQ(notElf.status, 1);
    EXPECT_EQ(notElf.err, (text + " not an elf file\n").toLocal8Bit());

    const ToolResult host = runTool("ulbrac", {"/bin/true"});
    EXPECT_EQ(host.status, 1);
    EXPECT_EQ(host.err, "/bin/true not an ARM elf file\n");
}

TEST(UlbracProgramTest, AnUnknownArchitectureListsTheChoices)
{
    QTemporaryDir directory;
    const QString elf = directory.filePath("empty.elf");
    writeWholeFile(directory.filePath("empty.s"), ".thumb\n.global _start\n_start: b _start\n");
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-as", {directory.filePath("empty.s"), "-o", elf}).status, 0);
    const ToolResult result = runTool("ulbrac", {elf, "-arch", "v9Z"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.startsWith("\n")) << result.out.constData();
    EXPECT_TRUE(result.out.contains("v7em, ")) << result.out.constData();
    EXPECT_TRUE(result.out.endsWith(", arm64\n")) << result.out.constData();
}

// A program without debug I/O ends at its end symbol, or stops at its branch to itself with the
// execution count of every address it ran.
TEST(UlbracProgramTest, EndSymbolBranchToSelfAndCounts)
{
    QTemporaryDir directory;
    const QString source = directory.filePath("calls.s"), object = directory.filePath("calls.o"),
                  elf = directory.filePath("calls.elf");
    writeWholeFile(source, ".syntax unified\n.thumb\n.global _start\n.thumb_func\n_start: bl f\n bl f\n"
                           "stop: b stop\n.thumb_func\nf: bx lr\n");
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-as", {"-mcpu=cortex-m3", source, "-o", object}).status, 0);
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-ld", {"-Ttext=0", "-e", "_start", object, "-o", elf}).status, 0);

    const ToolResult ended = runTool("ulbrac", {elf, "-startup", "_start", "-end", "f"});
    EXPECT_EQ(ended.out, "Target stopped at f\n") << ended.err.constData();
    EXPECT_EQ(ended.status, 0);

    const ToolResult counted = runTool("ulbrac", {elf, "-startup", "_start", "-counts"});
    EXPECT_EQ(counted.status, 1);
    // _start at 0, the second call at 4, the loop at 8 and f at 0xa.
    EXPECT_TRUE(counted.out.startsWith("Target stopped at 0x8\n")) << counted.out.constData();
    EXPECT_TRUE(counted.out.contains("\n0x00000000=1\n0x00000004=1\n")) << counted.out.constData();
    EXPECT_TRUE(counted.out.contains("\n0x0000000a=2\n")) << counted.out.constData();
}
