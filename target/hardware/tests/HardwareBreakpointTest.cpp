/*
 * Each test drives the target through a fake debug interface and then checks two things: the
 * logged calls and the words left in the byte image. A breakpoint in RAM changes the image when it
 * is inserted. One in flash is queued in the session's pendingFlashWrites and reaches the image at
 * the next commit, whether that comes from commitFlashWrites, insertBreakpoints or disconnect. The
 * later tests put a memkit loader into that path. The target holds such a loader by plain pointer,
 * so these tests withdraw it with setLoaderMemoryInterface(nullptr) before the local loader goes
 * out of scope.
 */
#include "BreakpointTestFixture.h"

#include "base/core/HException.h"
#include "base/core/Path.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "elf/ElfFile.h"
#include "elf/ElfSection.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterfaceV1.h"
#include "target/flashloader/tests/FlashAlgorithmFiles.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/debug/ARMv7MDebugInterface.h"
#include "target/trace/ARMArch5SoftwareBreakpoint.h"
#include "target/trace/ARMDISoftwareBreakpoint.h"

namespace {

class HardwareBreakpointTest : public BreakpointFixture
{
protected:
    // Counts requests for the shared unit, which is asked for at address 0. The filter matches
    // substrings, so "hardwareBreakpoint 0x1000" or "hardwareBreakpoint 0x20000100" is not
    // counted: neither has "0x0" right after the space.
    int units(const ImageLayer &layer) const { return int(layer.calls.filter("hardwareBreakpoint 0x0").size()); }
};

TEST_F(HardwareBreakpointTest, TheCoreAndTheProjectChooseTheKindOfSoftwareBreakpoint)
{
    struct Case {
        const char *core;
        const char *doNotUseBkpt;
        bool di;
    };
    // ARMv4T cores have no BKPT instruction, so ARM7TDMI and ARM920T get the DI kind even when the
    // project permits BKPT. ARM926EJ-S is ARMv5 and has it. Cortex-M4 appears twice to show that
    // the project option alone can switch the kind.
    const Case cases[] = {
        {"ARM7TDMI", "No", true},    {"ARM920T", "No", true},  {"ARM926EJ-S", "No", false},
        {"Cortex-M4", "No", false},  {"Cortex-M4", "Yes", true},
    };
    for (const Case &c : cases) {
        set("arm_target_do_not_use_bkpt", c.doNotUseBkpt);
        connectTo(c.core);
        EXPECT_EQ(target.usesDISoftwareBreakpoints(), c.di) << c.core << " " << c.doNotUseBkpt;
        ARMSoftwareBreakpoint *b = software(Ram);
        // The two casts are checked as opposites, so a null result or a breakpoint of some third
        // type fails one of them in either case.
        EXPECT_EQ(dynamic_cast<ARMDISoftwareBreakpoint *>(b) != nullptr, c.di) << c.core;
        EXPECT_EQ(dynamic_cast<ARMArch5SoftwareBreakpoint *>(b) != nullptr, !c.di) << c.core;
        // Ends the session so that the next case connects afresh with its own core type.
        target.disconnect();
    }
}

// A Cortex-M layer whose FPB is of revision 0, which matches only the code region.
class RevisionZeroFPBLayer : public FakeLayer<ARMv7MDebugInterface>
{
public:
    using FakeLayer::FakeLayer;
    uint32_t readROMTableBase() override { return 0; }
    // The assigned value is also the result, so the core counts as halted at once and the call
    // reports success.
    bool enterDebugState() override { return halted = true; }
    void exitDebugState(bool) override { halted = false; }
};

// RAM above the code region takes a planted instruction although no FPB comparator reaches it.
TEST_F(HardwareBreakpointTest, ASoftwareBreakpointIsPossibleInRAMThatTheFPBCannotMatch)
{
    set("arm_core_type", "Cortex-M3");
    // Binds by hand because connectTo would connect an ImageDebugInterface layer, which is not the
    // ARMv7-M one needed here.
    bind();
    RevisionZeroFPBLayer &layer = connectWith<RevisionZeroFPBLayer>();
    layer.fpbRevision = 0;
    target.memorySegments().clear();
    target.memorySegments().add(0x20000000, 0x2000FFFF, MemorySegment::ReadWrite, false, "RAM");
    // Ram is 0x20000100, and a revision 0 FPB compares addresses below 0x20000000, so a hardware
    // breakpoint is refused. The next check passes because the address lies in a writable segment.
    EXPECT_FALSE(layer.canSetHardwareBreakpointAt(Ram));
    EXPECT_TRUE(target.softwareBreakpointPossible(Ram));
    // The segment list was cleared above and holds just RAM, so this address belongs to no
    // segment, and a software breakpoint is still reported as possible.
    EXPECT_TRUE(target.softwareBreakpointPossible(Flash));
}

// The unit recognises a planted instruction by its value and not by its address, which is why any
// number of breakpoints can share it. The target counts the users: the first one takes the unit,
// and the last one to go gives it back.
TEST_F(HardwareBreakpointTest, ARM7SoftwareBreakpointsShareOneWatchpointUnit)
{
    ImageLayer &layer = connectTo("ARM7TDMI");
    ARMSoftwareBreakpoint *first = software(Ram, ARMBreakpoint::ARMInstruction);
    ARMSoftwareBreakpoint *second = software(Ram + 8, ARMBreakpoint::ARMInstruction);
    EXPECT_EQ(units(layer), 1);
    EXPECT_EQ(target.session()->breakpointWatchpointUsers, 2);
    auto *unit = static_cast<ImageLayer::HardwareUnit *>(target.session()->breakpointWatchpoint);
    ASSERT_NE(unit, nullptr);
    // This is the same word that insertBreakpoints plants at Ram below. Both halfwords are equal,
    // so the pattern reads the same in either half of a word.
    EXPECT_EQ(unit->value, 0xDFFFDFFFu);
    EXPECT_EQ(unit->mask, 0x00010001u);
    EXPECT_EQ(unit->flags, 4u);

    target.insertBreakpoints();
    EXPECT_EQ(word(Ram), 0xDFFFDFFFu);
    EXPECT_TRUE(layer.calls.contains("unit in"));
    // The count drops from 2 to 1. The unit has to stay in, because the second breakpoint still
    // depends on it to stop the core.
    target.deleteBreakpoint(first);
    EXPECT_FALSE(layer.calls.contains("unit out"));
    target.deleteBreakpoint(second);
    EXPECT_TRUE(layer.calls.contains("unit out"));
    // A null pointer together with a zero count marks the unit as free, so the next acquire asks
    // the debug interface for a new one.
    EXPECT_EQ(target.session()->breakpointWatchpoint, nullptr);
    EXPECT_EQ(word(Ram), 0xE3A00001u);
    EXPECT_EQ(target.releaseBreakpointWatchpoint(), 0); // nothing left to release

    // The shared unit counts its users the same way when taken directly.
    EXPECT_EQ(target.acquireBreakpointWatchpoint(), 1);
    EXPECT_EQ(target.acquireBreakpointWatchpoint(), 2);
    // The call log was not cleared, so this is the one request from the breakpoints above plus one
    // for the two direct acquires.
    EXPECT_EQ(units(layer), 2);
    EXPECT_EQ(target.releaseBreakpointWatchpoint(), 1);
    EXPECT_EQ(target.releaseBreakpointWatchpoint(), 0);
    EXPECT_EQ(layer.calls.filter("unit out").size(), 2);
}

TEST_F(HardwareBreakpointTest, HardwareAndTraceRequestsGoToTheDebugInterface)
{
    ImageLayer &layer = connectTo("Cortex-M4");
    // The last argument demands a hardware breakpoint. The address is in flash, where a software
    // breakpoint would otherwise have been queued for programming.
    ARMBreakpoint *forced = target.setBreakpoint(Flash, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    EXPECT_TRUE(layer.calls.contains("hardwareBreakpoint 0x1000"));
    EXPECT_EQ(target.findBreakpoint(Flash, true), forced);

    layer.etm[ARMETMInterface::ETMCCR] = 0x4; // four comparator pairs
    // The register value was changed after connecting, so the layer has to identify the ETM again
    // before it knows of any comparators for the trace point.
    layer.identify();
    ARMBreakpoint *trace =
        target.setBreakpoint(Ram, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | ARMBreakpoint::TraceStart, false);
    EXPECT_NE(dynamic_cast<ARMETMTracepoint *>(trace), nullptr);
    // The one entry is the forced hardware breakpoint. Deleting the trace point must therefore
    // work for an object that is not in this list.
    EXPECT_EQ(target.breakpoints()->all().size(), 1u); // the ETM keeps its trace points
    target.deleteBreakpoint(trace);
    target.deleteBreakpoint(forced);
    EXPECT_TRUE(layer.calls.contains("unit out"));
    EXPECT_TRUE(target.breakpoints()->all().empty());

    // In monitor mode an ARMv4T core gets hardware breakpoints without being asked.
    target.disconnect();
    set("arm_target_monitor_mode_debug", "Yes");
    ImageLayer &monitor = connectTo("ARM7TDMI");
    EXPECT_EQ(dynamic_cast<ARMSoftwareBreakpoint *>(
                  target.setBreakpoint(Ram, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false)),
              nullptr);
    // The whole log is compared, so this also shows that no watchpoint unit was requested at
    // address 0, as a software breakpoint on this core would have done.
    EXPECT_EQ(monitor.calls, QStringList({"hardwareBreakpoint 0x20000100"}));
}

TEST_F(HardwareBreakpointTest, ABreakpointAtAnInstructionIsTemporaryAndOfItsInstructionSet)
{
    ImageLayer &layer = connectTo("Cortex-M4");
    // The second argument picks the instruction set, true for ARM and false for Thumb, and the
    // third asks for a hardware breakpoint. The three calls in this test cover ARM, Thumb and
    // hardware in turn.
    auto *arm = dynamic_cast<ARMSoftwareBreakpoint *>(target.setStepBreakpoint(Ram, true, false));
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->isArmInstruction());
    EXPECT_TRUE(arm->isTemporary());
    auto *thumb = dynamic_cast<ARMSoftwareBreakpoint *>(target.setStepBreakpoint(Ram + 8, false, false));
    ASSERT_NE(thumb, nullptr);
    EXPECT_FALSE(thumb->isArmInstruction());
    ARMBreakpoint *hardware = target.setStepBreakpoint(Flash, false, true);
    EXPECT_EQ(dynamic_cast<ARMSoftwareBreakpoint *>(hardware), nullptr);
    EXPECT_TRUE(hardware->isTemporary());
    EXPECT_TRUE(layer.calls.contains("hardwareBreakpoint 0x1000"));
}

// A temporary breakpoint on top of a user one: the instruction is planted once, so whichever
// goes first, the code comes back.
TEST_F(HardwareBreakpointTest, TwoBreakpointsAtOneAddressPutTheCodeBack)
{
    connectTo("Cortex-M4");
    // word() reads the raw image. A read through the target would not do here, since it hides
    // planted instructions and would look unchanged throughout.
    const uint32_t original = word(Ram);
    ARMSoftwareBreakpoint *user = software(Ram);
    ARMBreakpoint *temporary = target.setStepBreakpoint(Ram, false, false);
    target.insertBreakpoints();
    EXPECT_NE(word(Ram), original);
    // Both breakpoints cover the same halfword. If the second one had saved what it found after
    // the first was planted, it would hold the breakpoint instruction itself, and the last
    // deletion would write that back instead of the code.
    target.deleteBreakpoint(user);
    target.deleteBreakpoint(temporary);
    EXPECT_EQ(word(Ram), original);
}

TEST_F(HardwareBreakpointTest, FlashBreakpointsNeedALoaderThatCanPlantThem)
{
    connectTo("Cortex-M4");
    RecordingMemory loader;
    target.setLoaderMemoryInterface(&loader);
    EXPECT_FALSE(target.supportsFlashBreakpoints());
    try {
        // The refusal comes when the breakpoint is set and not when it is inserted, so the user
        // learns of it at once and the list below stays empty.
        software(Flash);
        FAIL() << "a flash breakpoint was accepted";
    } catch (const DebuggerBreakpointFailure &e) {
        EXPECT_EQ(e.message, "Loader does not support flash breakpoints");
    }
    EXPECT_TRUE(target.breakpoints()->all().empty());
    EXPECT_NE(software(Ram), nullptr); // RAM needs no loader
    target.setLoaderMemoryInterface(nullptr);
    // With no loader installed nothing stands in the way: other tests here program flash straight
    // through the debug interface.
    EXPECT_TRUE(target.supportsFlashBreakpoints());
}

TEST_F(HardwareBreakpointTest, DeletingHaltsTheCoreAndKeepsPermanentBreakpoints)
{
    ImageLayer &layer = connectTo("Cortex-M4");
    target.debugBegin();
    ARMSoftwareBreakpoint *b = software(Ram, ARMBreakpoint::ARMInstruction);
    target.go(); // plants it and runs
    // 0xE1200070 is the ARM encoding of BKPT #0. It fills the whole word because the breakpoint
    // was set with ARMInstruction; a Thumb one would replace two bytes.
    EXPECT_EQ(word(Ram), 0xE1200070u);
    ARMSoftwareBreakpoint *whileRunning = software(Ram + 8, ARMBreakpoint::ARMInstruction);
    EXPECT_TRUE(whileRunning->isPlanted()); // inserted at once: the core is running

    layer.calls.clear();
    target.deleteBreakpoint(b);
    // The order matters: the core is halted before its code changes and runs again afterwards,
    // with the original MOV back in place. The log was cleared just before, so these are all the
    // calls that the deletion made.
    EXPECT_EQ(layer.calls, QStringList({"stop", "writeInstruction 0x20000100 0xe3a00001 4", "run"}));
    EXPECT_EQ(target.breakpoints()->all().size(), 1u);
    // Built directly and not through setBreakpoint, so the target's list does not know it.
    // Deleting it must not even halt the core, hence the count of 3 calls is unchanged.
    ARMArch5SoftwareBreakpoint stray(pending(), target, Ram + 32, 0, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute);
    target.deleteBreakpoint(&stray); // not listed: nothing happens
    EXPECT_EQ(layer.calls.size(), 3);

    ARMBreakpoint *permanent = target.setBreakpoint(Ram + 16, 0, 0, 0xFFFFFFFF, 0,
                                                    ARMBreakpoint::Execute | ARMBreakpoint::Permanent, false);
    try {
        target.deleteBreakpoint(permanent);
        FAIL() << "a permanent breakpoint was deleted";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot delete permanent breakpoint");
    }
    // The two left are the one set while the core ran and the permanent one, which stays listed
    // after the refused deletion.
    EXPECT_EQ(target.breakpoints()->all().size(), 2u);
    target.debugEnd();
}

TEST_F(HardwareBreakpointTest, APokeScriptWritesTheInstructionsWithTheCoreStopped)
{
    set("target_poke_instruction_script", "poke($(address), $(instruction), $(size))");
    ImageLayer &layer = connectTo("Cortex-A9");
    // The offset 0xA puts this Thumb breakpoint in the upper half of a word, so the script must be
    // given the exact halfword address 0x2000010a and a size of 2.
    ARMSoftwareBreakpoint *thumb = software(Ram + 0xA);
    ARMSoftwareBreakpoint *arm = software(Ram, ARMBreakpoint::ARMInstruction);
    layer.calls.clear();
    target.insertBreakpoints();
    thumb->remove();
    // Insertion follows the order in which the breakpoints were set, Thumb first. The third script
    // puts back 0x0 because the image held nothing at that address when the breakpoint was
    // planted.
    EXPECT_EQ(host.scripts, std::vector<QString>({"Poke Instruction: \npoke(0x2000010a, 0xbe00, 2)",
                                                  "Poke Instruction: \npoke(0x20000100, 0xe1200070, 4)",
                                                  "Poke Instruction: \npoke(0x2000010a, 0x0, 2)"}));
    EXPECT_TRUE(host.messages.contains("Executing Poke Instruction script poke(0x20000100, 0xe1200070, 4)"));
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "group: Executing poke instruction script"), 3);
    EXPECT_EQ(layer.calls.filter("writeInstruction").size(), 0);
    // Each script run has its own stop and run, two for the insertions and one for the removal.
    // Nothing goes through writeInstruction, since the script takes its place.
    EXPECT_EQ(layer.calls.filter("stop").size(), 3);
    EXPECT_EQ(layer.calls.filter("run").size(), 3);
    EXPECT_TRUE(arm->isPlanted());

    host.failScripts = true;
    EXPECT_THROW(target.pokeInstruction(Ram, 0, true), HException);
    host.failScripts = false;
}

