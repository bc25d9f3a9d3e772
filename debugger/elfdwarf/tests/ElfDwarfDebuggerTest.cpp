/*
 * Checks how a debugger session loads, replaces, refuses and drops program files, and how it
 * answers questions about addresses, symbols, source lines, memory and disassembly ranges from the
 * file it holds. A test builds a session over a file cache and a scripted target, loads a compiled
 * program through the debugger, then compares the answers with what the ELF file itself says. The
 * cache counts the uses of a file, so the tests watch both the debugger's list and the cache's
 * count. Memory limits come from two places that a test sets by hand: the target's memory map and
 * the project helpers.
 */
#include "DebuggerFakes.h"
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"

#include <QFile>

namespace {

// The debugger holds pointers to the three members declared before it, so they are built first and
// destroyed last. The destructor body unloads with an empty path, which drops whatever is still
// loaded while the file cache is alive to take the uses back.
struct Session
{
    Session() : debugger(&helpers, &files, &target) {}
    ~Session() { debugger.unloadProgramFile(Path()); }
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    TestDebugger debugger;
};

} // namespace

TEST(ElfDwarfDebuggerTest, LoadingReplacesOlderBuildsAndKeepsOneUsePerFile)
{
    Session s;
    const QString a = copyOfSmallProgram("a.elf"), b = copyOfSmallProgram("b.elf");
    s.debugger.loadProgramFile(Path(a), 0);
    ElfDwarfFile *first = s.debugger.firstProgramFile();
    ASSERT_NE(first, nullptr);
    s.debugger.loadProgramFile(Path(a), 0);
    EXPECT_EQ(s.debugger.programFiles.size(), 1u);
    // The second load of an unchanged file ends with the same single entry and one use. If the
    // repeated load kept its own use, the one unload at the end would leave the file in the cache.
    EXPECT_EQ(s.files.useCount(first), 1);
    s.debugger.loadProgramFile(Path(b), 0);
    EXPECT_EQ(s.debugger.programFileNames(), (QStringList{Path(a).toString(), Path(b).toString()}));
    // Three loads have run but two files were new, so the set-up follows files that are added and
    // not calls to load.
    EXPECT_EQ(s.debugger.debugIOSetUps, 2);

    // A new build of a: a new cached file replaces the old one at the front.
    QFile::remove(a);
    // QFile::copy does not overwrite an existing file, hence the removal first. The bytes are the
    // same as before, so it is touchFile that makes this copy count as a new build.
    QFile::copy(smallProgramElf(), a);
    touchFile(a, 60);
    s.debugger.loadProgramFile(Path(a), 0);
    EXPECT_EQ(s.debugger.programFiles.size(), 2u);
    // From here on the old pointer is compared and not read, because its file may be gone from the
    // cache.
    EXPECT_NE(s.debugger.firstProgramFile(), first);
    EXPECT_EQ(s.debugger.firstProgramFile()->path, Path(a));
    // The two entries are the new build of a and the unchanged b; the old build left the cache
    // when the debugger gave up its use.
    EXPECT_EQ(s.files.count(), 2);

    // Unloading a path that was not loaded changes nothing, whereas the empty path below stands
    // for the whole list.
    s.debugger.unloadProgramFile(Path(scratchPath("never.elf")));
    EXPECT_EQ(s.debugger.programFiles.size(), 2u);
    s.debugger.unloadProgramFile(Path());
    EXPECT_TRUE(s.debugger.programFiles.empty());
    EXPECT_EQ(s.files.count(), 0);
}

// The host compiler makes a program for the machine that runs the tests, which the debugger's
// target does not match. The file has to be opened before its machine is known, so a refusal must
// also release it; a cache count of 0 shows that it does.
TEST(ElfDwarfDebuggerTest, IncompatibleMachinesAreRefusedAndGiveTheirUseBack)
{
    Session s;
    const QString host = scratchPath("host.elf");
    ASSERT_EQ(runTool("gcc", {scratchFile("host.c", "int main(void) { return 0; }\n"), "-o", host}).status, 0);
    s.debugger.loadProgramFile(Path(host), 0);
    EXPECT_TRUE(s.debugger.programFiles.empty());
    EXPECT_EQ(s.target.errors, QStringList{QStringLiteral("Elf file not compatible with debugger")});
    EXPECT_EQ(s.files.count(), 0);
}

