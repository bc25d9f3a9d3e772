// The ST-LINK target's SWO trace: the ITM, DWT and TPIU set up for a run, the probe's capture
// fetched and decoded while the core runs, and the PC-sample histogram.
#include "ARMSTLinkTargetInterface.h"

#include "ARMSTLinkSWOITMDecoder.h"
#include "MyCortexMDbg.h"

#include "target/core/TargetInterfaceHelperFunctions.h"

#include <cmath>

void ARMSTLinkTargetInterface::clearTraceAndSamples()
{
    clearTrace();
    resetExecutionCounts();
}

bool ARMSTLinkTargetInterface::traceEnabled()
{
    return traceInterfaceType() != "None";
}

// Hands out the records in order and returns null once all have been read. Records appended later
// by fetchSWO are found by the next call. They stay owned by traceItems.
const void *ARMSTLinkTargetInterface::nextTraceRecord()
{
    return traceCursor < traceItems.size() ? &traceItems.at(traceCursor++) : nullptr;
}

// Clearing invalidates the cursor's iterator, so it is moved to the end. nextExecutionCount then
// answers false until firstExecutionCount rewinds.
void ARMSTLinkTargetInterface::resetExecutionCounts()
{
    samples.clear();
    sampleCursor = samples.end();
    sampleTotal = 0;
}

void ARMSTLinkTargetInterface::firstExecutionCount()
{
    sampleCursor = samples.begin();
}

bool ARMSTLinkTargetInterface::nextExecutionCount(uint64_t &address, uint64_t &count)
{
    if (sampleCursor == samples.end())
        return false;
    address = sampleCursor->first;
    count = sampleCursor->second;
    ++sampleCursor;
    return true;
}

void ARMSTLinkTargetInterface::addPCSample(uint32_t address)
{
    ++samples[address];
    ++sampleTotal;
}

// Sets up the trace output from the device's pins to the probe, and does nothing unless SWO is the
// trace interface or carries the library's I/O. It runs on attach and on each go, and reception
// starts last, once the target's units are configured.
void ARMSTLinkTargetInterface::prepareSWO()
{
    if (!boundProject())
        return;
    if (traceInterfaceType() != "SWO" && !propertyText("LIBRARY_IO_TYPE", false).startsWith("SWO"))
        return;
    // ITM, DWT and TPIU are M-profile units: on the Cortex-A7 these addresses are outside its
    // debug bus, so the writes below would go through the core into its own memory map (the
    // program's RAM, or a bus abort that fails the run) and no capture could follow.
    if (!kit) {
        if (!swoUnavailableLogged && helper())
            helper()->logMessage("SWO trace is not available on the Cortex-A7: the SWO output of this device "
                                 "comes from its Cortex-M4 core (a device name ending in \"M4\").",
                                 false, false);
        swoUnavailableLogged = true;
        return;
    }
    auto setBits = [this](uint32_t address, uint32_t clear, uint32_t set) {
        writeWord(address, (readWord(address) & ~clear) | set);
    };
    if (dbgmcu == 0xE00E1000) {
        setBits(0xE00E4000, 0, 1);
        setBits(0x580244E0, 0, 2);
        setBits(0x58020400, 0xC0, 0x80);
        setBits(0x58020408, 0, 0x80);
        setBits(0x58020420, 0xF000, 0);
    } else if (dbgmcu == 0xE0044000) {
        setBits(0xE0044004, 0, 0x30);
        readWord(0xE0044004);
    } else {
        setBits(dbgmcu + 4, 0, 0x20);
    }
    const unsigned traceId = itmTraceId();
    const unsigned traceClock = traceClockSpeed();
    unsigned swo = swoSpeed();
    const uint32_t portEnable = itmStimulusPortEnable();
    const unsigned interval = dwtPCSamplingEnable();
    const bool exceptions = dwtTraceExceptions();
    const uint32_t privilege = itmStimulusPortPrivilege();
    bool local = false;
    const bool timestamps = itmTimestampingEnable(local);

    // This is the CoreSight unlock key; a locked ITM would ignore the writes that follow.
    writeWord(itm + 0xFB0, 0xC5ACCE55);
    // Bits 0 and 3 enable the ITM and the forwarding of DWT packets. Trace id 1 with local
    // timestamps gives 0x1000B, and with global ones 0x10C09.
    uint32_t control = traceId << 16 | 9;
    if (timestamps)
        control |= local ? 2 : 0xC00;
    writeWord(itm + 0xE80, control);
    writeWord(itm + 0xE00, portEnable);
    writeWord(itm + 0xE40, privilege);
    for (uint32_t control : dwtControlWrites(interval, exceptions))
        writeWord(0xE0001000, control);
    // Without a configured speed, the probe's rate is used, converted from kHz to Hz.
    if (!swo) {
        uint32_t khz = 0;
        kit->GetUartParam(0, &khz);
        swo = khz * 1000;
    }
    // Selects the UART-style (NRZ) output. The prescaler below is the rounded clock ratio minus
    // one: 168 MHz over 2 MHz is 84, so 83 is written.
    writeWord(tpiu + 0xF0, 2);
    writeWord(tpiu + 0x10, swo ? uint32_t(std::lround(double(traceClock) / double(swo))) - 1 : 0);
    writeWord(tpiu + 0x304, 0x100);
    uint32_t bufferSize = 0;
    kit->GetTraceBufferSize(&bufferSize);
    kit->StartSwoReception(swo, bufferSize);
    swoActive = true;
    decoderState = 0;
}

// Gives the DWT_CTRL values to write in order; bit 0 keeps the cycle counter running in all of
// them. Sampling takes two writes, the second adding the reload value and the sample enable.
// Interval 256 gives 256 / 64 - 1 = 3, so 0x61 and then 0x1067; interval 4096 counts in units of
// 1024, gives 3 again and ends with 0x1267.
std::vector<uint32_t> ARMSTLinkTargetInterface::dwtControlWrites(unsigned interval, bool exceptions)
{
    const uint32_t trace = exceptions ? 0x10000 : 0;
    if (interval == 0)
        return {1 | trace};
    const uint32_t c = ((interval > 1023 ? interval / 1024 : interval / 64) - 1) & 0xF;
    const uint32_t first = c << 5 | 1;
    return {first, first | c << 1 | 0x1000 | (interval > 1023 ? 0x200 : 0) | trace};
}

// Moves what the probe has captured into traceItems. On a halted core reception stops first, but
// the bytes already captured are still read, so the end of the run isn't lost.
void ARMSTLinkTargetInterface::fetchSWO()
{
    if (cacheValid) {
        kit->StopSwoReception();
        swoActive = false;
    }
    uint16_t count = 0;
    kit->GetSwoByteCount(&count);
    if (!count)
        return;
    std::vector<uint8_t> bytes(count);
    if (kit->ReadSwoBytes(bytes.data(), count) != DEV_NO_ERR)
        return;
    ARMSTLinkSWOITMDecoder decoder(*this, traceItems, bytes.data(), bytes.size(), itmStimulusPortDisplay(),
                                   pendingBytes);
    // The running timestamp is carried from one fetch to the next, as a run's capture arrives in
    // pieces.
    decoder.setRunningTimestamp(decoderState);
    decoder.decode();
    decoderState = decoder.runningTimestamp();
}