TEST_F(HardwareBreakpointTest, DynamicFlashBreakpointsWaitForOneProgrammingPass)
{
    ImageLayer &layer = connectTo("Cortex-M4");
    layer.putLittleEndian(Flash + 4, 0xBF00BF00, 4);
    // The two flash breakpoints are chosen to touch: one covers 0x1002 to 0x1003, the other 0x1004
    // to 0x1005. They lie in different words but can be written as one block.
    ARMSoftwareBreakpoint *first = software(Flash + 2);
    software(Flash + 4);
    software(Ram + 0x8000); // another segment: programmed apart
    for (ARMRangedBreakpoint *b : target.breakpoints()->all())
        b->insertIntoTarget();
    // Inserting into flash only queues the write, so the image is unchanged and two entries wait.
    // The RAM breakpoint adds neither a queue entry nor a byte write.
    EXPECT_EQ(word(Flash), 0x46C04770u);
    EXPECT_EQ(pending().size(), 2u);
    EXPECT_TRUE(layer.byteWrites.isEmpty());

    target.commitFlashWrites();
    // The halfword at 0x1002 is the upper half of this little-endian word, so 0x46C0 becomes
    // 0xBE00 and 0x4770 stays. In the next word the breakpoint is in the lower half, which turns
    // 0xBF00BF00 into 0xBF00BE00.
    EXPECT_EQ(word(Flash), 0xBE004770u);
    EXPECT_EQ(word(Flash + 4), 0xBF00BE00u);
    EXPECT_EQ(layer.byteWrites, QStringList({"write 0x1002 4"}));
    EXPECT_TRUE(pending().empty());

    // Taking one out waits for the next pass as well; reads show the code all along.
    target.deleteBreakpoint(first);
    EXPECT_EQ(word(Flash), 0xBE004770u);
    // The raw word still holds the breakpoint instruction, but a read through the target fills in
    // the saved 0x46C0 even though the breakpoint has been deleted, because its removal is still
    // queued.
    EXPECT_EQ(target.peekUint32(Flash), 0x46C04770u);
    // Inserting also commits what is queued, so the deleted breakpoint's code returns in the same
    // pass.
    target.insertBreakpoints();
    EXPECT_EQ(word(Flash), 0x46C04770u);
}

