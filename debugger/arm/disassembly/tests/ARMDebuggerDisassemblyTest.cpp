/*
 * Checks the debugger's disassembly window, single instructions, execution counts, trace filter
 * and interleaved source on small programs built with the ARM tool chain. Most tests copy a
 * function's code into the scripted target, set the window's first and last address and list it.
 * The window is compared with a listing of the whole code section and with objdump, after helpers
 * have brought all of them to a common form.
 */
#include "debugger/arm/core/tests/ARMLoadedProgram.h"
#include "arm/listing/ARMDisassembler.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/arm/ARMArchitecture.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Address and encoding of each instruction line, as "8016 b580".
QStringList encodings(const QStringList &lines, const QRegularExpression &form, uint32_t start, uint32_t end)
{
    // Both listings are reduced to the same text: objdump's "f7ff fffe" and an unspaced upper-case
    // "F7FFFFFE" both become "f7fffffe". Lines that do not match the form, such as labels, and
    // addresses outside start..end are dropped.
    QStringList found;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = form.match(line);
        if (!m.hasMatch())
            continue;
        const uint32_t address = m.captured(1).toUInt(nullptr, 16);
        if (address >= start && address < end)
            found << QString::number(address, 16) + " " + m.captured(2).remove(' ').toLower();
    }
    return found;
}

// The window's lines carry no address column; its line map gives each instruction line's address.
QStringList addressedLines(const SymbolicDebuggerInterface::DisassemblyBlock &record)
{
    QStringList lines;
    for (int i = 0; i < record.lines.size(); ++i) {
        uint64_t address = 0;
        int bytes = 0;
        const QString &line = record.lines.at(i);
        // The line map counts lines from 1, the list from 0. Lines it does not know, such as
        // labels, stay as they are.
        lines << (record.lineMap.lookupLine(i + 1, &address, &bytes)
                      ? QString::asprintf("%08X   ", unsigned(address)) + line
                      : line);
    }
    return lines;
}

// The window from add to a little past main's start shows the whole section's listing for the same
// addresses, with the instruction lines indented by four blanks in place of the address column,
// and objdump's instruction boundaries and encodings.
void expectListedAsThePeersDo(ARMLoadedProgram &p, const char *architectureName)
{
    // Relies on add being linked below main, which the next assertion checks.
    const uint32_t start = p.function("add"), end = p.function("main") + 16;
    ASSERT_GT(end, start);
    // The window reads the target's memory, not the file, so the code has to be there before the
    // range is listed.
    p.copyCode(start, end - start);
    p.s.settings.labels = true;
    p.s.debugger.rangeStart = start;
    // The window takes its last address inclusively.
    p.s.debugger.rangeEnd = end - 1;
    const SymbolicDebuggerInterface::DisassemblyBlock *record = p.s.debugger.disassembleRange();
    ASSERT_TRUE(record);
    // The window is cut to whole words, so up to three bytes at its end are not listed.
    EXPECT_EQ(record->end, start + ((end - start) & ~3u));
    ASSERT_FALSE(record->lines.isEmpty());
    // A line is either a label or an instruction indented by exactly four blanks; a fifth blank
    // fails.
    for (const QString &line : record->lines)
        EXPECT_TRUE(line.startsWith('<') || (line.startsWith("    ") && line.at(4) != ' ')) << line.toStdString();

    // One listing of the whole code section, with its address column, as a file view lists it.
    const ElfSection *text = p.program->elf->findSection(QStringLiteral(".text"));
    ASSERT_NE(text, nullptr);
    ARMDisassembler whole(int(armArchitectureFromName(QLatin1String(architectureName))), false, false);
    QStringList toolLines;
    const uint32_t textStart = uint32_t(text->sh_addr);
    whole.listRange(p.program, text, textStart, textStart + uint32_t(text->sh_size) - 1, text->data, toolLines,
                    nullptr, true, true, false, 0);
    const int first = toolLines.indexOf("<add>");
    ASSERT_GE(first, 0);
    // The last line is left out, because the window's word-aligned end can fall inside a 32-bit
    // Thumb instruction.
    const QStringList window = addressedLines(*record).mid(0, record->lines.size() - 1);
    EXPECT_GT(window.size(), 4);
    EXPECT_EQ(window, toolLines.mid(first, window.size()));

    const ToolResult objdump = runTool("arm-none-eabi-objdump", {"-d", p.elfPath});
    ASSERT_EQ(objdump.status, 0);
    // The first form takes eight upper-case address digits and an encoding, the second objdump's
    // lower-case address, colon, tab and encoding groups.
    const QRegularExpression ours("^([0-9A-F]{8}) +([0-9A-F]{4,8}) "), theirs("^ +([0-9a-f]+):\\t([0-9a-f ]+?) *\\t");
    // Stops one word short of the window's end for the same reason: with start 0x8000 and end
    // 0x8026 the window ends at 0x8024 and the comparison at 0x8020.
    const uint32_t listed = start + ((end - start) & ~3u) - 4;
    const QStringList listedEncodings = encodings(window, ours, start, listed);
    EXPECT_GT(listedEncodings.size(), 4);
    EXPECT_EQ(listedEncodings, encodings(QString::fromLocal8Bit(objdump.out).split('\n'), theirs, start, listed));
}

} // namespace

