/*
 * Plays the target's side of the wire as a state machine that advances one phase step per clock. A
 * request is collected bit by bit and decoded on its eighth bit, which fixes the acknowledge and,
 * for an accepted read, the data before the target drives anything. Writes take effect only when
 * their parity bit has arrived. The count field is shared by the phases as their bit or cycle
 * position, so it has to be zero when each multi-cycle phase begins, except Request, which starts
 * at one.
 */
#include "SerialWireDebugPort.h"

namespace {

bool parityOf(uint32_t value) { return __builtin_parity(value); }

} // namespace

SerialWireDebugPort::SerialWireDebugPort(EmulatedDebugPort &port, EmulatedFaults &faults, EmulatedWireCounters &counters)
    : port(port), faults(faults), counters(counters)
{
}

bool SerialWireDebugPort::clock(bool hostDrives, bool hostLevel, bool &level)
{
    level = true;
    // Fifty high cycles reset the line whatever the port was doing, unless another DP was chosen.
    if (hostDrives && hostLevel) {
        // Released cycles leave ones as it is; only a low driven by the host clears it. This check
        // comes before the phase switch because it is what brings the port out of Lockout and
        // Deselected.
        if (++ones >= 50 && phase != Idle) {
            phase = Idle;
            afterLineReset = true;
            count = 0;
            return false;
        }
        // Further high cycles of a long reset must not be taken for a start bit. With 56 highs,
        // the 50th resets the port and the last six end here, until a low clears ones.
        if (ones >= 50)
            return false;
    } else if (hostDrives) {
        ones = 0;
    }
    switch (phase) {
    case Lockout:
    case Deselected:
        return false;
    case Idle:
        if (hostDrives && hostLevel) {
            phase = Request;
            // The high level just seen is the start bit, so it is already bit 0 of the request and
            // the next bit goes to position 1.
            request = 1;
            count = 1;
        }
        return false;
    case Request:
        request |= uint8_t(hostLevel) << count;
        if (++count == 8)
            decode();
        return false;
    case TurnToTarget:
        if (++count >= port.turnaroundCycles()) {
            phase = Acknowledge;
            count = 0;
        }
        return false;
    case Acknowledge: {
        const bool drives = driveAck;
        level = (ack >> count) & 1;
        if (++count == 3) {
            count = 0;
            const bool read = (request >> 2) & 1;
            // An accepted read goes straight on to its data, since the target keeps the line;
            // everything else first hands the line back to the host.
            if (ack != 1)
                phase = TurnToHost;
            else
                phase = read ? ReadData : TurnToHost;
        }
        return drives;
    }
    case ReadData:
        level = (data >> count) & 1;
        // 33 cycles: 32 data bits, least significant first, then the parity kept in bit 32.
        if (++count == 33) {
            phase = TurnToHost;
            count = 0;
        }
        return true;
    case TurnToHost:
        if (++count >= port.turnaroundCycles()) {
            count = 0;
            const bool read = (request >> 2) & 1;
            // The data phase of a write follows an OK, or a TARGETSEL whose acknowledge nobody
            // drove. After WAIT or FAULT the packet ends here.
            phase = (ack == 1 || !driveAck) && !read ? WriteData : Idle;
        }
        return false;
    case WriteData:
        data |= uint64_t(hostLevel) << count;
        if (++count == 33)
            finishWrite();
        return false;
    }
    return false;
}

bool SerialWireDebugPort::drivesNext(bool &level) const
{
    level = true;
    // These two phases mirror the ones in which clock() drives; a change to what is driven there
    // has to be made here too.
    if (phase == Acknowledge) {
        level = (ack >> count) & 1;
        return driveAck;
    }
    if (phase == ReadData) {
        level = (data >> count) & 1;
        return true;
    }
    return false;
}

void SerialWireDebugPort::decode()
{
    const bool start = request & 1, accessPort = (request >> 1) & 1, read = (request >> 2) & 1;
    const uint8_t address = uint8_t(((request >> 3) & 3) << 2);
    const bool parity = (request >> 5) & 1, stop = (request >> 6) & 1, park = (request >> 7) & 1;
    // The parity bit covers the four bits between start and parity. A read of DP address 0 is
    // 0xA5: only the read bit is set among them, so parity is 1, with start and park high and stop
    // low.
    if (!start || stop || !park || parity != (accessPort ^ read ^ bool(address & 4) ^ bool(address & 8))) {
        phase = Lockout;
        return;
    }
    ++counters.swdTransactions;
    // A port whose targetId is zero does not take part in the selection and treats this as an
    // ordinary write to 0xC.
    targetSelect = !accessPort && !read && address == 0xC && port.identity().targetId;
    const bool identification = !accessPort && read && address == 0;
    if (afterLineReset && !targetSelect && !identification) {
        phase = Lockout;
        return;
    }
    afterLineReset = false;
    phase = TurnToTarget;
    count = 0;
    // WriteData ORs its bits in, so anything left from an earlier packet would corrupt the word.
    data = 0;
    driveAck = !targetSelect;
    if (targetSelect) {
        ack = 7;
        return;
    }
    // With a sticky bit set only DPIDR and CTRL/STAT reads and ABORT writes go through.
    const bool allowed = !accessPort && ((read && (address == 0 || (address == 4 && (port.select() & 0xF) == 0)))
                                         || (!read && address == 0));
    EmulatedDebugPort::Result result = EmulatedDebugPort::Ok;
    // A sticky error is checked before admit(), so a blocked access-port request answers FAULT and
    // never WAIT.
    if (port.sticky() && !allowed)
        result = EmulatedDebugPort::Fault;
    else if (accessPort)
        result = port.admit();
    ack = result == EmulatedDebugPort::Ok ? 1 : result == EmulatedDebugPort::Wait ? 2 : 4;
    if (ack != 1 || !read)
        return;
    uint32_t value = 0;
    if (accessPort) {
        // Posted: this read answers the previous one's result and starts its own.
        value = port.readBuffer;
        uint32_t fresh = 0;
        port.performReadAP(address, fresh);
    } else {
        port.readDP(address, value);
    }
    bool parityBit = parityOf(value);
    if (faults.parityErrors) {
        // Each accepted read uses up one injected error, so a count of 2 spoils the next two
        // reads.
        --faults.parityErrors;
        parityBit = !parityBit;
    }
    data = value | (uint64_t(parityBit) << 32);
}

void SerialWireDebugPort::finishWrite()
{
    phase = Idle;
    count = 0;
    const uint32_t value = uint32_t(data);
    const bool parityGood = bool((data >> 32) & 1) == parityOf(value);
    const bool accessPort = (request >> 1) & 1;
    const uint8_t address = uint8_t(((request >> 3) & 3) << 2);
    if (targetSelect) {
        const EmulatedDebugPort::Identity &id = port.identity();
        // The top four bits pick the instance and the rest must equal the target's id: with
        // targetId 0x01002003 and instance 2, only 0x21002003 matches. Bad parity counts as no
        // match, so the port is deselected rather than flagged with WDATAERR.
        const bool match = parityGood && (value & 0x0FFFFFFFu) == (id.targetId & 0x0FFFFFFFu)
                           && (value >> 28) == id.instance;
        phase = match ? Idle : Deselected;
        return;
    }
    if (!parityGood) {
        // The word is dropped; the error shows only through the sticky bit, as the acknowledge has
        // already gone out.
        port.setSticky(EmulatedDebugPort::WDATAERR);
        return;
    }
    if (accessPort)
        port.performWriteAP(address, value);
    else
        port.writeDP(address, value, false);
}
