// What the debugger base keeps per session for the windows: the register groups of the processor's
// description and of the memory map, read once through the window's helpers, the lines of the
// current disassembly range, and the reset that forgets all of it.
#include "DebuggerFakes.h"
#include "ElfDwarfFiles.h"

#include <base/core/SystemMacros.h>
#include <base/memmap/MemoryMap.h>
#include <base/memmap/SymbolicDebuggerInterfaceHelpers.h>
#include <base/memmap/XMLDebuggerRegister.h>

#include <gtest/gtest.h>

namespace {

// The window's side: documents made from texts, groups applying unless marked "other", every load
// and release counted.
class WindowCallbacks : public SymbolicDebuggerInterfaceHelpers
{
public:
    void displayError(const QString &text) override { errors << text; }
    // The processor's description and the memory map share one loader but have separate texts,
    // error texts and counters, so a test can let one fail while the other loads.
    XMLDocument *loadCPURegisters(QString &error) override { return load(cpuText, cpuError, cpuLoads, error); }
    // A release is recorded and the document is kept, so a test can still compare its address
    // afterwards.
    void releaseCPURegisters(XMLDocument *document) override { released.push_back(document); }
    // The mere presence of the attribute rejects an element; its value, '1' or 'yes' in the
    // documents below, is not looked at.
    bool acceptsElement(const XMLElement *element) const override { return !element->attribute("other"); }
    bool acceptsRegisterGroup(const XMLElement *element) const override { return acceptsElement(element); }
    MemoryMap *loadMemoryMap(QString &error) override { return load(mapText, mapError, mapLoads, error); }
    void releaseMemoryMap(MemoryMap *map) override { released.push_back(map); }

    QString cpuText, cpuError, mapText, mapError;
    int cpuLoads = 0, mapLoads = 0;
    QStringList errors;
    std::vector<XMLDocument *> released;
    // Owns the documents in the order they were loaded, which the reset test uses to tell the
    // processor's from the memory map's.
    std::vector<std::unique_ptr<MemoryMap>> documents;

private:
    MemoryMap *load(const QString &text, const QString &failure, int &loads, QString &error)
    {
        // Counted before the text is examined, so an attempt that fails counts too. The tests rely
        // on this to show that a failed load is not repeated.
        ++loads;
        if (text.isEmpty()) {
            error = failure;
            return nullptr;
        }
        documents.push_back(std::make_unique<MemoryMap>(&macros));
        // A mistake in a test's document is reported here, where it would otherwise look like a
        // missing group.
        EXPECT_TRUE(documents.back()->loadText(text));
        return documents.back().get();
    }
    SystemMacros macros;
};

// Replaces the two things that would need a real target: the number behind a register name and the
// disassembly itself. Both give fixed answers, and the disassembly counts its calls so that a test
// can tell a cached listing from a new one.
class FrontEndDebugger : public TestDebugger
{
public:
    using TestDebugger::TestDebugger;
    // The name in a start such as '@sp' is looked up here, which gives 13; other names give 0.
    uint32_t registerNumber(const QString &name) override { return name == "sp" ? 13 : 0; }
    DisassemblyBlock *disassembleRange() override
    {
        ++disassemblies;
        if (!listable)
            return nullptr;
        // The block takes the range current at this moment, which is how a later request for the
        // same range finds it. The cache owns it and the caller gets a borrowed pointer, valid
        // until the cache is emptied.
        auto record = std::make_unique<DisassemblyBlock>();
        record->start = rangeStart;
        record->end = rangeEnd;
        record->lines << QStringLiteral("new listing");
        disassemblyCache.push_back(std::move(record));
        return disassemblyCache.back().get();
    }
    int disassemblies = 0;
    bool listable = true;
};

struct Session
{
    // The window is declared before the debugger and so outlives it. The link is made by hand, and
    // without it the debugger would read no documents.
    Session() : debugger(&helpers, &files, &target) { debugger.windowCallbacks = &window; }
    WindowCallbacks window;
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    FrontEndDebugger debugger;
};

// Joins the names with commas in list order, so one comparison checks content and order together.
// The list is dereferenced without a test, so a null list must be ruled out by the caller.
std::string registerNames(const DebuggerRegisterList *list)
{
    std::string out;
    for (const auto &reg : *list)
        out += (out.empty() ? "" : ",") + std::string(reg->name ? reg->name : "(none)");
    return out;
}

const XMLDebuggerRegister &registerAt(const DebuggerRegisterList *list, size_t index)
{
    // The cast to a reference throws std::bad_cast if the register is of another class, so a wrong
    // type ends the test with an error.
    return dynamic_cast<const XMLDebuggerRegister &>(*list->at(index));
}


} // namespace