TEST_F(HardwareBreakpointTest, AFlashProgrammingPassStopsARunningCoreAndLetsItRunAgain)
{
    // A monitor-mode layer is never stopped for an access; any other running core is, once.
    for (const bool accessNeedsStop : {true, false}) {
        ImageLayer &layer = connectTo("Cortex-M4");
        layer.accessNeedsStop = accessNeedsStop;
        software(Flash + 2)->insertIntoTarget();
        // The core is marked as running after the breakpoint has been queued and before the log is
        // cleared, so a stop or run recorded below can only come from the commit.
        layer.setHalted(false);
        layer.calls.clear();
        target.commitFlashWrites();
        EXPECT_EQ(word(Flash), 0xBE004770u);
        EXPECT_EQ(layer.calls, accessNeedsStop ? QStringList({"stop", "run"}) : QStringList()) << accessNeedsStop;
        target.clearAllBreakpoints();
        target.commitFlashWrites();
        target.disconnect(true);
    }
}

TEST_F(HardwareBreakpointTest, PermanentFlashBreakpointsAreAdoptedWithinTheSession)
{
    connectTo("Cortex-M4", "Permanent");
    MemoryLoadFile program({{"text", Flash, 8, {0x70, 0x47, 0xC0, 0x46, 0x00, 0xBF, 0x00, 0xBF}}});
    ARMSoftwareBreakpoint *b = software(Flash + 4);
    ARMSoftwareBreakpoint *outside = software(Flash + 0x100);
    // Plants into the program's data and not into the device. Only b lies within the file's 8
    // bytes, which end at Flash + 7; the one at Flash + 0x100 has nothing to be baked into and
    // stays unplanted.
    target.insertSoftwareBreakpoints(&program);
    LoadFileSectionInterface *text = program.sections().at(0);
    // The breakpoint 0xBE00 is stored low byte first, so byte 4 is 00, as it was in the NOP
    // 0xBF00, and byte 5 alone changes.
    EXPECT_EQ(text->data(true)[4], 0x00);
    EXPECT_EQ(text->data(true)[5], 0xBE);
    EXPECT_EQ(text->data(false)[5], 0xBF); // the file's own bytes stay as they were
    EXPECT_TRUE(b->isPlanted());
    EXPECT_FALSE(outside->isPlanted());

    // Deleting leaves the breakpoint in flash; a new one at the address takes it over.
    target.deleteBreakpoint(outside);
    target.deleteBreakpoint(b);
    target.insertBreakpoints();
    // Only the removal of b waits, because the other breakpoint was never planted and has nothing
    // to undo.
    ASSERT_EQ(pending().size(), 1u);
    ARMSoftwareBreakpoint *again = software(Flash + 4);
    EXPECT_TRUE(again->plantedAt(Flash + 4));
    // Taking over cancels the queued removal. Had it stayed, the next commit would have put the
    // code back under a breakpoint that counts as planted.
    EXPECT_TRUE(pending().empty());
    uint32_t address, size, saved;
    again->plantInfo(address, size, saved);
    // The saved halfword is the file's NOP, handed on from the deleted breakpoint. It cannot have
    // come from the device, since this test never downloads the program.
    EXPECT_EQ(saved, 0xBF00u);

    // A download over the address drops what waited for it: the file's code is what goes there.
    target.deleteBreakpoint(again);
    ASSERT_EQ(pending().size(), 1u);
    target.insertSoftwareBreakpoints(&program);
    EXPECT_TRUE(pending().empty());
}

