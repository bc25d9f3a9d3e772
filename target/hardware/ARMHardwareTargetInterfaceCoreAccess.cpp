// Coprocessor and component registers, instructions run on the halted core, accesses that halt it
// for a moment, and function calls on the target.
#include "ARMHardwareTargetInterface.h"

#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/debug/ARMDIDebugInterface.h"
#include "target/debug/ARMv6DebugInterface.h"
#include "target/trace/CoreSightDebugInterface.h"

#include <exception>

namespace {
// Packs the operands at the places the MRC and MCR encodings give them and leaves the register
// field zero, which means r0. Coprocessor 15 with CRn 1 and zeros elsewhere gives 0x10F00, and
// 0xEE110F10 once the MRC base is added.
uint32_t coprocessorFields(int coprocessor, int opc1, int opc2, int crn, int crm)
{
    return uint32_t(opc1) << 21 | uint32_t(crn) << 16 | uint32_t(coprocessor) << 8 | uint32_t(opc2) << 5 |
           uint32_t(crm);
}

// The MRRC and MCRR encodings have a single opcode field at bit 4 and no CRn. Coprocessor 15 with
// CRm 2 gives 0xF02, which makes 0xEC510F02 for a read. The register fields come from the base
// values: r0 takes the low word and r1 the high word.
uint32_t doubleTransferFields(int coprocessor, int opc1, int crm)
{
    return uint32_t(opc1) << 4 | uint32_t(coprocessor) << 8 | uint32_t(crm);
}
} // namespace

// Tries three ways in turn: the debug layer's own access, a transfer instruction run by the debug
// layer, and the same instruction run from target memory by executeInstruction. False means that
// all three declined.
bool ARMHardwareTargetInterface::readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                         uint32_t &value)
{
    ARMDebugInterface &debug = requireDebugInterface();
    // The debug layer takes opc2 last, unlike this method, which takes it right after opc1; the
    // arguments must not be passed straight through.
    if (debug.readCoprocessorRegister(coprocessor, opc1, crn, crm, opc2, value))
        return true;
    const uint32_t mrc = 0xEE100010 | coprocessorFields(coprocessor, opc1, opc2, crn, crm);
    uint32_t r1 = 0;
    if (debug.executeCoprocessorTransfer(mrc, 0, 1, value, r1))
        return true;
    return executeInstruction(mrc, 0, 1, value, r1);
}

// The same three attempts as for a read, with one value going in through r0 and none coming out.
bool ARMHardwareTargetInterface::writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                          uint32_t value)
{
    ARMDebugInterface &debug = requireDebugInterface();
    if (debug.writeCoprocessorRegister(coprocessor, opc1, crn, crm, opc2, value))
        return true;
    const uint32_t mcr = 0xEE000010 | coprocessorFields(coprocessor, opc1, opc2, crn, crm);
    uint32_t r0 = value, r1 = 0;
    if (debug.executeCoprocessorTransfer(mcr, 1, 0, r0, r1))
        return true;
    return executeInstruction(mcr, 1, 0, r0, r1);
}

// There is no direct register access to try first here, so the transfer instruction is the first
// attempt. The value is left untouched when both attempts fail.
bool ARMHardwareTargetInterface::readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value)
{
    const uint32_t mrrc = 0xEC510000 | doubleTransferFields(coprocessor, opc1, crm);
    uint32_t r0 = 0, r1 = 0;
    if (!requireDebugInterface().executeCoprocessorTransfer(mrrc, 0, 2, r0, r1) &&
        !executeInstruction(mrrc, 0, 2, r0, r1))
        return false;
    value = uint64_t(r1) << 32 | r0;
    return true;
}

bool ARMHardwareTargetInterface::writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value)
{
    const uint32_t mcrr = 0xEC410000 | doubleTransferFields(coprocessor, opc1, crm);
    uint32_t r0 = uint32_t(value), r1 = uint32_t(value >> 32);
    return requireDebugInterface().executeCoprocessorTransfer(mcrr, 2, 0, r0, r1) ||
           executeInstruction(mcrr, 2, 0, r0, r1);
}

