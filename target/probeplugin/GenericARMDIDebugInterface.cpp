/*
 * Turns the debug layer's run control, register, memory, coprocessor and trace requests into calls
 * on a probe plug-in, and falls back to ARMDIDebugInterface for breakpoint and reset work the
 * plug-in says it can't do. Core registers travel through one slot array shared with the layer's
 * register file: saveCoreState has the plug-in fill it, and restoreCoreState and singleStep hand
 * it back. EmbeddedICE, ETM and ETB registers share one number space, split by window offsets, and
 * meet in readWindow and writeWindow.
 */
#include "GenericARMDIDebugInterface.h"

#include "PluginText.h"

#include "HException.h"
#include "target/arm/ARMRegisters.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

GenericARMDIDebugInterface::GenericARMDIDebugInterface(ARMHardwareTargetInterface *owner,
                                                       ARMGenericDebugInterface *plugin)
    : ARMDIDebugInterface(owner), GenericPluginAccess(plugin)
{
}

GenericARMDIDebugInterface::~GenericARMDIDebugInterface() = default;

// The plug-in works directly on the register file's own storage, so no copy step is needed after a
// stop or before a run.
unsigned *GenericARMDIDebugInterface::registerSlots() { return registerFile().slotArray(); }

void GenericARMDIDebugInterface::connect(bool identify, bool releaseReset, bool)
{
    // The reset is let go before the identification below begins.
    if (releaseReset)
        reported(plugin->setNSRST(false));
    // A zero code is the identification's to report.
    if (identify) {
        selectDeviceOf(owner);
        identifyTarget(identificationCode);
    }
    // A word peeked from the debug channel before this connect no longer counts.
    dccPeekValid = false;
}

// The layer drives the line by level (low asserts the reset); the plug-in is told whether it is asserted.
void GenericARMDIDebugInterface::setNSRST(bool level) { reported(plugin->setNSRST(!level)); }

void GenericARMDIDebugInterface::resetDebugInterface()
{
    if (resetDebugInterfaceEnabled)
        plugin->resetDebugInterface();
}

void GenericARMDIDebugInterface::resetTAP()
{
    // Six TCKs with TMS high reach Test-Logic-Reset, one with TMS low Run-Test/Idle.
    unsigned char tdi = 0, tms = 0x3F, tdo = 0;
    // The seven clocks fit in one byte: 0x3F has bits 0 to 5 set and bit 6 clear. The bits that
    // come back in tdo are not used.
    plugin->cycleJTAG(&tdi, &tms, &tdo, 7);
}

// ---- Run control ----

void GenericARMDIDebugInterface::stop()
{
    // A monitor is asked by the layer itself; otherwise the plug-in's entry stops the core.
    if (halted || mode() != 0) {
        ARMDIDebugInterface::stop();
        return;
    }
    enteredDebugState(false);
}

void GenericARMDIDebugInterface::singleStep()
{
    // The same call as in restoreCoreState, but with the step flag true. If it fails, the stop
    // cause and the halted state stay as they were.
    if (!reported(plugin->exitDebugState(registerSlots(), true, 0)))
        return;
    // The plug-in stepped and read the registers back: a halting stop of its own.
    handlerStopCause = 0;
    setHalted(true);
}

bool GenericARMDIDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    // Without plug-in breakpoints the layer has to place the stop itself, so it takes over the
    // whole run.
    if (!plugin->canBreakpoint())
        return ARMDIDebugInterface::runToAddress(address, timeout);
    // The callback only starts the core and waits; the breakpoint is left to
    // runToPluginBreakpoint. The timeout limits the wait, and its result tells whether the core
    // stopped in time.
    return runToPluginBreakpoint(address, [&] {
        run();
        return waitForDebugState(timeout);
    });
}

