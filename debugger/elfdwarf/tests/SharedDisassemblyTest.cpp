// The debugger base's own listing of the current range: instructions decoded one by one, the
// source lines they come from with their headers and context, symbol labels, and the blocks it
// replaces in the list.
#include "DebuggerFakes.h"
#include "ElfDwarfFiles.h"

#include <base/memmap/SymbolicDebuggerInterfaceHelpers.h>

#include <gtest/gtest.h>

namespace {

// The two settings, and source lines whose text is "x = N ;" padded with blanks; listed empty
// lines stay out of the listing.
class ListingSettings : public SymbolicDebuggerInterfaceHelpers
{
public:
    bool disassemblyShowLabels() const override { return labels; }
    bool disassemblyShowSource(uint64_t, int) const override { return source; }
    QString sourceLineText(const QString &file, int line) const override
    {
        // The name must be the one isLineStart() gave out, which shows that the listing passes the
        // file through unchanged.
        EXPECT_EQ(file, "/src/main.c");
        return emptyLines.contains(line) ? QString() : QStringLiteral("  x  =  %1 ;  ").arg(line);
    }
    bool labels = false, source = false;
    QList<int> emptyLines;
};

// Two-byte instructions "op ADDRESS" up to `stop`, source lines and symbols where the test puts them.
class ListingDebugger : public TestDebugger
{
public:
    using TestDebugger::TestDebugger;
    QString disassembleInstruction(uint64_t address, int &length, bool &hasTarget, uint64_t &target) override
    {
        // A length of 0 at `stuck` plays a decoder that makes no progress. A listing that went on
        // regardless would never leave that address.
        length = address == stuck ? 0 : 2;
        hasTarget = branches.count(address) != 0;
        target = hasTarget ? branches.at(address) : 0;
        // From `stop` on the text is empty, which is the second way a listing can end before its
        // range does.
        return address < stop ? QStringLiteral("op %1").arg(address, 0, 16) : QString();
    }
    bool isLineStart(uint64_t address, Path &file, int32_t &line) override
    {
        const auto found = lines.find(address);
        if (found == lines.end())
            return false;
        file = Path("/src/main.c");
        line = found->second;
        return true;
    }
    bool symbolStartingAt(uint64_t address, QString &name) override
    {
        const auto found = symbols.find(address);
        if (found != symbols.end())
            name = found->second;
        return found != symbols.end();
    }
    void readMemoryForDisplay(uint64_t, uint32_t length, unsigned char *buffer) override
    {
        ++reads;
        std::fill(buffer, buffer + length, 0);
    }

    // All bits set is an address no test lists, so by default neither limit takes effect.
    uint64_t stop = ~uint64_t(0), stuck = ~uint64_t(0);
    std::map<uint64_t, int32_t> lines;
    std::map<uint64_t, QString> symbols;
    std::map<uint64_t, uint64_t> branches;
    int reads = 0;
};

struct Listing
{
    // The debugger is given pointers to the other members, so it is declared last and destroyed
    // first. The settings reach it separately, through windowCallbacks.
    Listing() : debugger(&helpers, &files, &target) { debugger.windowCallbacks = &settings; }
    // The range is handed over in the debugger's fields, not as arguments. The returned block
    // belongs to the debugger's cache, so the pointer is good only until a later listing replaces
    // that block.
    SymbolicDebuggerInterface::DisassemblyBlock *list(uint64_t start, uint64_t end)
    {
        debugger.rangeStart = start;
        debugger.rangeEnd = end;
        return debugger.disassemble();
    }
    ListingSettings settings;
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    ListingDebugger debugger;
};

QString op(uint64_t address)
{
    return QStringLiteral("    op %1").arg(address, 0, 16);
}

// Sixty characters: the dash run loses its end first.
QString header(int line)
{
    return (QStringLiteral("--- main.c -- %1 ").arg(line) + QString(50, QLatin1Char('-'))).left(60);
}

// The settings return this text with extra blanks around and inside it, so a match shows that the
// listing trims it and reduces each run of blanks to one.
QString source(int line)
{
    return QStringLiteral("x = %1 ;").arg(line);
}

} // namespace