TEST(FrontEndState, TheProcessorsGroupsAreReadOnceInDocumentOrderTheFirstOfANameWinning)
{
    Session s;
    // The document holds the cases the name list must settle: a group marked for another target, a
    // second group called CPU, and a group without a name. The marked one is left out, the second
    // CPU is ignored, and the nameless one is listed as an empty string.
    s.window.cpuText = "<Processor>"
                       "<RegisterGroup name='CPU' default_visible='Yes' default_open='Yes'>"
                       "<Register name='SP' start='@sp' size='4'/><Register name='OTHER' start='0x1C' other='1'/>"
                       "<Register name='CTRL' start='0x20' size='4'/>"
                       "</RegisterGroup>"
                       "<RegisterGroup name='FPU' default_visible='yes' default_open='No'/>"
                       "<RegisterGroup name='MPU' other='1' default_visible='Yes'/>"
                       "<RegisterGroup name='CPU' default_visible='No'><Register name='LATER' start='0'/></RegisterGroup>"
                       "<RegisterGroup default_open='Yes'/>"
                       "</Processor>";
    EXPECT_EQ(s.debugger.cpuRegisterGroupNames(), QStringList({"CPU", "FPU", ""}));
    EXPECT_EQ(s.debugger.registerGroupNames(), s.debugger.cpuRegisterGroupNames());
    // Two questions have been asked by now and the document was read for the first alone.
    EXPECT_EQ(s.window.cpuLoads, 1);

    // FPU's default_visible is 'yes' in lower case and counts as false, so the word has to be
    // written 'Yes'. MPU is filtered out and GPIO does not exist; for both the answer is false
    // twice.
    const struct {
        const char *name;
        bool visible, open;
    } defaults[] = {{"CPU", true, true}, {"FPU", false, false}, {"", false, true}, {"MPU", false, false}, {"GPIO", false, false}};
    for (const auto &expected : defaults) {
        // Both flags start as the opposite of what is expected, so a call that left one untouched
        // would be noticed.
        bool visible = !expected.visible, open = !expected.open;
        s.debugger.registerGroupDefaults(expected.name, visible, open);
        EXPECT_EQ(visible, expected.visible) << expected.name;
        EXPECT_EQ(open, expected.open) << expected.name;
    }

    const DebuggerRegisterList *cpu = s.debugger.registerGroup("CPU");
    ASSERT_NE(cpu, nullptr);
    // OTHER is dropped by the window's filter, and LATER belongs to the second CPU group, which is
    // not used.
    EXPECT_EQ(registerNames(cpu), "SP,CTRL");
    EXPECT_TRUE(cpu->at(0)->isRegisterNumber);
    // '@sp' became register number 13 and is flagged as such, while CTRL keeps its written start
    // 0x20.
    EXPECT_EQ(cpu->at(0)->number, 13u);
    EXPECT_EQ(cpu->at(1)->number, 0x20u);
    EXPECT_EQ(s.debugger.registerGroup("CPU"), cpu) << "built once";
    EXPECT_EQ(s.debugger.registerGroup("MPU"), nullptr);
    EXPECT_TRUE(s.window.errors.isEmpty());
}

