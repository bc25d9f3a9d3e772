/*
 * Checks what the expression evaluator gets from the debugger beneath it: target memory, registers
 * and frames, source line addresses, load offsets and debug entries. The debugger points to the
 * evaluator and the evaluator to the debugger, so loading or unloading a program in the debugger
 * changes the file the evaluator reads. Failures arrive as a ParserException whose text the tests
 * compare. The target is scripted, and its bytes, memory map and failures are set directly before
 * a call.
 */
#include "DebuggerFakes.h"
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"
#include "Expression.h"

#include <functional>

namespace {

// The evaluator needs the debugger's address and the debugger needs the evaluator's, so the second
// link is made in the constructor body. The destructor body unloads while both still exist,
// because unloading also clears the evaluator's file.
struct Context
{
    Context() : debugger(&helpers, &files, &target), evaluator(&debugger) { debugger.evaluator = &evaluator; }
    ~Context() { debugger.unloadProgramFile(Path()); }
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    TestDebugger debugger;
    TestEvaluator evaluator;
};

// Runs the work and returns the text of the ParserException it throws, or an empty string when it
// throws none. A comparison with a non-empty text therefore also fails if nothing was thrown, and
// an exception of another type passes through.
QString message(const std::function<void()> &work)
{
    try {
        work();
    } catch (const ParserException &e) {
        return e.text();
    }
    return QString();
}

} // namespace

TEST(EvaluatorAccessTest, MemorySpacesRestrictionAndFailures)
{
    Context c;
    c.target.memory.bytes = {{0x20000000, 0x78}, {0x20000001, 0x56}, {0x20000002, 'h'}, {0x20000003, 'i'}};
    unsigned char bytes[2] = {};
    c.evaluator.readMemory(0x20000000, 2, bytes);
    EXPECT_EQ(bytes[1], 0x56);
    // The lower address holds the low byte: 0x78 followed by 0x56 reads as 0x5678.
    EXPECT_EQ(c.evaluator.readSized(0x20000000, 2), 0x5678u);
    // Ten bytes are asked for, but the text ends after the two that were set.
    EXPECT_EQ(c.evaluator.readMemoryBlock(0x20000002, 10), QByteArray("hi"));
    unsigned char written[1] = {0x42};
    c.evaluator.writeTargetMemory(0x20000010, 1, written);
    EXPECT_EQ(c.target.memory.bytes[0x20000010], 0x42);
    // No target has an auxiliary interface: reads fail, writes go nowhere.
    EXPECT_EQ(message([&] { c.evaluator.readAlternateMemory(0x20000000, 1, bytes); }),
              QStringLiteral("Memory read failure"));
    // There is nothing to compare; the call passes by returning without an exception.
    c.evaluator.writeAlternateMemory(0x20000000, 1, written);

    c.helpers.restrict = true;
    c.target.memory.map.add(0x20000000, 0x2000FFFF, 0, false);
    const QString restricted = QStringLiteral("Restricted memory range");
    EXPECT_EQ(message([&] { c.evaluator.readMemory(0x40000000, 2, bytes); }), restricted);
    EXPECT_EQ(message([&] { c.evaluator.readMemoryBlock(0x40000000, 8); }), restricted);
    // A text at the end of the memory map is read up to that end, not refused.
    c.target.memory.bytes[0x2000FFFE] = 'o';
    c.target.memory.bytes[0x2000FFFF] = 'k';
    // This byte lies one past the map's last address, so a read that ran over the end would return
    // "okX".
    c.target.memory.bytes[0x20010000] = 'X';
    EXPECT_EQ(c.evaluator.readMemoryBlock(0x2000FFFE, 8), QByteArray("ok"));
    // A pointer is followed only where a whole address can be read, and never at 0.
    EXPECT_TRUE(c.evaluator.isReadableAddress(0x20000000));
    // Two bytes remain in the segment from here, too few for an address, although the first of
    // them is readable.
    EXPECT_FALSE(c.evaluator.isReadableAddress(0x2000FFFE));
    EXPECT_FALSE(c.evaluator.isReadableAddress(0));
    c.target.memory.throwing = true;
    // A failure of the target has to be turned into a ParserException, since message catches
    // nothing else.
    EXPECT_EQ(message([&] { c.evaluator.readMemory(0x20000000, 2, bytes); }),
              QStringLiteral("Memory read failure"));
    EXPECT_EQ(message([&] { c.evaluator.tlsBase(); }), QStringLiteral("TLS variables not supported"));
}