TEST(SharedDisassembly, WithoutSourceOrLabelsEachLineIsOneInstructionAndTheBlockGoesFirst)
{
    Listing s;
    // A source line and a symbol are present at the first address although both settings are off,
    // so the plain listing proves that they are left out on purpose.
    s.debugger.lines = {{0x100, 3}};
    s.debugger.symbols = {{0x100, "main"}};
    s.debugger.stop = 0x106;
    const SymbolicDebuggerInterface::DisassemblyBlock *block = s.list(0x100, 0x140);
    EXPECT_EQ(block->lines, (QStringList{op(0x100), op(0x102), op(0x104)})) << "no text at 0x106 ends the listing";
    EXPECT_EQ(block->start, 0x100u);
    EXPECT_EQ(block->end, 0x140u) << "the block keeps its full range";
    EXPECT_EQ(s.debugger.codeCacheStart, 0x100u);
    EXPECT_EQ(s.debugger.codeCache.size(), 0x40u);
    EXPECT_EQ(s.debugger.reads, 1) << "the range's memory is read once";
    s.debugger.stuck = 0x102;
    EXPECT_EQ(s.list(0x100, 0x140)->lines, QStringList{op(0x100)}) << "a decoder that takes no bytes ends the listing";
    s.debugger.stuck = ~uint64_t(0);
    // The block has to be fetched again, because listing the same range replaced the one the
    // pointer referred to.
    block = s.list(0x100, 0x140);
    for (int line = 1; line <= 3; ++line) {
        uint64_t address = 0;
        int bytes = 0;
        ASSERT_TRUE(block->lineMap.lookupLine(line, &address, &bytes));
        EXPECT_EQ(address, 0x100u + 2 * (line - 1));
        EXPECT_EQ(bytes, 2);
    }

    // A range inside the first block replaces it; another range is listed beside it, in front.
    s.list(0x100, 0x120);
    EXPECT_EQ(s.debugger.disassemblyCache.size(), 1u);
    const auto *other = s.list(0x200, 0x210);
    ASSERT_EQ(s.debugger.disassemblyCache.size(), 2u);
    EXPECT_EQ(s.debugger.disassemblyCache.front().get(), other);
    // The first block survives beside the new one and is still found by its range. It holds three
    // lines because `stop` is 0x106.
    EXPECT_EQ(s.debugger.findBlock(0x100, 0x120)->lines.size(), 3);
}

TEST(SharedDisassembly, SourceLinesComeWithContextAndHeadersWhereTheListingJumps)
{
    Listing s;
    s.settings.source = true;
    s.settings.emptyLines = {8};
    // Line 10 first, line 11 two instructions on and once more, line 12 after twelve more
    // instructions, then back to 7 and forward to 9.
    s.debugger.lines = {{0x100, 10}, {0x104, 11}, {0x106, 11}, {0x120, 12}, {0x122, 7}, {0x124, 9}};
    s.debugger.stop = 0x126;
    QStringList expected{header(6), source(6), source(7), source(9), source(10), op(0x100), op(0x102),
                         source(11), op(0x104), op(0x106)};
    for (uint64_t a = 0x108; a < 0x120; a += 2)
        expected << op(a);
    expected << header(12) << source(12) << op(0x120) << header(13) << source(7) << op(0x122) << header(8)
             << source(9) << op(0x124);
    const auto *block = s.list(0x100, 0x140);
    EXPECT_EQ(block->lines, expected);
    int line = 0;
    ASSERT_TRUE(block->lineMap.lookupAddress(0x124, &line));
    EXPECT_EQ(line, expected.size());
    ASSERT_TRUE(block->lineMap.lookupAddress(0x100, &line));
    EXPECT_EQ(line, 6);
}

TEST(SharedDisassembly, LabelsStandWhereNoSourceLineIsShownAndNameBranchTargets)
{
    Listing s;
    s.settings.labels = true;
    s.debugger.lines = {{0x100, 1}};
    s.debugger.symbols = {{0x100, "main"}, {0x102, "loop"}};
    s.debugger.branches = {{0x102, 0x100}, {0x104, 0x180}};
    s.debugger.stop = 0x106;
    // The branch at 0x102 goes to 0x100, where main starts, so its name is appended. Nothing is
    // named at 0x180, so the branch at 0x104 stays bare.
    EXPECT_EQ(s.list(0x100, 0x110)->lines,
              (QStringList{"<main>", op(0x100), "<loop>", op(0x102) + " <main>", op(0x104)}));

    s.settings.source = true;
    EXPECT_EQ(s.list(0x100, 0x110)->lines,
              (QStringList{source(1), op(0x100), "<loop>", op(0x102) + " <main>", op(0x104)}))
        << "a function whose first instruction starts a source line shows the source instead of its name; the "
           "listing's first line needs no header";
    s.settings.labels = false;
    // Turning labels off removes both the label lines and the names after branch targets.
    EXPECT_EQ(s.list(0x100, 0x110)->lines, (QStringList{source(1), op(0x100), op(0x102), op(0x104)}));
}