TEST(ElfDwarfDebuggerTest, FilesSymbolsAndSourceLines)
{
    Session s;
    s.debugger.loadProgramFile(Path(smallProgramElf()), 0);
    ElfDwarfFile *file = s.debugger.firstProgramFile();
    ASSERT_NE(file, nullptr);
    const ElfSymbol *add = file->elf->findSymbol(QStringLiteral("add"));
    ASSERT_NE(add, nullptr);
    // With one file loaded, an address outside its programs still names it.
    EXPECT_EQ(s.debugger.fileForAddress(0xF0000000), file);
    // An empty path selects the loaded file, and later calls in this test pass QString() in the
    // same sense.
    EXPECT_EQ(s.debugger.fileForPath(QString()), file);
    EXPECT_EQ(s.debugger.fileForPath(smallProgramElf()), file);

    QString name;
    uint64_t start = 0;
    // An address two bytes into the function resolves to the function's name and its start.
    // symbolNameAt below is stricter: it accepts the symbol's own address and refuses the same
    // address plus 2.
    EXPECT_TRUE(s.debugger.functionSymbolAt(add->address() + 2, name, start));
    EXPECT_EQ(name, QStringLiteral("add"));
    EXPECT_EQ(start, add->address());
    EXPECT_FALSE(s.debugger.functionSymbolAt(~uint64_t(0), name, start));
    EXPECT_TRUE(s.debugger.symbolNameAt(add->address(), name));
    EXPECT_FALSE(s.debugger.symbolNameAt(add->address() + 2, name));
    EXPECT_TRUE(s.debugger.objectSymbolAt(file->elf->findSymbol(QStringLiteral("counter"))->address(), name, start));
    EXPECT_EQ(name, QStringLiteral("counter"));
    // With true as the second argument the list holds the function and leaves out the variable.
    EXPECT_TRUE(s.debugger.symbolNames(QString(), true).contains(QStringLiteral("twice")));
    EXPECT_FALSE(s.debugger.symbolNames(QString(), true).contains(QStringLiteral("counter")));
    EXPECT_TRUE(s.debugger.symbolNames(scratchPath("other.elf"), false).isEmpty());

    uint32_t instruction = 0;
    EXPECT_TRUE(s.debugger.readProgramInstruction(add->address(), true, instruction));
    // The instruction comes back as the halfword at that address widened to 32 bits, so the upper
    // half is zero.
    EXPECT_EQ(instruction, uint32_t(file->readHalfword(add->address())));

    const QStringList sources = s.debugger.sourceFileNames();
    ASSERT_EQ(sources.size(), 1);
    EXPECT_TRUE(sources[0].endsWith(QStringLiteral("/small.c")));
    EXPECT_EQ(s.debugger.programFilesForSource(Path(sources[0])), QStringList{Path(smallProgramElf()).toString()});
    std::vector<int32_t> lines;
    s.debugger.sourceLinesWithCode(QString(), sources[0], lines);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    // In a sorted list equal values are neighbours, so finding no equal pair proves that no line
    // is listed twice.
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), 11), lines.end());
    const uint64_t line11 = s.debugger.sourceLineToAddresses(QString(), Path(sources[0]), 11);
    EXPECT_GT(line11, add->address());
    EXPECT_LT(line11, add->address() + add->st_size);
    EXPECT_EQ(s.debugger.sourceLineToAddresses(QString(), Path(sources[0]), 1), ~uint64_t(0));
}

TEST(ElfDwarfDebuggerTest, RestrictedRangesAndDisplayReads)
{
    Session s;
    s.debugger.loadProgramFile(Path(smallProgramElf()), 0);
    s.helpers.restrict = true;
    // No memory map: nothing is restricted.
    EXPECT_FALSE(s.debugger.isRestrictedRange(0x40000000, 4));
    // Once the map has a segment, restriction takes effect: 0x20000000 is inside it, and
    // 0x40000000, allowed a moment ago, is now refused.
    s.target.memory.map.add(0x20000000, 0x2000FFFF, 0, false);
    EXPECT_FALSE(s.debugger.isRestrictedRange(0x20000000, 16));
    const ElfSymbol *counter = s.debugger.firstProgramFile()->elf->findSymbol(QStringLiteral("counter"));
    EXPECT_FALSE(s.debugger.isRestrictedRange(counter->address(), 4));
    EXPECT_TRUE(s.debugger.isRestrictedRange(0x40000000, 4));
    EXPECT_FALSE(s.debugger.isValidAddress(0));
    EXPECT_TRUE(s.debugger.isValidAddress(0x20000100));

    unsigned char bytes[8];
    // The read starts three bytes below the segment: 0x1FFFFFFD + 3 = 0x20000000. Those three
    // bytes are filled with 0xFE, and the other five carry what the scripted target answers.
    s.debugger.readMemoryForDisplay(0x1FFFFFFD, 8, bytes);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8),
              (std::vector<unsigned char>{0xFE, 0xFE, 0xFE, 0x11, 0x11, 0x11, 0x11, 0x11}));

    s.helpers.restrict = false;
    s.helpers.pageSize = 16;
    // Earlier reads are cleared so that the record holds this call alone. With 16-byte pages the
    // first read stops at the boundary, 0x2000000C + 4 = 0x20000010, and the second takes the
    // remaining 16 of the 20 bytes.
    s.target.memory.reads.clear();
    unsigned char span[20];
    s.debugger.readMemoryForDisplay(0x2000000C, 20, span);
    EXPECT_EQ(s.target.memory.reads,
              (std::vector<std::pair<uint64_t, uint32_t>>{{0x2000000C, 4}, {0x20000010, 16}}));
    s.target.memory.throwing = true;
    // A failing target must not throw out of a display read; the bytes are filled with 0xFE
    // instead.
    s.debugger.readMemoryForDisplay(0x2000000C, 4, span);
    EXPECT_EQ(span[0], 0xFE);
    // A page size of 0 still ends.
    s.target.memory.throwing = false;
    s.helpers.pageSize = 0;
    // Returning at all is the check here, since a step of 0 bytes would loop for good.
    s.debugger.readMemoryForDisplay(0x20000000, 8, span);
}