TEST(FrontEndState, AMemoryMapsGroupsOfOneNameAreOneGroupWithTheFirstsStartAndDefaults)
{
    Session s;
    // GPIO appears twice, once in a memory segment and once under a processor, with different
    // starts and defaults. The first also contains a bit field and a further group, neither of
    // which is a register of it.
    s.window.mapText =
        "<Root name='Board'>"
        "<MemorySegment name='Peripherals' start='0x40000000' size='0x10000'>"
        "<RegisterGroup name='GPIO' start='0x40001000' default_visible='Yes'>"
        "<Register name='IN' start='0x40001000' size='4' access='ReadOnly' description='input'/>"
        "<Register name='SHADOW' start='@sp' size='4' memory_mapped='no'/>"
        "<BitField name='NOTAREGISTER' start='0' size='1'/>"
        "<RegisterGroup name='NESTED' start='0x40001100'/>"
        "</RegisterGroup>"
        "<ProgramSection name='.text'/>"
        "</MemorySegment>"
        "<Processor name='core'>"
        "<RegisterGroup name='GPIO' start='0x50000000' default_open='Yes'>"
        "<Register name='OUT' start='0x50000004' size='2' memory_mapped='YES'/>"
        "</RegisterGroup>"
        "<RegisterGroup name='TIMER' start='0x50001000' default_open='Yes'/>"
        "</Processor>"
        "</Root>";
    EXPECT_EQ(s.debugger.memoryMapRegisterGroupNames(), QStringList({"GPIO", "TIMER"}));
    EXPECT_EQ(s.debugger.memoryMapRegisterGroupNames(), QStringList({"GPIO", "TIMER"}));
    EXPECT_EQ(s.window.mapLoads, 1);
    const auto &gpio = *s.debugger.memoryMapRegisterGroups.at("GPIO");
    EXPECT_EQ(gpio.start, 0x40001000u);
    // Both elements are kept under the one name, since the registers of both are needed when the
    // list is built.
    EXPECT_EQ(gpio.elements.size(), 2u);
    EXPECT_TRUE(gpio.visibleByDefault);
    // The second GPIO element asks to be open, and that request is ignored.
    EXPECT_FALSE(gpio.openByDefault) << "the defaults of the first element stay";

    const DebuggerRegisterList *registers = s.debugger.memoryMapRegisterGroup("GPIO");
    ASSERT_NE(registers, nullptr);
    // Registers follow the order of the document across both elements. The bit field directly
    // inside the group does not become a register.
    EXPECT_EQ(registerNames(registers), "IN,SHADOW,OUT");
    EXPECT_EQ(registerAt(registers, 0).number, 0x40001000u);
    EXPECT_EQ(registerAt(registers, 0).access, int(DebuggerRegister::ReadOnly));
    EXPECT_STREQ(registerAt(registers, 0).description, "input");
    EXPECT_EQ(registerAt(registers, 0).size, 4);
    EXPECT_FALSE(registerAt(registers, 0).isRegisterNumber);
    // A register can be named by number and be marked as not memory-mapped at the same time;
    // SHADOW has both, from '@sp' and memory_mapped='no'.
    EXPECT_TRUE(registerAt(registers, 1).isRegisterNumber);
    EXPECT_EQ(registerAt(registers, 1).number, 13u);
    EXPECT_TRUE(registerAt(registers, 1).notMemoryMapped);
    EXPECT_FALSE(registerAt(registers, 2).notMemoryMapped) << "\"YES\" in any case is memory-mapped";
    EXPECT_EQ(registerAt(registers, 2).size, 2);
    EXPECT_EQ(s.debugger.memoryMapRegisterGroup("GPIO"), registers) << "built once";
    // A known group without registers gives an empty list, and an unknown one gives null, as the
    // next check shows.
    EXPECT_TRUE(s.debugger.memoryMapRegisterGroup("TIMER")->empty());
    EXPECT_EQ(s.debugger.memoryMapRegisterGroup("NESTED"), nullptr) << "a group inside a group is not walked into";
}

