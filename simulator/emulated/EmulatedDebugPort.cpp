/*
 * Keeps the register state behind a debug port and turns access-port requests into calls on a port
 * or on a DPv3 address space. A write to SELECT sets the bank, port and address that later calls
 * use. Each access-port request passes admit() first and then a perform step; a failure there is
 * recorded in ctrlStat as STICKYERR. The next request is then refused until the sticky bits are
 * cleared through abort() or, under JTAG rules, a CTRL/STAT write.
 */
#include "EmulatedDebugPort.h"

EmulatedDebugPort::EmulatedDebugPort(const Identity &identity, EmulatedFaults &faults, EmulatedWireCounters &counters)
    : id(identity), faults(faults), counters(counters)
{
}

void EmulatedDebugPort::powerOnReset()
{
    ctrlStat = 0;
    selected = 0;
    readBuffer = 0;
    dataLinkControl = 0x40;
}

// The acknowledge bits are never stored: they are worked out from the request bits on each call,
// so dropping a request drops its acknowledge at once. With noPowerUp set, poweredUp() stays false
// and access-port transfers fail.
uint32_t EmulatedDebugPort::controlStatus() const
{
    uint32_t value = ctrlStat;
    if (!faults.noPowerUp) {
        if (value & CDBGPWRUPREQ)
            value |= CDBGPWRUPACK;
        if (value & CSYSPWRUPREQ)
            value |= CSYSPWRUPACK;
    }
    if (value & CDBGRSTREQ)
        value |= CDBGRSTACK;
    return value;
}

// Does not go through admit(), so a host can still read CTRL/STAT while a sticky bit blocks the
// access ports.
EmulatedDebugPort::Result EmulatedDebugPort::readDP(uint8_t address, uint32_t &value)
{
    const uint32_t bank = selected & 0xF;
    switch (address & 0xC) {
    case 0x0:
        if (!apSpace || bank == 0)
            value = id.dpidr;
        else if (bank == 1)
            value = 0x20;  // DPIDR1: a 32-bit access-port address, ERRMODE not implemented
        else
            value = bank == 2 ? apBasePointer : 0;
        break;
    case 0x4:
        switch (bank) {
        case 0: value = controlStatus(); break;
        case 1: value = dataLinkControl; break;
        case 2: value = id.targetId; break;
        case 3: value = (id.instance << 28) | 1; break;  // PROTVSN 1: SWD protocol version 2
        default: value = 0; break;
        }
        break;
    case 0x8: value = readBuffer; break;  // SW-DP RESEND
    default: value = readBuffer; break;   // RDBUFF
    }
    ++counters.dapAccesses;
    return Ok;
}

EmulatedDebugPort::Result EmulatedDebugPort::writeDP(uint8_t address, uint32_t value, bool jtag)
{
    switch (address & 0xC) {
    case 0x0: abort(value); break;
    case 0x4:
        if ((selected & 0xF) == 1) {
            dataLinkControl = value & 0x300;
            break;
        }
        if ((selected & 0xF) != 0)
            break;
        // Must come before the merge below, which carries over the sticky bits still set. With
        // ctrlStat 0x50000020, a JTAG write of 0x50000020 leaves 0x50000000; the same write from
        // SW-DP leaves STICKYERR set.
        if (jtag)
            ctrlStat &= ~(value & (STICKYORUN | STICKYCMP | STICKYERR));
        ctrlStat = (ctrlStat & (stickyBits | READOK))
                   | (value & (ORUNDETECT | TRNMODE | MASKLANE | 0x00FFF000u | CDBGRSTREQ | CDBGPWRUPREQ | CSYSPWRUPREQ));
        break;
    case 0x8: selected = value; break;
    default: break;  // TARGETSEL: the SW-DP front end acts on it
    }
    ++counters.dapAccesses;
    return Ok;
}

// The clear bits sit at other positions than the flags they clear: bit 2 clears STICKYERR, which
// is bit 5 of CTRL/STAT. A value of 0x1E clears all four.
void EmulatedDebugPort::abort(uint32_t value)
{
    if (value & 2)
        ctrlStat &= ~STICKYCMP;
    if (value & 4)
        ctrlStat &= ~STICKYERR;
    if (value & 8)
        ctrlStat &= ~WDATAERR;
    if (value & 16)
        ctrlStat &= ~STICKYORUN;
}