TEST(ElfDwarfDebuggerTest, DisassemblyRangeAndCodeSegments)
{
    Session s;
    // The window reaches 0x100 to both sides of the address. 0x80 - 0x100 would fall below zero,
    // so the start is held at 0, and the end is 0x80 + 0x100 = 0x180.
    s.debugger.setDisassemblyRange(0x80);
    EXPECT_EQ(s.debugger.rangeStart, 0u);
    EXPECT_EQ(s.debugger.rangeEnd, 0x180u);
    s.debugger.setDisassemblyRange(0xFFFFFF80);
    EXPECT_EQ(s.debugger.rangeEnd, 0x100000080u) << "without a memory segment the end is the 64-bit sum";

    s.debugger.loadProgramFile(Path(smallProgramElf()), 0);
    const ElfSymbol *add = s.debugger.firstProgramFile()->elf->findSymbol(QStringLiteral("add"));
    // The segment is narrower than the window around add + 4. The window would run from add - 0xFC
    // to add + 0x104, and both ends are cut back to the segment's.
    s.target.memory.map.add(add->address() - 8, add->address() + 0x100, 0, false);
    s.debugger.setDisassemblyRange(add->address() + 4);
    EXPECT_EQ(s.debugger.rangeStart, add->address() - 8);
    EXPECT_EQ(s.debugger.rangeEnd, add->address() + 0x100);

    MemorySegmentList code;
    s.debugger.codeSegments(code);
    ASSERT_EQ(code.count(), 1);
    const ElfSection *text = s.debugger.firstProgramFile()->elf->findSection(QStringLiteral(".text"));
    EXPECT_EQ(code.at(0)->start(), text->sh_addr);
    // A segment's end is its last byte, so a section of 0x40 bytes at 0x8000 would end at 0x803F.
    EXPECT_EQ(code.at(0)->end(), text->sh_addr + text->sh_size - 1);
}

// A download of a program whose debug information is damaged reads none of it, and the session's
// breakpoints still find their functions through the ELF symbols.
TEST(ElfDwarfDebuggerTest, DamagedDebugInformationLeavesDownloadsAndSymbolsWhole)
{
    const QString damaged = copyOfSmallProgram("damaged.elf");
    {
        // This ELF object serves to find where the section lies in the file. The braces close it
        // and the QFile before the session opens the path, so the overwritten bytes have reached
        // the disk by then.
        ElfFile elf(false, 0, 0);
        elf.load(Path(damaged));
        const ElfSection *info = elf.findSection(QStringLiteral(".debug_info"));
        ASSERT_NE(info, nullptr);
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(qint64(info->sh_offset));
        // The section is overwritten at its full length and not resized, so the other sections and
        // the symbol table keep their offsets.
        file.write(QByteArray(int(info->sh_size), '\xff'));
    }
    Session s;
    // This open takes a use that belongs to the test, separate from the one the debugger takes
    // below.
    ElfDwarfFile *download = s.files.open(Path(damaged), false, 0, false, false, false, 0);
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(download->dwarf->compileUnits.empty());
    EXPECT_GT(download->sections().count(), 0);
    s.debugger.loadProgramFile(Path(damaged), 0);
    // The debugger gets the object the download already opened, so the symbol lookup below runs on
    // a file without compile units.
    ASSERT_EQ(s.debugger.firstProgramFile(), download);
    ElfDwarfFile *owner = nullptr;
    EXPECT_NE(s.debugger.findSymbol(QString(), QStringLiteral("main"), owner), nullptr);
    EXPECT_EQ(owner, download);
    // This returns the test's own use; the session's destructor gives back the debugger's.
    s.files.release(download);
}