// A breakpoint set in flash before a download is programmed with the program; one deleted before
// it, or set outside the file, is not.
TEST_F(HardwareBreakpointTest, ADownloadProgramsTheFlashBreakpointsWithTheProgram)
{
    connectTo("Cortex-M4");
    software(Flash + 2);
    // Deleted before it was ever planted, so there is no trace of it: the NOP at Flash + 6 reaches
    // the loader as it is in the file.
    target.deleteBreakpoint(software(Flash + 6));
    software(Flash + 0x100);
    RecordingMemory loader;
    // Installed after the breakpoints are set, because this loader does not support flash
    // breakpoints and setting one in flash with it in place would be refused.
    target.setLoaderMemoryInterface(&loader);
    MemoryLoadFile program({{"text", Flash, 8, {0x70, 0x47, 0xC0, 0x46, 0x00, 0xBF, 0x00, 0xBF}}});
    // Has to come before the download, which sends the program's data with the breakpoints already
    // in it.
    target.insertSoftwareBreakpoints(&program);
    target.downloadFile(&program, "program.elf", true, false);
    std::vector<uint8_t> programmed;
    for (uint32_t a = Flash; a < Flash + 8; ++a)
        programmed.push_back(loader.bytes[a]);
    // Bytes 2 and 3 were C0 46 in the file and are now 00 BE, the breakpoint at Flash + 2. The
    // other six bytes are the file's own.
    EXPECT_EQ(programmed, std::vector<uint8_t>({0x70, 0x47, 0x00, 0xBE, 0x00, 0xBF, 0x00, 0xBF}));
    EXPECT_EQ(loader.bytes.count(Flash + 0x100), 0u);
    target.setLoaderMemoryInterface(nullptr);
}