TEST(FrontEndState, AMemoryMapsRegisterShowsAllItsFieldsWithTheNamedValuesWrittenInStart)
{
    Session s;
    // One value of MODE and the whole field EN carry the mark that the window's filter rejects, so
    // the checks show whether that filter is applied to them.
    s.window.mapText =
        "<Root name='Board'>"
        "<MemorySegment name='Peripherals' start='0x40000000' size='0x10000'>"
        "<RegisterGroup name='UART' start='0x40004000'>"
        "<Register name='CTRL' start='0x40004000' size='4'>"
        "<BitField name='MODE' start='0' size='2' description='Direction'>"
        "<Enum name='Off' start='0'/><Enum name='Receive' start='1'/><Enum name='Send' start='0x2'/>"
        "<Enum name='Both' start='3' other='yes'/>"
        "</BitField>"
        "<BitField name='EN' start='8' size='1' other='yes'/>"
        "</Register>"
        "</RegisterGroup>"
        "</MemorySegment>"
        "</Root>";
    ASSERT_EQ(s.debugger.memoryMapRegisterGroupNames(), QStringList({"UART"}));
    const DebuggerRegisterList *registers = s.debugger.memoryMapRegisterGroup("UART");
    ASSERT_NE(registers, nullptr);
    ASSERT_EQ(registers->size(), 1u);
    const std::vector<DebuggerRegisterField> &fields = registers->front()->fieldDescriptions();
    ASSERT_EQ(fields.size(), 2u) << "the window's target filter leaves a memory map's fields alone";
    EXPECT_STREQ(fields[0].name, "MODE");
    EXPECT_STREQ(fields[1].name, "EN");
    EXPECT_EQ(fields[1].start, 8u);
    // The names are copied into strings so that the comparison below is by text and not by
    // pointer.
    std::vector<std::pair<std::string, uint64_t>> values;
    for (const DebuggerRegisterEnum &entry : fields[0].enums)
        values.emplace_back(entry.name, entry.value);
    // A named value is the number in its start attribute, decimal or hexadecimal, so '0x2' gives
    // 2. Both is present in spite of its mark.
    EXPECT_EQ(values, (std::vector<std::pair<std::string, uint64_t>>{{"Off", 0}, {"Receive", 1}, {"Send", 2}, {"Both", 3}}));
}

TEST(FrontEndState, ADocumentThatCannotBeHadShowsItsErrorOnceAndLeavesNoGroups)
{
    Session s;
    // The memory map's error text is left empty, so its load fails without a message.
    s.window.cpuError = "Failed to load /nowhere/cpu.xml";
    EXPECT_TRUE(s.debugger.cpuRegisterGroupNames().isEmpty());
    EXPECT_TRUE(s.debugger.registerGroupNames().isEmpty());
    EXPECT_TRUE(s.debugger.memoryMapRegisterGroupNames().isEmpty());
    EXPECT_TRUE(s.debugger.memoryMapRegisterGroupNames().isEmpty());
    // Each document was asked for twice and loaded once: a failure is remembered like a success,
    // and the error is not shown again.
    EXPECT_EQ(s.window.cpuLoads, 1);
    EXPECT_EQ(s.window.mapLoads, 1);
    EXPECT_EQ(s.window.errors, QStringList({"Failed to load /nowhere/cpu.xml"})) << "an empty error text is not shown";
    // Both start as true, so the false below must have been written by the call.
    bool visible = true, open = true;
    s.debugger.registerGroupDefaults("CPU", visible, open);
    EXPECT_FALSE(visible || open);

    // Without helpers nothing is read and nothing is asked.
    s.debugger.clearFrontEndState();
    // The reset just before this has forgotten the failed loads, so the next questions would read
    // again. With no helpers they give empty lists instead.
    s.debugger.windowCallbacks = nullptr;
    EXPECT_TRUE(s.debugger.cpuRegisterGroupNames().isEmpty());
    EXPECT_TRUE(s.debugger.memoryMapRegisterGroupNames().isEmpty());
}