// Runs a single instruction from a word of target memory: the word is borrowed, the pc pointed at
// it, and the core run to the next word. `inCount` and `outCount` say how many of r0 and r1 carry
// values in and out. It returns false at once when the project gives no address for the word.
bool ARMHardwareTargetInterface::executeInstruction(uint32_t instruction, int inCount, int outCount, uint32_t &r0,
                                                    uint32_t &r1)
{
    if (coprocessorExecuteAddress.isEmpty())
        return false;
    ARMDebugInterface &debug = requireDebugInterface();
    // The core has to be halted before the scratch word and the registers are read, or a running
    // program could change them after they were saved. The endHalt at the bottom pairs with this
    // call.
    beginHalt();
    const uint32_t address = helper()->evaluate(coprocessorExecuteAddress);
    const uint32_t savedWord = debug.readWord(address);
    ARMRegisters *file = armRegisters();
    const uint32_t savedR0 = file->registerValue(0), savedR1 = file->registerValue(1),
                   savedPC = file->registerValue(15);
    bool success = false;
    try {
        debug.writeWord(address, instruction);
        file->setRegisterValue(15, address);
        if (inCount >= 1)
            file->setRegisterValue(0, r0);
        if (inCount == 2)
            file->setRegisterValue(1, r1);
        success = debug.runToAddress(address + 4, 10);
        if (outCount >= 1)
            r0 = file->registerValue(0);
        if (outCount == 2)
            r1 = file->registerValue(1);
    } catch (...) {
        // An exception during the run only marks a failure, so that control reaches the lines that
        // put memory and registers back.
        success = false;
    }
    // The scratch word and the registers go back whatever the run did.
    debug.writeWord(address, savedWord);
    // The saved values go back after r0 and r1 were copied out, since the results are read from
    // the same registers.
    file->setRegisterValue(0, savedR0);
    file->setRegisterValue(1, savedR1);
    file->setRegisterValue(15, savedPC);
    endHalt(0);
    return success;
}

QString ARMHardwareTargetInterface::type()
{
    return interfaceTypeName();
}

QString ARMHardwareTargetInterface::interfaceTypeName()
{
    return interfaceTypeText;
}

bool ARMHardwareTargetInterface::hasCMSE()
{
    return hasSecurityExtension();
}

int ARMHardwareTargetInterface::lastStopReason()
{
    return lastStop;
}

int ARMHardwareTargetInterface::stopReason()
{
    return lastStopReason();
}

QStringList ARMHardwareTargetInterface::componentViews()
{
    ARMDebugInterface *debug = debugInterface();
    return debug ? debug->componentViewNames() : QStringList();
}

// A missing connection yields null. The const is cast away only because the interface hands views
// out as plain pointers.
void *ARMHardwareTargetInterface::componentView(const QString &name)
{
    ARMDebugInterface *debug = debugInterface();
    return debug ? const_cast<DebuggerRegisterList *>(debug->registerViewByName(name)) : nullptr;
}

namespace {
bool isARMDIOrARM11(ARMDebugInterface *debug)
{
    return dynamic_cast<ARMDIDebugInterface *>(debug) || dynamic_cast<ARMv6DebugInterface *>(debug);
}
} // namespace

// Splits the id into a part number in bits 16 to 27 and a register index in the low 16 bits:
// 0x0ABC0010 is part 0xABC, index 0x10. A CoreSight layer answers every id itself, so the part
// tests below serve the other debug layers only. False means that there is no debug interface or
// that it does not know the part.
bool ARMHardwareTargetInterface::readComponentRegister(uint32_t id, uint32_t &value)
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return false;
    const uint32_t part = id >> 16 & 0xFFF, index = id & 0xFFFF;
    if (auto *coreSight = dynamic_cast<CoreSightDebugInterface *>(debug)) {
        // A part the walk recorded is read at its base; any other goes whole to the layer.
        if (!coreSight->readComponentRegister(id, value))
            value = coreSight->readDebugRegister(id);
        return true;
    }
    if (part == ARMETBInterface::RegisterViewTag) {
        value = static_cast<ARMETBInterface *>(debug)->readRegister(int(index));
        return true;
    }
    if (part == CoreSightDebugInterface::ETMPart)
        return static_cast<ARMETMInterface *>(debug)->readRegister(int(index), value);
    if (!isARMDIOrARM11(debug))
        return false;
    value = debug->readDebugRegister(id);
    return true;
}

// Chooses the target of the write by the same order of tests as the read. Apart from the two cases
// that return false, success means that the write was issued; the calls used here give no result
// to pass on.
bool ARMHardwareTargetInterface::writeComponentRegister(uint32_t id, uint32_t value)
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return false;
    const uint32_t part = id >> 16 & 0xFFF, index = id & 0xFFFF;
    if (auto *coreSight = dynamic_cast<CoreSightDebugInterface *>(debug)) {
        if (!coreSight->writeComponentRegister(id, value))
            coreSight->writeDebugRegister(id, value);
        return true;
    }
    if (part == ARMETBInterface::RegisterViewTag) {
        static_cast<ARMETBInterface *>(debug)->writeRegister(int(index), value);
        return true;
    }
    if (part == CoreSightDebugInterface::ETMPart) {
        debug->setRegister(int(index), value);
        return true;
    }
    if (!isARMDIOrARM11(debug))
        return false;
    debug->writeDebugRegister(id, value);
    return true;
}