TEST_F(HardwareBreakpointTest, ReadsHidePlantedInstructionsInEveryWidthAndByteOrder)
{
    ImageLayer &layer = connectTo("Cortex-A9");
    layer.putLittleEndian(Ram + 4, 0x46C04770, 4);
    software(Ram + 6);                                  // saved 0x46C0
    software(Ram + 8, ARMBreakpoint::ARMInstruction);   // saved 0 (nothing there)
    software(Ram, ARMBreakpoint::ARMInstruction);       // saved 0xE3A00001
    software(Ram + 12);                                 // never planted
    target.insertBreakpoints();
    // insertBreakpoints planted all four, so the last one set is taken out again to leave it
    // listed but unplanted.
    target.breakpoints()->all().back()->removeFromTarget();
    static_cast<ARMSoftwareBreakpoint *>(target.breakpoints()->all().back())->remove();

    for (bool bigEndian : {false, true}) {
        target.setMemoryBigEndian(bigEndian);
        uint8_t bytes[12] = {};
        // Works on a buffer that was already read and overwrites just the places where a
        // breakpoint is planted. Bytes 4 and 5 belong to no breakpoint and keep the zeros they
        // started with.
        target.restoreBreakpointBytes(Ram, 12, bytes);
        const uint8_t expectedBytes[2][12] = {
            {0x01, 0x00, 0xA0, 0xE3, 0, 0, 0xC0, 0x46, 0, 0, 0, 0},
            {0xE3, 0xA0, 0x00, 0x01, 0, 0, 0x46, 0xC0, 0, 0, 0, 0},
        };
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 12),
                  std::vector<uint8_t>(expectedBytes[bigEndian], expectedBytes[bigEndian] + 12));

        uint16_t halves[6] = {1, 1, 1, 1, 1, 1};
        target.restoreBreakpointHalfWords(Ram, 6, halves);
        // The third entry keeps its 1 because the breakpoint at Ram + 6 covers only the fourth.
        // The last two become 0, the word saved at Ram + 8. In big-endian order the upper half of
        // 0xE3A00001 comes first.
        const uint16_t expectedHalves[2][6] = {{0x0001, 0xE3A0, 1, 0x46C0, 0, 0}, {0xE3A0, 0x0001, 1, 0x46C0, 0, 0}};
        EXPECT_EQ(std::vector<uint16_t>(halves, halves + 6),
                  std::vector<uint16_t>(expectedHalves[bigEndian], expectedHalves[bigEndian] + 6));

        uint32_t words[3] = {0x11111111, 0x22222222, 0x33333333};
        target.restoreBreakpointWords(Ram, 3, words);
        EXPECT_EQ(words[0], 0xE3A00001u);
        // The breakpoint at Ram + 6 covers half of the word at Ram + 4. That is the upper half in
        // little-endian order and the lower half in big-endian order; the other half keeps the
        // 0x2222 that was passed in.
        EXPECT_EQ(words[1], bigEndian ? 0x222246C0u : 0x46C02222u);
        EXPECT_EQ(words[2], 0u);

        // A breakpoint that straddles the end of the range stays as read.
        uint8_t cut[10];
        std::fill(cut, cut + 10, 0xAA);
        // The range ends at Ram + 9, while the ARM breakpoint at Ram + 8 reaches to Ram + 11, so
        // its two bytes inside the range are left alone.
        target.restoreBreakpointBytes(Ram, 10, cut);
        EXPECT_EQ(cut[8], 0xAA);
        EXPECT_EQ(cut[9], 0xAA);
    }
    target.setMemoryBigEndian(false);
}