TEST(FrontEndState, TheResetGivesTheDocumentsBackForgetsTheStartupCompletionAndTheListings)
{
    Session s;
    s.window.cpuText = "<Processor><RegisterGroup name='CPU'/></Processor>";
    // The group stands directly under the root here, without a segment or processor around it, and
    // is still found.
    s.window.mapText = "<Root><RegisterGroup name='GPIO' start='0x10'/></Root>";
    // The processor's description is asked for first and so becomes document 0, which the release
    // checks below depend on.
    ASSERT_EQ(s.debugger.cpuRegisterGroupNames().size(), 1);
    ASSERT_EQ(s.debugger.memoryMapRegisterGroupNames().size(), 1);
    FakeBreakpoint startup, initial;
    s.debugger.setStartupCompletionBreakpoint(&startup);
    s.debugger.setInitialBreakpoint(&initial);
    QStringList lines;
    // Puts one listing in the cache, without which finding the cache empty after the reset would
    // prove nothing.
    s.debugger.disassemblyLines(lines);
    ASSERT_EQ(s.debugger.disassemblyCache.size(), 1u);

    s.debugger.clearFrontEndState();
    // Both documents go back through the window's helpers, the processor's first, and the
    // debugger's own pointers are null afterwards.
    ASSERT_EQ(s.window.released.size(), 2u);
    EXPECT_EQ(s.window.released[0], s.window.documents[0].get());
    EXPECT_EQ(s.window.released[1], s.window.documents[1].get());
    EXPECT_TRUE(s.debugger.cpuRegisterGroups.empty());
    EXPECT_TRUE(s.debugger.memoryMapRegisterGroups.empty());
    EXPECT_EQ(s.debugger.cpuRegisterDocument, nullptr);
    EXPECT_EQ(s.debugger.memoryMapDocument, nullptr);
    EXPECT_EQ(s.debugger.startupCompletionBreakpoint, nullptr);
    // The reset drops the startup completion breakpoint alone; the initial breakpoint has to
    // survive it.
    EXPECT_EQ(s.debugger.initialBreakpoint, &initial);
    EXPECT_TRUE(s.debugger.disassemblyCache.empty());

    // A second reset has nothing to give back; the next question reads the documents again.
    s.debugger.clearFrontEndState();
    // The count stays at 2, so a document is not released a second time.
    EXPECT_EQ(s.window.released.size(), 2u);
    EXPECT_EQ(s.debugger.cpuRegisterGroupNames(), QStringList({"CPU"}));
    EXPECT_EQ(s.debugger.memoryMapRegisterGroupNames(), QStringList({"GPIO"}));
    EXPECT_EQ(s.window.cpuLoads, 2);
    EXPECT_EQ(s.window.mapLoads, 2);
}

TEST(FrontEndState, TheDisassemblyLinesComeFromTheRecordOfTheCurrentRange)
{
    Session s;
    // The block is put into the cache directly, so the first request can be answered without a
    // disassembly.
    auto record = std::make_unique<SymbolicDebuggerInterface::DisassemblyBlock>();
    record->start = 0x100;
    record->end = 0x1FF;
    record->lines << QStringLiteral("cached");
    s.debugger.disassemblyCache.push_back(std::move(record));

    // The old entry must be gone afterwards, which shows that the lines are replaced and not
    // appended to.
    QStringList lines{"old"};
    s.debugger.rangeStart = 0x100;
    s.debugger.rangeEnd = 0x1FF;
    s.debugger.disassemblyLines(lines);
    EXPECT_EQ(lines, QStringList({"cached"}));
    EXPECT_EQ(s.debugger.disassemblies, 0);

    // A range inside the cached one is another range: it is disassembled.
    s.debugger.rangeStart = 0x180;
    // The range is now 0x180 to 0x1FF. Its addresses are covered by the cached block, but a
    // listing is chosen by equal start and end.
    s.debugger.disassemblyLines(lines);
    EXPECT_EQ(lines, QStringList({"new listing"}));
    EXPECT_EQ(s.debugger.disassemblies, 1);

    // The range is changed along with the flag, because the earlier ranges are in the cache and
    // would be answered from there.
    s.debugger.listable = false;
    s.debugger.rangeStart = 0x200;
    s.debugger.rangeEnd = 0x2FF;
    s.debugger.disassemblyLines(lines);
    EXPECT_EQ(lines, QStringList({"new listing"})) << "no listing leaves the list as it was";
}