void ARMHardwareTargetInterface::beginStoppedAccess()
{
    beginHalt();
}

void ARMHardwareTargetInterface::endStoppedAccess(unsigned flags)
{
    endHalt(flags);
}

// Halts the core for an access and may be nested; each call needs a matching endHalt. On a running
// core two begins stop it once and bring the count to 2, and the second of the two ends lets it
// run again.
void ARMHardwareTargetInterface::beginHalt()
{
    ARMDebugInterface &debug = requireDebugInterface();
    HardwareDebugSession &s = *currentSession;
    if (!debug.debugAccessAllowed()) {
        // Without debug access the call is not counted, and endHalt returns early under the same
        // condition.
        s.stayHalted = false;
        return;
    }
    if (s.haltNesting++ != 0)
        return;
    // Only the outermost call looks at the core, because inside a nested one it is halted by this
    // code and not by the user.
    s.stayHalted = debug.isHalted();
    if (s.stayHalted)
        return;
    try {
        debug.stop();
    } catch (...) {
        // The count was raised before the stop was tried. Setting it back to zero makes the next
        // begin try again rather than take the core for halted.
        s.haltNesting = 0;
        throw;
    }
}

void ARMHardwareTargetInterface::endHalt(unsigned flags)
{
    ARMDebugInterface &debug = requireDebugInterface();
    HardwareDebugSession &s = *currentSession;
    if (!debug.debugAccessAllowed())
        return;
    // Bit 0 asks for the core to run afterwards, bit 1 for it to stay halted; with both set bit 1
    // wins, being applied last. They may come from an inner end, but take effect when the
    // outermost one brings the count to zero.
    if (flags & 1)
        s.stayHalted = false;
    if (flags & 2)
        s.stayHalted = true;
    if (flags & 4)
        debug.setTraceCaptureEnabled(false);
    // An unmatched end must not drive the count below zero and resume a core nobody stopped.
    if (s.haltNesting == 0)
        return;
    if (--s.haltNesting == 0 && !s.stayHalted)
        debug.run();
}

// Calls a function on the target and waits for it to reach the return address. `result` receives
// r0, and `r1Result` r1 if it is not null. A timeout and any exception both come back as false.
// The registers set up for the call are not put back here.
bool ARMHardwareTargetInterface::callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                              uint32_t stackPointer, uint32_t returnAddress, uint32_t timeout,
                                              uint32_t &result, uint32_t *r1Result, const uint32_t *r9Value)
{
    try {
        ARMDebugInterface &debug = requireDebugInterface();
        if (debug.canCallFunction()) {
            result = debug.callFunction(address, r0, r1, r2, r3, stackPointer, timeout, r1Result);
            return true;
        }
        ARMRegisters *file = armRegisters();
        // Bit 0 of the function's address selects Thumb state. The return address gets the same
        // bit, so a call to 0x20000101 that returns to 0x20000200 is given 0x20000201 in r14.
        file->setThumbState(address & 1);
        file->setRegisterValue(15, address);
        file->setRegisterValue(0, r0);
        file->setRegisterValue(1, r1);
        file->setRegisterValue(2, r2);
        file->setRegisterValue(3, r3);
        // The core runs the call in its current mode, on that mode's banked r9, r13 and r14.
        if (r9Value)
            file->writeRegister(9, *r9Value);
        file->writeRegister(13, stackPointer);
        file->writeRegister(14, returnAddress | (address & 1));
        if (!debug.runToAddress(returnAddress | (address & 1), timeout))
            return false;
        result = file->registerValue(0);
        if (r1Result)
            *r1Result = file->registerValue(1);
        return true;
    } catch (...) {
        return false;
    }
}

// Pushes a full copy of the current register file, slot by slot. The stack owns the copy until
// popRegisterFile destroys it; commitFlashWrites puts the pair around a loader run.
void ARMHardwareTargetInterface::pushRegisterFile()
{
    ARMDebugInterface &debug = requireDebugInterface();
    ARMRegisters *current = armRegisters();
    auto copy = std::make_unique<ARMTargetInterfaceRegisters>(isARMProfile(), &debug);
    for (int slot = 0; slot < ARMRegisters::slotCount; ++slot)
        copy->slotArray()[slot] = current->slotArray()[slot];
    registerFileStack.push_front(std::move(copy));
}

void ARMHardwareTargetInterface::popRegisterFile()
{
    if (!registerFileStack.empty())
        registerFileStack.pop_front();
}