TEST_F(HardwareBreakpointTest, RefreshPlantsAgainWhatAResetWiped)
{
    ImageLayer &layer = connectTo("Cortex-A9");
    ARMSoftwareBreakpoint *b = software(Ram, ARMBreakpoint::ARMInstruction);
    b->insert();
    layer.calls.clear();
    // The planted instruction is compared with memory first; as it is still there, nothing is
    // written and the log stays empty.
    target.refreshSoftwareBreakpoints();
    EXPECT_TRUE(layer.calls.isEmpty()); // still there

    layer.putLittleEndian(Ram, 0xE3A00002, 4); // a new download put other code there
    target.refreshSoftwareBreakpoints();
    EXPECT_EQ(word(Ram), 0xE1200070u);
    b->remove();
    // The refresh also has to renew the saved code. With the old value, removal would write
    // 0xE3A00001 over the newly downloaded 0xE3A00002.
    EXPECT_EQ(word(Ram), 0xE3A00002u);
}

TEST_F(HardwareBreakpointTest, EveryWayOfEndingTheSessionLeavesFlashClean)
{
    for (const char *mode : {"Dynamic", "Permanent"}) {
        ImageLayer &layer = connectTo("Cortex-M4", mode);
        software(Flash)->insert();
        // Programmed now, or baked into the download for a permanent one.
        target.commitFlashWrites();
        // The queue is emptied and the planted word written by hand, so both modes reach the
        // disconnect in the same state: breakpoint in flash, nothing waiting. 0xBE00 sits in the
        // lower half, over the BX LR at Flash.
        target.session()->pendingFlashWrites.clear();
        layer.putLittleEndian(Flash, 0x46C0BE00, 4);
        target.disconnect();
        // The session is gone, so word() reads the copy that the layer stored in image when it was
        // destroyed.
        EXPECT_EQ(word(Flash), 0x46C04770u) << mode;
    }

    // A removal that fails still lets the flash be programmed, and the failure is reported.
    set("target_poke_instruction_script", "poke($(address))");
    connectTo("Cortex-M4");
    software(Ram, ARMBreakpoint::ARMInstruction)->insert();
    software(Flash)->insert();
    target.commitFlashWrites();
    // The scripts fail only from here on, after both breakpoints were planted. The RAM removal
    // needs the script and fails; the flash is restored all the same, and the disconnect reports
    // the failure as a message without throwing.
    host.failScripts = true;
    target.disconnect();
    host.failScripts = false;
    EXPECT_EQ(target.session(), nullptr);
    EXPECT_EQ(word(Flash), 0x46C04770u);
    EXPECT_TRUE(host.messages.contains("Cannot remove the breakpoint at 0x20000100: "
                                       "Poke instruction script failed at 0x20000100"));

    // A target dropped while connected does the same.
    set("target_poke_instruction_script", "");
    {
        TestHardwareTarget dropped(&host);
        dropped.setProjectSystem(system.get());
        dropped.setProject(project, debug);
        auto made = std::make_unique<ImageLayer>(&dropped);
        // The reference is taken before the unique_ptr is moved into the target. The layer then
        // belongs to the target, so it may be used only until the end of this block.
        ImageLayer &layer = *made;
        layer.keep = &image;
        layer.putLittleEndian(Flash, 0x46C04770, 4);
        dropped.nextDebugInterface = std::move(made);
        dropped.connect(QString(), false);
        dropped.memorySegments().add(0x0, 0xFFFF, MemorySegment::ReadOnly, false, "FLASH");
        dynamic_cast<ARMSoftwareBreakpoint *>(
            dropped.setBreakpoint(Flash, 0, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false))
            ->insert();
        dropped.commitFlashWrites();
        EXPECT_EQ(layer.getLittleEndian(Flash, 4), 0x46C0BE00u);
    }
    // Read after the block, when destroying the target has ended its session and its layer has
    // copied the bytes to image. The fixture's own target has no session at this point, so word()
    // looks there.
    EXPECT_EQ(word(Flash), 0x46C04770u);
}

} // namespace

namespace {

// A memkit loader whose flash has sectors of 0x100 bytes; its erases and writes are logged and
// its writes reach the device image.
class SectorLoader : public ARM_MEMKIT_RPC_MemoryInterfaceV1
{
public:
    SectorLoader(const ElfFile &file, ARMHardwareTargetInterface &target, ImageLayer &device)
        : ARM_MEMKIT_RPC_MemoryInterfaceV1(file, &target, 1000, 1000, 0), device(device)
    {
    }
    uint32_t sectorSize(uint32_t, uint32_t) override { return 0x100; }
    // Reports the whole range as erased but leaves the device image alone, so what a test finds
    // there afterwards comes from the writes.
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override
    {
        log << QString("erase 0x%1 %2").arg(address, 0, 16).arg(count);
        *erasedStart = address;
        *erasedCount = count;
    }
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        log << QString("write 0x%1 %2").arg(address, 0, 16).arg(count);
        // The attempt is logged before the throw, and the image is not touched by a failed write.
        if (failWrites)
            throw HException("Memory write operation failed");
        // The qualified call skips ImageDebugInterface::writeBytes, so the loader's writes do not
        // appear in byteWrites, which keeps showing what the target itself wrote.
        device.FakeDebugInterface::writeBytes(uint32_t(address), count, data);
    }