int GenericARMDIDebugInterface::stopReason()
{
    if (!plugin->canBreakpoint())
        return ARMDIDebugInterface::stopReason();
    // Cleared so that a vector noted for an earlier stop is not taken for the cause of this one.
    lastVectorCatch = 0;
    // These starting values make an answer the plug-in leaves unfilled come out as
    // BreakpointOrRequest.
    bool stoppedHalted = false, breakpoint = false, watchpoint = false;
    unsigned vector = 0;
    plugin->getStoppedReason(stoppedHalted, breakpoint, watchpoint, vector);
    // A watchpoint outranks a vector: when both are reported, the result is Watchpoint.
    // Breakpoints and stop requests share one result, so the breakpoint flag is not consulted.
    if (watchpoint)
        return Watchpoint;
    return vector != 0 ? VectorCatch : BreakpointOrRequest;
}

void GenericARMDIDebugInterface::setVectorCatch(uint32_t mask)
{
    if (!hasVectorCatch())
        return;
    // Chosen by the same test as in stopReason, so the side that arms the catches is also the side
    // asked about them later.
    if (plugin->canBreakpoint())
        plugin->setVectorCatch(mask);
    else
        ARMDIDebugInterface::setVectorCatch(mask);
}

void GenericARMDIDebugInterface::haltAfterReset(uint32_t delay)
{
    if (!plugin->canResetTarget()) {
        ARMDIDebugInterface::haltAfterReset(delay);
        return;
    }
    // A failed reset ends here without waiting, since no stop can be expected; a reset that works
    // but brings no stop in time throws instead.
    if (!reported(plugin->resetTarget(0)))
        return;
    if (!waitForDebugState(resetStopTimeout))
        throw HException("Cannot halt target after reset");
    // A stop-and-reset armed unit 0 on every fetch before it came here; the reset leaves the
    // EmbeddedICE alone, so the unit would stop the core again at its first instruction.
    clearWatchpointUnit(0);
}

void GenericARMDIDebugInterface::saveCoreState(int) { reported(plugin->enterDebugState(registerSlots(), 0)); }

void GenericARMDIDebugInterface::restoreCoreState(int)
{
    reported(plugin->exitDebugState(registerSlots(), false, 0));
}

// ---- Debug registers ----

bool GenericARMDIDebugInterface::readWindow(uint32_t number, uint32_t count, uint32_t *words)
{
    unsigned status = 0;
    // The status word is required by the call but not passed on; callers learn only success or
    // failure.
    return reported(plugin->readDebugRegister(number, count, words, 0, status));
}

uint32_t GenericARMDIDebugInterface::readWindowWord(uint32_t number)
{
    // Starts at 0, so a failed read that leaves it untouched returns 0, and the caller can't tell
    // that from a register holding 0.
    uint32_t value = 0;
    readWindow(number, 1, &value);
    return value;
}

void GenericARMDIDebugInterface::writeWindow(uint32_t number, uint32_t value)
{
    unsigned word = value, status = 0;
    reported(plugin->writeDebugRegister(number, 1, &word, 0, status));
}

uint32_t GenericARMDIDebugInterface::readICERegister(uint32_t number)
{
    // Register numbers are relative to their window: number 8 goes to the plug-in as
    // EmbeddedICEWindow + 8. The ETM and ETB accessors below do the same with their own offsets.
    return readWindowWord(EmbeddedICEWindow + number);
}

void GenericARMDIDebugInterface::writeICERegister(uint32_t number, uint32_t value)
{
    writeWindow(EmbeddedICEWindow + number, value);
}

uint32_t GenericARMDIDebugInterface::readETMRegisterRaw(uint32_t number) { return readWindowWord(ETMWindow + number); }

void GenericARMDIDebugInterface::writeETMRegisterRaw(uint32_t number, uint32_t value)
{
    writeWindow(ETMWindow + number, value);
}

uint32_t GenericARMDIDebugInterface::readRegister(int index) { return readWindowWord(ETBWindow + uint32_t(index)); }

void GenericARMDIDebugInterface::writeRegister(int index, uint32_t value)
{
    writeWindow(ETBWindow + uint32_t(index), value);
}

