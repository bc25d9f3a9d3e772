/*
 * Turns DPACC and APACC scans into debug port accesses. Update-DR stores the request and tries it
 * at once; the following Capture-DR retries it if needed and returns its result.
 */
#include "JtagDebugPortTap.h"

JtagDebugPortTap::JtagDebugPortTap(uint32_t idcode, EmulatedDebugPort &port)
    : JtagTap(4, idcode, IDCODE), port(port)
{
}

unsigned JtagDebugPortTap::dataRegisterLength(uint32_t instruction) const
{
    switch (instruction) {
    case ABORT: case DPACC: case APACC: return 35;
    default: return JtagTap::dataRegisterLength(instruction);
    }
}

bool JtagDebugPortTap::complete()
{
    if (!pending.valid)
        return true;
    const Request r = pending;
    EmulatedDebugPort::Result outcome;
    uint32_t value = 0;
    if (r.accessPort)
        outcome = r.read ? port.readAP(r.address, value) : port.writeAP(r.address, r.data);
    else if (r.read)
        // RDBUFF reads as zero here: its scan only collects the previous result.
        outcome = (r.address & 0xC) == 0xC ? (value = 0, EmulatedDebugPort::Ok) : port.readDP(r.address, value);
    else
        outcome = port.writeDP(r.address, r.data, true);
    // pending stays valid, so the next capture tries the same access again.
    if (outcome == EmulatedDebugPort::Wait)
        return false;
    pending.valid = false;
    result = r.read ? value : 0;
    return true;
}

uint64_t JtagDebugPortTap::captureData(uint32_t instruction)
{
    if (instruction != DPACC && instruction != APACC)
        return instruction == ABORT ? 0 : JtagTap::captureData(instruction);
    ignoreUpdate = !complete();
    if (ignoreUpdate)
        return AckWait;
    // The result sits above the three acknowledge bits: a result of 1 captures as 0xA.
    return (uint64_t(result) << 3) | AckOkFault;
}

void JtagDebugPortTap::updateData(uint32_t instruction, uint64_t value)
{
    if (instruction == ABORT) {
        // DAPABORT gives up the access that waits.
        if (value & (1u << 3))
            pending.valid = false;
        port.abort(uint32_t(value >> 3));
        return;
    }
    if (instruction != DPACC && instruction != APACC)
        return;
    // The host was told WAIT, so the request shifted in with that scan must not replace the
    // pending one.
    if (ignoreUpdate) {
        ignoreUpdate = false;
        return;
    }
    // Bit 0 is read, bits 2:1 are address bits 3:2, and data follows. Low bits 101 mean a read of
    // address 8.
    pending = {true, instruction == APACC, bool(value & 1), uint8_t(((value >> 1) & 3) << 2), uint32_t(value >> 3)};
    complete();
}