    ImageLayer &device;
    QStringList log;
    bool failWrites = false;
};

// Erases only half of what it is asked, as a flash with a locked half does.
class HalfEraseLoader : public SectorLoader
{
public:
    using SectorLoader::SectorLoader;
    // The base call logs the request and fills in both results, which are then narrowed to the
    // upper half. For 0x1000 and 256 bytes that is 0x1080 and 128, so a breakpoint at 0x1002 lies
    // in the part that was not erased.
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override
    {
        SectorLoader::erase(address, count, erasedStart, erasedCount);
        *erasedStart = address + count / 2;
        *erasedCount = count / 2;
    }
};

// A loader that has started and announced a transfer buffer of its own in the program's RAM.
class BufferedLoader : public SectorLoader
{
public:
    BufferedLoader(const ElfFile &file, ARMHardwareTargetInterface &target, ImageLayer &device, uint32_t buffer,
                   uint32_t size, uint32_t sector)
        : SectorLoader(file, target, device), sector(sector)
    {
        // Sets the state a started loader would have, so the target finds a running loader with a
        // buffer without any code having run on the fake core.
        running = true;
        commBuffer = buffer;
        commBufferSize = size;
    }
    uint32_t sectorSize(uint32_t, uint32_t) override { return sector; }
    void stopLoader() override { running = false; }
    uint32_t sector;
};

class MemkitFlashBreakpointTest : public BreakpointFixture
{
public:
    static void SetUpTestSuite()
    {
        // The files and the path are static, so the loader is built once for the suite and shared
        // by its tests. If the path stays empty, each test stops at its first assertion and prints
        // the build error.
        if (!files)
            files = new FlashAlgorithmFiles;
        if (loaderPath.isEmpty())
            loaderPath = files->buildMemkit("breakpoints");
    }

protected:
    static FlashAlgorithmFiles *files;
    static QString loaderPath;
};

FlashAlgorithmFiles *MemkitFlashBreakpointTest::files = nullptr;
QString MemkitFlashBreakpointTest::loaderPath;

TEST_F(MemkitFlashBreakpointTest, TwoBreakpointsInASectorAreProgrammedWithOneEraseAndOneWrite)
{
    ASSERT_FALSE(loaderPath.isEmpty()) << files->error;
    ElfFile file(false, 0, 0);
    file.load(Path(loaderPath));
    ImageLayer &layer = connectTo("Cortex-M4");
    layer.putLittleEndian(Flash + 0x80, 0xBF00BF00, 4);
    SectorLoader loader(file, target, layer);
    target.setLoaderMemoryInterface(&loader);
    EXPECT_FALSE(target.supportsFlashBreakpoints()); // the loader does not say it can
    // Must be set before the breakpoints are, since without the flag a breakpoint in flash is
    // refused.
    loader.setFlashBreakpointFlag(1);
    EXPECT_TRUE(target.supportsFlashBreakpoints());

    software(Flash + 2);
    software(Flash + 0x82);
    host.progress.clear();
    host.progressTexts.clear();
    target.insertBreakpoints();
    // Both addresses, 0x1002 and 0x1082, fall in the sector from 0x1000 to 0x10FF. Its content is
    // merged with both instructions and written back whole, because the erase covers all 256
    // bytes.
    EXPECT_EQ(loader.log, QStringList({"erase 0x1000 256", "write 0x1000 256"}));
    // The host's progress moves on once the sector is done, under the sector's own caption.
    const QString programming = "Programming 256 bytes at address 0x1000";
    EXPECT_EQ(host.progressTexts,
              QStringList({"Saving RAM and downloading flash loader", programming, programming, "Restoring RAM"}));
    EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{0, 10}, {0, 10}, {1, 10}, {1, 10}}));
    EXPECT_EQ(word(Flash), 0xBE004770u);
    EXPECT_EQ(word(Flash + 0x80), 0xBE00BF00u);
    EXPECT_EQ(word(Flash + 0x10), 0u); // the rest of the sector is written back as it was
    EXPECT_TRUE(pending().empty());

    // The breakpoints are cleared and committed while the loader is still installed, since the
    // restored code has to be programmed through it.
    target.clearAllBreakpoints();
    target.commitFlashWrites();
    target.setLoaderMemoryInterface(nullptr);
}

// Only the buffer's share that the largest sector needs is borrowed from the program, and no less
// than 8 bytes of it.
TEST_F(MemkitFlashBreakpointTest, TheTransferBufferNarrowsToTheLargestSectorWritten)
{
    ASSERT_FALSE(loaderPath.isEmpty()) << files->error;
    ElfFile file(false, 0, 0);
    file.load(Path(loaderPath));
    ImageLayer &layer = connectTo("Cortex-M4");
    const uint32_t buffer = Ram + 0x4000;
    struct Case {
        uint32_t bufferSize;
        uint32_t sector;
        uint32_t narrowed;
    };
    // The expected size is the sector, raised to at least 8 and capped at the buffer: 0x100 of
    // 0x800, then 0x80 because the buffer is smaller than the sector, then 8 for a sector of 4.
    for (const Case &c : {Case{0x800, 0x100, 0x100}, Case{0x80, 0x100, 0x80}, Case{0x800, 4, 8}}) {
        BufferedLoader loader(file, target, layer, buffer, c.bufferSize, c.sector);
        loader.setFlashBreakpointFlag(1);
        target.setLoaderMemoryInterface(&loader);
        software(Flash + 2);
        layer.byteWrites.clear();
        target.insertBreakpoints();
        EXPECT_EQ(loader.communicationBufferSize(), c.narrowed) << c.bufferSize;
        // The loader's own writes bypass this log, so a write of exactly the narrowed length at
        // the buffer is the target putting the borrowed RAM back.
        EXPECT_TRUE(layer.byteWrites.contains(QString("write 0x%1 %2").arg(buffer, 0, 16).arg(c.narrowed)))
            << layer.byteWrites.join(", ").toStdString();
        target.clearAllBreakpoints();
        target.commitFlashWrites();
        target.setLoaderMemoryInterface(nullptr);
    }
}