EmulatedAccessPort *EmulatedDebugPort::selectedPort() const
{
    const uint32_t apsel = selected >> 24;
    return apsel < ports.size() ? ports[apsel] : nullptr;
}

EmulatedDebugPort::Result EmulatedDebugPort::admit()
{
    // Tested before the injected WAITs, so a refused access does not use one up. Power is not
    // tested here: an unpowered access is admitted and fails in the perform step.
    if (ctrlStat & stickyBits)
        return Fault;
    if (faults.waitTransactions) {
        --faults.waitTransactions;
        if (ctrlStat & ORUNDETECT)
            ctrlStat |= STICKYORUN;
        return Wait;
    }
    return Ok;
}

// Ok means admitted, not successful: a failed transfer shows as STICKYERR and as Fault on the next
// access.
EmulatedDebugPort::Result EmulatedDebugPort::readAP(uint8_t address, uint32_t &value)
{
    const Result admitted = admit();
    if (admitted == Ok)
        performReadAP(address, value);
    return admitted;
}

EmulatedDebugPort::Result EmulatedDebugPort::writeAP(uint8_t address, uint32_t value)
{
    const Result admitted = admit();
    if (admitted == Ok)
        performWriteAP(address, value);
    return admitted;
}

bool EmulatedDebugPort::injectedFault()
{
    if (!faults.faultTransactions)
        return false;
    --faults.faultTransactions;
    return true;
}

bool EmulatedDebugPort::transferAP(uint8_t address, bool read, uint32_t &value)
{
    if (apSpace) {
        // SELECT 0x00002D00 with address 0xC gives 0x00002D0C.
        const uint32_t at = (selected & ~0xFu) | (address & 0xC);
        return read ? apSpace->busRead(at, 4, value) : apSpace->busWrite(at, 4, value);
    }
    EmulatedAccessPort *port = selectedPort();
    // An access port that is not there reads as zero: that is how a scan finds the last one.
    if (!port)
        return true;
    // SELECT 0x010000F0 with address 0xC reaches register 0xFC of port 1.
    const uint8_t reg = uint8_t((selected & 0xF0) | (address & 0xC));
    return read ? port->read(reg, value) : port->write(reg, value);
}

void EmulatedDebugPort::performReadAP(uint8_t address, uint32_t &value)
{
    value = 0;
    // The order matters: an unpowered access stops before injectedFault() and leaves its count
    // alone.
    const bool ok = poweredUp() && !injectedFault() && transferAP(address, true, value);
    if (!ok)
        ctrlStat |= STICKYERR;
    ctrlStat = ok ? ctrlStat | READOK : ctrlStat & ~READOK;
    readBuffer = value;
    ++counters.dapAccesses;
}

void EmulatedDebugPort::performWriteAP(uint8_t address, uint32_t value)
{
    bool ok = poweredUp() && !injectedFault();
    const uint32_t mode = (ctrlStat >> 2) & 3;
    if (ok && mode != 0) {
        // Pushed verify (1) and compare (2): the write becomes a read compared under MASKLANE.
        ++compared;
        uint32_t actual = 0;
        ok = transferAP(address, true, actual);
        uint32_t lanes = 0;
        for (int i = 0; i < 4; ++i)
            if ((ctrlStat >> (8 + i)) & 1)
                lanes |= 0xFFu << (8 * i);
        // With MASKLANE 0b0011 the mask is 0x0000FFFF, so 0x12345678 and 0xFFFF5678 count as
        // equal: compare sets STICKYCMP, verify does not.
        const bool equal = ((actual ^ value) & lanes) == 0;
        if (ok && (mode == 1 ? !equal : equal))
            ctrlStat |= STICKYCMP;
    } else if (ok) {
        ok = transferAP(address, false, value);
    }
    if (!ok)
        ctrlStat |= STICKYERR;
    ++counters.dapAccesses;
}