namespace {
// Adds a block whose lines are numbered from 1 in the order of the given addresses, with 4 bytes
// to a line. The line map is sorted after the last line is added, before the block is handed to
// the cache for lookups.
void addBlock(SymbolicDebuggerInterface &debugger, uint64_t start, uint64_t end, std::initializer_list<uint64_t> lines)
{
    auto record = std::make_unique<SymbolicDebuggerInterface::DisassemblyBlock>();
    record->start = start;
    record->end = end;
    int line = 1;
    for (uint64_t address : lines)
        record->lineMap.addLine(line++, address, 4);
    record->lineMap.sort();
    debugger.disassemblyCache.push_back(std::move(record));
}
} // namespace

TEST(FrontEndState, BlocksAreFoundByAddressAndRangeAndMapLinesAndAddresses)
{
    Session s;
    // The blocks overlap from 0x1008 up to 0x1010. An address in that part, such as 0x100C,
    // belongs to both, and the one added first is returned.
    addBlock(s.debugger, 0x1000, 0x1010, {0x1000, 0x1004, 0x1008});
    addBlock(s.debugger, 0x1008, 0x1020, {0x1008, 0x100C});
    EXPECT_EQ(s.debugger.findBlockContaining(0x100C)->start, 0x1000u) << "the first block that holds it";
    EXPECT_EQ(s.debugger.findBlockContaining(0x1010)->start, 0x1008u) << "the end is not in a block";
    EXPECT_EQ(s.debugger.findBlockContaining(0x1020), nullptr);
    EXPECT_EQ(s.debugger.findBlock(0x1008, 0x1020)->start, 0x1008u);
    // Finding a block by range needs both ends to match: this start belongs to one block and this
    // end to the other.
    EXPECT_EQ(s.debugger.findBlock(0x1008, 0x1010), nullptr);

    // 0x1012 lies in the second block alone, so that block's bounds become the current range, and
    // line numbers are then counted within it.
    s.debugger.selectDisassemblyRange(0x1012);
    EXPECT_EQ(s.debugger.rangeStart, 0x1008u);
    EXPECT_EQ(s.debugger.rangeEnd, 0x1020u);
    EXPECT_EQ(s.debugger.lineToAddress(2), 0x100C);
    EXPECT_EQ(s.debugger.lineToAddress(3), -1);
    EXPECT_EQ(s.debugger.addressToLine(0x1004), 2);
    EXPECT_EQ(s.debugger.addressToLine(0x1006), -1) << "no instruction starts there";

    // Outside every block the debugger chooses the range, and no block holds it yet.
    const struct {
        // With no memory map the window is the address plus and minus 0x100, with the start held
        // at 0: 0x80 gives 0 to 0x180, and 0x3000 gives 0x2F00 to 0x3100.
        uint64_t address, start, end;
    } ranges[] = {{0x100, 0, 0x200}, {0x80, 0, 0x180}, {0x3000, 0x2F00, 0x3100}};
    for (const auto &range : ranges) {
        EXPECT_EQ(s.debugger.addressToLine(range.address), -1);
        // The lookup found no line, but it has still moved the current range; a caller must expect
        // that side effect.
        EXPECT_EQ(s.debugger.rangeStart, range.start) << std::hex << range.address;
        EXPECT_EQ(s.debugger.rangeEnd, range.end) << std::hex << range.address;
    }
    EXPECT_EQ(s.debugger.lineToAddress(1), -1) << "the current range has no block";
    EXPECT_EQ(SymbolicDebuggerInterface::disassemblyRangeEnd(0x7FFF00001000, 256), 0x7FFF00001100u)
        << "a host program's window stays above 4 GiB";
    // Adding 256 here passes the top of 64 bits and would wrap to 0x80, below the start. The end
    // is set to 0xFFFFFFFF instead.
    EXPECT_EQ(SymbolicDebuggerInterface::disassemblyRangeEnd(0xFFFFFFFFFFFFFF80, 256), 0xFFFFFFFFu);
}