TEST_F(MemkitFlashBreakpointTest, AWriteThatFailsOrAnEraseThatFallsShortFailsNamingTheAddress)
{
    ASSERT_FALSE(loaderPath.isEmpty()) << files->error;
    ElfFile file(false, 0, 0);
    file.load(Path(loaderPath));
    ImageLayer &layer = connectTo("Cortex-M4");
    SectorLoader failing(file, target, layer);
    HalfEraseLoader halfErasing(file, target, layer);
    struct Case {
        SectorLoader *loader;
        const char *message;
    };
    for (const Case &c : {Case{&failing, "Cannot program flash breakpoint at 0x00001002: Memory write operation failed"},
                          Case{&halfErasing, "Cannot program flash breakpoint at 0x00001002: the sector was not erased"}}) {
        c.loader->setFlashBreakpointFlag(1);
        // Affects the first case only. The second loader keeps its own failWrites at false and
        // fails because of the range its erase reports.
        failing.failWrites = true;
        target.setLoaderMemoryInterface(c.loader);
        software(Flash + 2);
        try {
            target.insertBreakpoints();
            ADD_FAILURE() << "programmed: " << c.message;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, c.message);
        }
        // Nothing was dropped: the write waits for a loader that works, and the core runs again.
        ASSERT_EQ(pending().size(), 1u) << c.message;
        EXPECT_EQ(word(Flash), 0x46C04770u);
        failing.failWrites = false;
        // In both cases the first loader, now working, finishes the job. In the second case the
        // queued write therefore outlives a change of loader.
        target.setLoaderMemoryInterface(&failing);
        target.commitFlashWrites();
        EXPECT_TRUE(pending().empty());
        EXPECT_EQ(word(Flash), 0xBE004770u);
        target.clearAllBreakpoints();
        // Restores the original code so that the next case starts from the same flash content and
        // an empty queue.
        target.commitFlashWrites();
        EXPECT_EQ(word(Flash), 0x46C04770u);
    }
    target.setLoaderMemoryInterface(nullptr);
}

TEST_F(MemkitFlashBreakpointTest, TheRAMTheLoaderBorrowsIsPutBackWhateverTheLoaderDoes)
{
    ASSERT_FALSE(loaderPath.isEmpty()) << files->error;
    ElfFile file(false, 0, 0);
    file.load(Path(loaderPath));
    set("arm_target_flash_loader_file_path", loaderPath);
    set("arm_target_loader_type", "MEMKIT RPC");
    // Here no loader is installed by hand: the target has to load one itself from the path and
    // type set above, which is what makes it borrow RAM.
    ImageLayer &layer = connectTo("Cortex-M4");
    // The application's RAM where the loader goes, filled with a pattern of its own.
    std::vector<std::pair<uint32_t, uint32_t>> occupied;
    for (uint32_t i = 0; i < file.sectionCount(); ++i) {
        const ElfSection *section = file.section(i);
        // Keeps the sections that take up target memory with content from the file; an empty one
        // would give a range with nothing to check.
        if (section->isProgramContent && section->sh_size)
            occupied.emplace_back(uint32_t(section->sh_addr), uint32_t(section->sh_size));
    }
    ASSERT_FALSE(occupied.empty());
    // The offset is part of each word, so RAM put back at a shifted position would be noticed as
    // well as RAM not put back.
    for (const auto &[address, size] : occupied)
        for (uint32_t offset = 0; offset < size; offset += 4)
            layer.putLittleEndian(address + offset, 0xA5000000 | offset, 4);
    // Queues the write directly, without a breakpoint object, so that the commit has something to
    // program and must bring in the loader.
    pending().push_back({Flash + 2, 2, 0xBE00, true});
    // The loader cannot run on the fake core; whether the commit fails there or later, the RAM is back.
    try {
        target.commitFlashWrites();
    } catch (const HException &) {
    }
    // The loader went into that RAM, and the RAM came back.
    EXPECT_TRUE(layer.byteWrites.filter(QString("write 0x%1 ").arg(occupied.front().first, 0, 16)).size() >= 2)
        << layer.byteWrites.join(", ").toStdString();
    // Reads every word of every section again, so a restore that covers just part of the loader
    // fails at the first address that differs.
    for (const auto &[address, size] : occupied)
        for (uint32_t offset = 0; offset < size; offset += 4)
            ASSERT_EQ(layer.getLittleEndian(address + offset, 4), 0xA5000000 | offset) << std::hex << address + offset;
    EXPECT_EQ(target.armRegisters(), &target.session()->registerFile) << "the loader's register file is gone";
    pending().clear(); // the write that could not be programmed would fail the disconnect too
}

} // namespace