TEST(ARMDebuggerDisassemblyTest, WindowListsTheCodeAsTheWholeListingAndObjdumpDo)
{
    struct Build
    {
        QString elf;
        ARMArchitecture architecture;
        const char *architectureName;
    };
    // The same source once as Thumb and once as ARM code, so both instruction sizes go through the
    // comparison.
    const Build builds[] = {
        {smallProgramElf(), v7M, "v7M"},
        {buildArmProgram("small-a32", smallProgram(), {"-g", "-O1", "-mcpu=cortex-a9", "-marm"}), v7A, "v7A"}};
    for (const Build &build : builds) {
        SCOPED_TRACE(build.architectureName);
        ARMLoadedProgram p(build.elf, build.architecture);
        ASSERT_TRUE(p.program);
        expectListedAsThePeersDo(p, build.architectureName);
    }
}

TEST(ARMDebuggerDisassemblyTest, InstructionLengthsFollowTheInstructionSet)
{
    ARMLoadedProgram p;
    ASSERT_TRUE(p.program);
    const uint32_t start = p.function("add");
    p.copyCode(start, 0x40);
    p.s.debugger.rangeStart = start;
    p.s.debugger.rangeEnd = start + 0x3F;
    const SymbolicDebuggerInterface::DisassemblyBlock *record = p.s.debugger.disassembleRange();
    uint64_t call = 0;
    int bytes = 0;
    // Goes through all lines, so `call` ends up as the address of the last bl in the window. The
    // blanks around the mnemonic keep labels from matching.
    for (int i = 0; i < record->lines.size(); ++i) {
        if (record->lines.at(i).contains(" bl ")) {
            ASSERT_TRUE(record->lineMap.lookupLine(i + 1, &call, &bytes));
        }
    }
    ASSERT_NE(call, 0u);

    int length = 0;
    // Starts as true so that the check below sees it being cleared.
    bool flag = true;
    uint64_t target = 0;
    // This push has a 16-bit encoding, while bl is a 32-bit Thumb instruction.
    EXPECT_TRUE(p.s.debugger.disassembleInstruction(start, length, flag, target).contains("push"));
    EXPECT_EQ(length, 2);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(p.s.debugger.disassembleInstruction(call, length, flag, target).contains("bl"));
    EXPECT_EQ(length, 4);
    // Outside the cached window there is nothing to show.
    EXPECT_TRUE(p.s.debugger.disassembleInstruction(start + 0x40, length, flag, target).isEmpty());

    // In ARM state the length is 4 at every address, also at halfword addresses where no ARM
    // instruction can start.
    p.s.debugger.setInstructionSet("ARM");
    for (uint32_t a = start; a < start + 0x20; a += 2) {
        p.s.debugger.disassembleInstruction(a, length, flag, target);
        EXPECT_EQ(length, 4);
    }
}