TEST(FrontEndState, TheMemorySnapshotIsReadOnlyForARangeItDoesNotHold)
{
    Session s;
    // Each byte is the low byte of its own address, so position 3 of a snapshot from 0x2000 must
    // be 0x03.
    for (uint64_t address = 0x2000; address < 0x2010; ++address)
        s.target.memory.bytes[address] = uint8_t(address);
    EXPECT_FALSE(s.debugger.snapshotCovers(0x2000, 0)) << "no snapshot holds nothing";
    s.debugger.loadSnapshot(0x2000, 8);
    ASSERT_EQ(s.debugger.codeCache.size(), 8u);
    EXPECT_EQ(s.debugger.codeCache[3], 0x03);
    // The number of reads is noted, and checked to be above zero, so that an equal number later
    // means no new read.
    const size_t reads = s.target.memory.reads.size();
    EXPECT_GT(reads, 0u);
    // 0x2004 + 4 = 0x2008 is exactly where the snapshot ends, so the request is still covered.
    s.debugger.loadSnapshot(0x2004, 4);
    EXPECT_EQ(s.target.memory.reads.size(), reads) << "held already";
    EXPECT_EQ(s.debugger.codeCacheStart, 0x2000u);
    EXPECT_TRUE(s.debugger.snapshotCovers(0x2000, 8));
    // One byte more reaches 0x2009, past the end, and a partly covered range counts as not
    // covered.
    EXPECT_FALSE(s.debugger.snapshotCovers(0x2004, 5));
    EXPECT_FALSE(s.debugger.snapshotCovers(0x1FFF, 1));

    const uint8_t bytes[] = {9, 8, 7, 6};
    // 0x2002 to 0x2005 lies inside the held 0x2000 to 0x2007, so the snapshot stays as it is.
    s.debugger.storeSnapshot(0x2002, 4, bytes);
    EXPECT_EQ(s.debugger.codeCacheStart, 0x2000u) << "held already: the bytes are not taken";
    s.debugger.storeSnapshot(0x3000, 4, bytes);
    EXPECT_EQ(s.debugger.codeCacheStart, 0x3000u);
    // A range that is not held replaces the snapshot as a whole; the old bytes are not joined to
    // the new ones.
    EXPECT_EQ(s.debugger.codeCache, std::vector<uint8_t>({9, 8, 7, 6}));
}

TEST(FrontEndState, AGroupsRegistersComeWithItsInformationWord)
{
    Session s;
    s.window.mapText = "<Root><RegisterGroup name='A' start='0' default_visible='Yes' default_open='Yes'>"
                       "<Register name='R' start='0' size='4'/></RegisterGroup>"
                       "<RegisterGroup name='B' start='0x10' default_open='Yes'/></Root>";
    // An arbitrary start value, which shows below that a failed lookup does not write to the word.
    uint32_t information = 99;
    EXPECT_EQ(s.debugger.groupRegisters("C", information), nullptr);
    EXPECT_EQ(information, 99u) << "an unknown group leaves the word alone";
    ASSERT_NE(s.debugger.groupRegisters("A", information), nullptr);
    // Bit 0 stands for visible by default and bit 1 for open by default. A has both, 1 + 2 = 3,
    // and B is just open, which gives 2.
    EXPECT_EQ(information, 3u);
    EXPECT_EQ(registerNames(s.debugger.groupRegisters("B", information)), "");
    EXPECT_EQ(information, 2u);
}
