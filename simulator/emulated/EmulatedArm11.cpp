/*
 * Models the debug side of an ARM11 core on top of the shared simulator. Control bits, the entry
 * reason and the sticky abort live in one status word, while the two DTR full flags stay in the
 * simulator and are merged in when DSCR is read. An instruction is loaded first and then issued,
 * which marks it stalled. It runs at once if the DTR state allows, otherwise when the host next
 * takes or gives a word, so both of those calls retry it.
 */
#include "EmulatedArm11.h"

#include "ARMArchitecture.h"
#include "HException.h"

#include <stdexcept>

namespace {

bool isChannelRead(uint32_t instruction) { return (instruction & 0x0FF00FFFu) == 0x0E100E15u; }   // MRC p14,0,Rt,c0,c5,0
bool isChannelWrite(uint32_t instruction) { return (instruction & 0x0FF00FFFu) == 0x0E000E15u; }  // MCR p14,0,Rt,c0,c5,0
// LDC and STC p14, c5: bits 27-25 110, coprocessor 14, CRd 5.
bool isChannelBlock(uint32_t instruction) { return (instruction & 0x0E00FF00u) == 0x0C005E00u; }
bool loads(uint32_t instruction) { return instruction & (1u << 20); }

} // namespace

const std::vector<EmulatedArm11::Model> &EmulatedArm11::models()
{
    // Two watchpoint and six breakpoint pairs, debug architecture v6 (1136) and v6.1 (1176).
    static const std::vector<Model> table{{"arm1136", v6, ARM1136JF_S, 0x07B36F0F, 0x15110004},
                                          {"arm1176", v6, ARM1176JZF_S, 0x07B76F0F, 0x15121007}};
    return table;
}

// The name must match a table entry exactly; an unknown one throws std::invalid_argument.
const EmulatedArm11::Model &EmulatedArm11::model(const std::string &name)
{
    for (const Model &m : models())
        if (name == m.name)
            return m;
    throw std::invalid_argument("no emulated core " + name);
}

EmulatedArm11::EmulatedArm11(const Model &model)
    : EmulatedARCore(model.architecture, model.coreType, 0, 0x100000, model.didr), core(model)
{
    reset();
}

EmulatedArm11::~EmulatedArm11() = default;

uint32_t EmulatedArm11::dscr() const
{
    return status | (simulator->targetToHostFull ? wDTRfull : 0) | (simulator->hostToTargetFull ? rDTRfull : 0);
}

// Only bits 6 and 13 to 15 are replaced, so HALTED, RESTARTED and the entry field survive a write.
// Writing 0x6000 sets ExecuteARM and HaltingDebug and clears SDABORT.
void EmulatedArm11::writeDscr(uint32_t value)
{
    // Instruction execution, halting and monitor debug, and the sticky abort are the debugger's.
    status = (status & ~0x0000E040u) | (value & 0x0000E040u);
    applyDebugEvents();
}

uint32_t EmulatedArm11::takeWord(bool &valid)
{
    valid = simulator->targetToHostFull;
    simulator->targetToHostFull = false;
    // The word is copied before the retry, since a stalled instruction that was waiting for room
    // may refill the DTR at once.
    const uint32_t word = simulator->targetToHostWord;
    tryComplete();
    return word;
}

bool EmulatedArm11::readyForWord() const
{
    return !simulator->hostToTargetFull;
}

bool EmulatedArm11::giveWord(uint32_t value)
{
    if (!readyForWord())
        return false;
    simulator->hostToTargetWord = value;
    simulator->hostToTargetFull = true;
    tryComplete();
    return true;
}

bool EmulatedArm11::streams() const { return isChannelBlock(itr); }

// Does nothing unless the core is halted with ExecuteARM set.
void EmulatedArm11::issue()
{
    if (!halted() || !(status & ExecuteARM))
        return;
    stalled = true;
    tryComplete();
}

void EmulatedArm11::tryComplete()
{
    if (!stalled)
        return;
    EmulatedCortexAREngine &e = *simulator;
    // Directions are the core's: MRC and STC consume the host's word, MCR and LDC produce one and
    // need the other DTR empty.
    const bool needsWord = isChannelRead(itr) || (isChannelBlock(itr) && !loads(itr));
    const bool needsRoom = isChannelWrite(itr) || (isChannelBlock(itr) && loads(itr));
    if ((needsWord && !e.hostToTargetFull) || (needsRoom && e.targetToHostFull))
        return;
    // Cleared before execution, so an instruction that aborts still counts as complete and reports
    // its failure only through SDABORT.
    stalled = false;
    if (!isChannelBlock(itr)) {
        if (e.executeInDebugState(itr) != EmulatedCortexAREngine::Completed)
            status |= SDABORT;
        return;
    }
    // The streaming form: one word between the channel and memory at Rn, with Rn's write-back.
    const int rn = int((itr >> 16) & 0xF);
    const uint32_t base = e.registerFile.readRegister(rn), offset = (itr & 0xFF) * 4;
    const bool up = itr & (1u << 23), pre = itr & (1u << 24), writeBack = itr & (1u << 21);
    const uint32_t moved = up ? base + offset : base - offset;
    // 0xECA05E01, a post-indexed STC with R0 = 0x1000, stores at 0x1000 and leaves R0 at 0x1004.
    const uint32_t address = pre ? moved : base;
    try {
        if (loads(itr)) {
            uint8_t bytes[4];
            if (!e.readBytes(address, 4, bytes))
                throw HException("abort");
            e.targetToHostWord = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
            e.targetToHostFull = true;
        } else {
            e.writeWord(address, e.hostToTargetWord);
            e.hostToTargetFull = false;
        }
    } catch (const HException &) {
        status |= SDABORT;
        // Returning here leaves Rn unchanged, and a word whose store threw stays in the DTR.
        return;
    }
    if (!pre || writeBack)
        e.registerFile.writeRegister(rn, moved);
}

uint32_t EmulatedArm11::readRegister(uint32_t number) const
{
    uint32_t value = 0;
    if (number == DIDR)
        return core.didr;
    if (number == VCR)
        return vcr;
    pairs.read(number, value);
    return value;
}

void EmulatedArm11::writeRegister(uint32_t number, uint32_t value)
{
    if (number == VCR)
        vcr = value & 0xFF;
    else if (!pairs.write(number, value))
        return;
    applyDebugEvents();
}

void EmulatedArm11::halt(Entry entry)
{
    // The entry reason replaces bits 5:2, so VectorCatch (5) contributes 0x14.
    status = (status & ~(0xFu << 2)) | HALTED | (uint32_t(entry) << 2);
}

void EmulatedArm11::restart()
{
    if (!halted())
        return;
    // The bit reads clear from the request until the core has left debug state.
    status &= ~RESTARTED;
    if (neverRestarts)
        return;
    status = (status & ~HALTED) | RESTARTED;
    // An instruction still waiting for its DTR word is dropped, so it cannot run once the core has
    // left debug state.
    stalled = false;
    applyDebugEvents();
}

void EmulatedArm11::enterDebugState(EmulatedCortexAREngine::Stop event)
{
    switch (event) {
    case EmulatedCortexAREngine::AtBreakpoint: halt(Breakpoint); break;
    case EmulatedCortexAREngine::AtWatchpoint: halt(Watchpoint); break;
    case EmulatedCortexAREngine::AtBreakpointInstruction: halt(BreakpointInstruction); break;
    default: halt(VectorCatch); break;
    }
}