TEST(ARMDebuggerDisassemblyTest, ExecutionCountsSkipAddressesOutsideThePrograms)
{
    ARMLoadedProgram p;
    ASSERT_TRUE(p.program);
    const uint32_t start = p.function("add");
    // The first address lies in no program and must be skipped with its count of 9; the second
    // carries the Thumb bit, which the reported address must not have.
    p.s.target.counts = {{0x30000000, 9}, {start | 1, 4}};
    p.s.debugger.firstExecutionCount();
    uint64_t address = 0, count = 0;
    QString text;
    ASSERT_TRUE(p.s.debugger.nextExecutionCount(address, count, text));
    EXPECT_EQ(address, start);
    EXPECT_EQ(count, 4u);
    EXPECT_TRUE(text.contains("push")) << text.toStdString();
    // Both entries are used up by the first call.
    EXPECT_FALSE(p.s.debugger.nextExecutionCount(address, count, text));
}

TEST(ARMDebuggerDisassemblyTest, TraceFilterHidesByFunctionRanges)
{
    ARMLoadedProgram p;
    ASSERT_TRUE(p.program);
    const uint32_t add = p.function("add"), main = p.function("main");
    // Without a filter nothing is hidden.
    EXPECT_FALSE(p.s.debugger.isTraceFilteredOut(main));
    // With false, only the named functions are shown. The unknown name adds no range, so one range
    // remains.
    p.s.debugger.setTraceFilter(false, {"add", "missing"});
    ASSERT_EQ(p.s.debugger.traceFilterRanges.size(), 1u);
    EXPECT_FALSE(p.s.debugger.isTraceFilteredOut(add + 2));
    EXPECT_TRUE(p.s.debugger.isTraceFilteredOut(main));
    // With true the same list hides its functions and shows the rest.
    p.s.debugger.setTraceFilter(true, {"add"});
    EXPECT_TRUE(p.s.debugger.isTraceFilteredOut(add + 2));
    EXPECT_FALSE(p.s.debugger.isTraceFilteredOut(main));
}

// A unit built with its directory mapped to "." names its source relatively; the interleaved
// source then comes from the compilation directory of another unit where that file exists.
TEST(ARMDebuggerDisassemblyTest, RelativeSourcesAreFoundInTheCompilationDirectories)
{
    const QString directory = scratchPath("mapped");
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString here = QDir::currentPath();
    scratchFile("mapped/util.c", "int util(int x)\n{\n    return x + 7;\n}\n");
    scratchFile("mapped/main.c", "int util(int x);\nint main(void)\n{\n    return util(3);\n}\n");
    // Compiled without linking, because each unit needs its own directory mapping.
    const QStringList common{"-mcpu=cortex-m3", "-mthumb", "-g", "-O0", "-c"};
    // main's unit records the folder itself, util's unit only ".".
    ToolResult r = runTool("arm-none-eabi-gcc", common + QStringList{"-fdebug-prefix-map=" + here + "=" + directory,
                                                                      directory + "/main.c", "-o", directory + "/main.o"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    r = runTool("arm-none-eabi-gcc", common + QStringList{"-fdebug-prefix-map=" + here + "=.", "-fdebug-prefix-map=" + directory + "=.",
                                                           directory + "/util.c", "-o", directory + "/util.o"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    const QString elf = directory + "/program.elf";
    r = runTool("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Wl,--entry=main", directory + "/main.o",
                                      directory + "/util.o", "-o", elf});
    ASSERT_EQ(r.status, 0) << r.err.constData();

    ARMLoadedProgram p(elf);
    ASSERT_TRUE(p.program);
    const uint32_t start = p.function("util");
    // Sixteen bytes from util's start are enough, as only the first two lines are checked.
    p.copyCode(start, 0x10);
    p.s.settings.source = true;
    p.s.debugger.rangeStart = start;
    p.s.debugger.rangeEnd = start + 0xF;
    const SymbolicDebuggerInterface::DisassemblyBlock *record = p.s.debugger.disassembleRange();
    ASSERT_TRUE(record);
    ASSERT_GE(record->lines.size(), 2);
    EXPECT_TRUE(record->lines.at(0).startsWith("--- util.c -- 1 ")) << record->lines.at(0).toStdString();
    EXPECT_EQ(record->lines.at(1), directory + "/util.c:1");
}