TEST(EvaluatorAccessTest, ContextFramesAndReservedMembers)
{
    Context c;
    // Before a frame is set, questions about the stack are answered with false and 0 and do not
    // throw.
    EXPECT_FALSE(c.evaluator.hasExecutionContext());
    EXPECT_EQ(c.evaluator.stackPointer(), 0u);
    FixedFrame frame;
    EvaluationContext scope;
    scope.frame = &frame;
    c.evaluator.setContext(scope);
    int32_t line = 0;
    EXPECT_EQ(c.evaluator.contextSourcePosition(line), Path("/frame.c"));
    EXPECT_EQ(line, 7);
    // The frame's own location overrides its program counter.
    EXPECT_EQ(c.evaluator.contextPC(), 0x1234u);
    EXPECT_EQ(c.evaluator.registerValue(3), 103u);
    unsigned char reg[2];
    c.evaluator.readRegisterBytes(9, 2, 0, reg);
    EXPECT_EQ(reg[1], 9);
    // setFrame takes the frame without a separate location, so the program counter is now the
    // frame's own 0x2000 and no longer the 0x1234 that came with the context.
    c.evaluator.setFrame(&frame);
    EXPECT_EQ(c.evaluator.contextPC(), 0x2000u);
    // A caller's variables are those at its call's last byte, not at its return address.
    struct CallerFrame : FixedFrame
    {
        // One byte below the 0x2000 of the base frame. A call can be the last instruction of a
        // block, and its return address would then already lie outside the block whose variables
        // are wanted.
        uint64_t variablesAddress() const override { return 0x1FFF; }
    } caller;
    scope.frame = &caller;
    c.evaluator.setContext(scope);
    EXPECT_EQ(c.evaluator.contextPC(), 0x1FFFu);
    EXPECT_EQ(c.evaluator.defaultMemorySpace(), 3u);

    EXPECT_TRUE(c.evaluator.isFilteredName(QStringLiteral("Reserved1")));
    EXPECT_FALSE(c.evaluator.isFilteredName(QStringLiteral("spare")));
    c.helpers.reserved = QStringLiteral("RES");
    // The name begins with the reserved text and is still kept, so a matching beginning alone does
    // not filter it.
    EXPECT_FALSE(c.evaluator.isFilteredName(QStringLiteral("RESERVED")));
    c.helpers.reserved.clear();
    // An empty reserved text switches the filter off. Taken as a prefix it would match whatever
    // name is asked about.
    EXPECT_FALSE(c.evaluator.isFilteredName(QStringLiteral("reserved")));
}

TEST(EvaluatorAccessTest, AddressOfLineAndLoadAddresses)
{
    Context c;
    EXPECT_EQ(message([&] { c.evaluator.addressOfLine(QStringLiteral("evaluated.c"), 11); }),
              QStringLiteral("filename not found"));
    // The small program is built under another name so that its source is evaluated.c, the name
    // the lookups below use.
    const QString path = buildArmProgram("evaluated", smallProgram(), {"-g", "-O0"});
    c.debugger.loadProgramFile(Path(path), 0);
    ASSERT_NE(c.evaluator.dwarfFile, nullptr);
    uint64_t lowest = 0;
    ASSERT_TRUE(c.debugger.lowestSourceLineAddress(QString(), Path(c.debugger.sourceFileNames()[0]), 11, lowest));
    // One line can have code at several addresses; the evaluator answers with the lowest.
    EXPECT_EQ(c.evaluator.addressOfLine(QStringLiteral("evaluated.c"), 11).toUnsigned(), lowest);
    EXPECT_EQ(message([&] { c.evaluator.addressOfLine(QStringLiteral("evaluated.c"), 1); }),
              QStringLiteral("linenumber not found"));
    // Whole path components only: "luated.c" names no file.
    EXPECT_EQ(message([&] { c.evaluator.addressOfLine(QStringLiteral("luated.c"), 11); }),
              QStringLiteral("filename not found"));
    EXPECT_EQ(c.evaluator.relocateAddress(0x100), 0x100u);

    c.debugger.unloadProgramFile(Path());
    EXPECT_EQ(c.evaluator.dwarfFile, nullptr);
    // With no program loaded the evaluator has no debug information to search, and the question
    // must still be answered.
    EXPECT_FALSE(c.evaluator.isTemplateOrNamespace(QStringLiteral("std")));
    c.debugger.loadProgramFile(Path(path), 0x1000);
    // The load offset is added to the address: 0x100 + 0x1000 = 0x1100.
    EXPECT_EQ(c.evaluator.relocateAddress(0x100), 0x1100u);
}

TEST(EvaluatorAccessTest, OwnedEntriesOutliveTheirSources)
{
    Context c;
    EXPECT_EQ(c.evaluator.ownEntryAt(0), nullptr);
    c.debugger.loadProgramFile(Path(smallProgramElf()), 0);
    ASSERT_NE(c.evaluator.dwarfFile, nullptr);
    DwarfDebuggingInformationEntry *add = c.evaluator.dwarfFile->subprogramByName(QStringLiteral("add"));
    ASSERT_NE(add, nullptr);
    // An entry's offset counts from its unit, while ownEntryAt takes an offset that includes the
    // unit's own, so the two are added.
    const uint64_t offset = uint64_t(add->unit->unitOffset) + add->offset;

    DwarfDebuggingInformationEntry *read = c.evaluator.ownEntryAt(offset);
    ASSERT_NE(read, nullptr);
    // The evaluator makes a second entry with the same content and does not hand out the one in
    // the file's tree, so its life does not depend on that tree.
    EXPECT_NE(read, add);
    EXPECT_EQ(read->tag, add->tag);
    EXPECT_EQ(read->name(), QStringLiteral("add"));
    EXPECT_EQ(read->offset, add->offset);
    // An offset past the last unit holds no entry and makes none.
    EXPECT_EQ(c.evaluator.ownEntryAt(0x7FFFFFFF), nullptr);

    DwarfDebuggingInformationEntry *copy = c.evaluator.ownCopy(add);
    EXPECT_NE(copy, add);
    EXPECT_NE(copy, read);
    EXPECT_EQ(copy->name(), QStringLiteral("add"));
    // Two entries were made, in the order of the calls; the failed lookup in between added none.
    ASSERT_EQ(c.evaluator.ownedEntries.size(), 2u);
    EXPECT_EQ(c.evaluator.ownedEntries[0].get(), read);
    EXPECT_EQ(c.evaluator.ownedEntries[1].get(), copy);
    // Selecting another frame keeps them: they go with the evaluator.
    c.evaluator.setFrame(nullptr);
    EXPECT_EQ(c.evaluator.ownedEntries.size(), 2u);
}