// The RAM comes as a burst of reads of its data register.
void GenericARMDIDebugInterface::readData(int count, uint32_t *words)
{
    readWindow(ETBWindow + ETBRAMData, uint32_t(count), words);
}

// ---- Memory, channel and coprocessors ----

bool GenericARMDIDebugInterface::storeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    // The final flag is all that separates storeBytes and loadBytes, which pass true, from
    // storeMemory and loadMemory, which pass false; the plug-in calls are otherwise the same.
    return reported(plugin->writeBytes(address, length, data, true));
}

bool GenericARMDIDebugInterface::loadBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    return reported(plugin->readBytes(address, length, data, true));
}

bool GenericARMDIDebugInterface::storeMemory(uint32_t address, uint32_t length, const uint8_t *data)
{
    return reported(plugin->writeBytes(address, length, data, false));
}

bool GenericARMDIDebugInterface::loadMemory(uint32_t address, uint32_t length, uint8_t *data)
{
    return reported(plugin->readBytes(address, length, data, false));
}

bool GenericARMDIDebugInterface::storeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    // The count is in half-words, not bytes: 8 bytes are a count of 4 here and a count of 2 in
    // storeWords.
    return reported(plugin->writeHalfWords(address, count, data));
}

bool GenericARMDIDebugInterface::loadHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return reported(plugin->readHalfWords(address, count, data));
}

bool GenericARMDIDebugInterface::storeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return reported(plugin->writeWords(address, count, data));
}

bool GenericARMDIDebugInterface::loadWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return reported(plugin->readWords(address, count, data));
}

void GenericARMDIDebugInterface::commReadWordsRaw(uint32_t count, uint32_t *words, uint32_t timeout)
{
    // The method returns nothing, so a failed read can only show as an exception, which carries
    // the plug-in's own error text.
    if (!readDCC(count, words, timeout))
        throw HException(pluginText(plugin->getLastError()).toStdString());
}

void GenericARMDIDebugInterface::commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool)
{
    plugin->writeDCCWords(count, words, timeout);
}

bool GenericARMDIDebugInterface::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                         uint32_t &value)
{
    return readPluginCoprocessor(coprocessor, opc1, crn, crm, opc2, value);
}

bool GenericARMDIDebugInterface::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                          uint32_t value)
{
    return writePluginCoprocessor(coprocessor, opc1, crn, crm, opc2, value);
}

bool GenericARMDIDebugInterface::readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value)
{
    // The CP15 methods take crn and crm before opc1, while the plug-in helper wants opc1 first. A
    // call with crn 1 and the rest 0 must arrive as 15, 0, 1, 0, 0; passed in the order received,
    // it would name another register.
    return readPluginCoprocessor(15, opc1, crn, crm, opc2, value);
}

bool GenericARMDIDebugInterface::writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value)
{
    return writePluginCoprocessor(15, opc1, crn, crm, opc2, value);
}

// ---- Trace ----

const uint8_t *GenericARMDIDebugInterface::getFormattedTraceData(uint32_t &length, bool &formatted)
{
    // Null and 0 remain if the plug-in supplies nothing, so the caller then sees an empty trace.
    unsigned char *buffer = nullptr;
    unsigned size = 0;
    plugin->getTraceData(&buffer, &size);
    length = size;
    formatted = false;
    // This is the plug-in's own buffer, not a copy. The caller must give the same pointer back
    // through releaseFormattedTraceData when done with it.
    return buffer;
}

void GenericARMDIDebugInterface::releaseFormattedTraceData(const uint8_t *data)
{
    // The const was added only on the way out in getFormattedTraceData; the cast restores the
    // pointer type the plug-in handed over.
    plugin->releaseTraceData(const_cast<uint8_t *>(data));
}

void GenericARMDIDebugInterface::startTracePortCapture(unsigned)
{
    reported(plugin->startTraceCapture(ARMGenericDebugInterface::TraceTracePort, 0, 0));
}

void GenericARMDIDebugInterface::stopTraceCapture() { plugin->stopTraceCapture(); }
