/*
 * Turns register reads and writes on an access port into sized bus accesses. DRW and BD0-BD3
 * accesses end in one routine that handles byte lanes, injected faults and the byte count; the
 * remaining registers are answered from stored values. CSW steers it all: its low three bits give
 * the access size and bits 4-5 the increment mode, so a host sets CSW and TAR before it uses DRW.
 */
#include "MemAccessPort.h"

MemAccessPort::MemAccessPort(EmulatedBus &bus, uint32_t idr, uint32_t base, uint32_t cswReset,
                             uint32_t incrementBlock, EmulatedWireCounters &counters, const EmulatedFaults &faults)
    : bus(bus), idr(idr), base(base), cswReset(cswReset), incrementBlock(incrementBlock), counters(counters),
      faults(faults), csw(cswReset)
{
}

bool MemAccessPort::transfer(uint32_t address, bool read, uint32_t &value)
{
    const unsigned bytes = size();
    if (bytes > 4)
        return false;
    // The data sits in the byte lanes of its address, as on the bus.
    const unsigned lane = (address & 3) & ~(bytes - 1);
    // A word needs its own case because shifting a 32-bit value by 32 is undefined. A byte at an
    // address ending in 2 has lane 2, so its data travels in bits 16-23 of value.
    const uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
    const uint32_t aligned = address & ~(bytes - 1);
    bool ok;
    if (read) {
        uint32_t data = 0;
        ok = bus.busRead(aligned, bytes, data);
        value = ((data & mask) << (8 * lane)) & ~faults.droppedReadBits;
    } else {
        // The refused address is compared by word, so a byte write anywhere in that word fails
        // without reaching the bus.
        ok = !(faults.refuseWrites && (aligned & ~3u) == (faults.refusedWriteAddress & ~3u)) &&
             bus.busWrite(aligned, bytes, (value >> (8 * lane)) & mask);
    }
    if (ok)
        counters.bytesMoved += bytes;
    return ok;
}

bool MemAccessPort::bankedTransfer(uint8_t address, bool read, uint32_t &value)
{
    // transfer() takes its size from csw, so csw is set to word size for this one access and put
    // back even when it fails. With TAR at 0x20000014, BD0 + 8 reaches 0x20000018.
    const uint32_t saved = csw;
    csw = (csw & ~7u) | 2;
    const bool ok = transfer((tar & ~0xFu) | (address - BD0), read, value);
    csw = saved;
    return ok;
}

void MemAccessPort::increment()
{
    const uint32_t mode = (csw >> 4) & 3;
    // Only the bits below incrementBlock move, which is why it must be a power of two: with a
    // block of 0x400, a word access at 0x200003FC leaves TAR at 0x20000000.
    if (mode == 1 || mode == 2)
        tar = (tar & ~(incrementBlock - 1)) | ((tar + size()) & (incrementBlock - 1));
}

bool MemAccessPort::dataTransfer(bool read, uint32_t &value)
{
    // Packed increment moves every byte or halfword of the word, each in the lanes of its address.
    const unsigned elements = ((csw >> 4) & 3) == 2 && size() < 4 ? 4 / size() : 1;
    uint32_t word = 0;
    for (unsigned i = 0; i < elements; ++i) {
        uint32_t element = value;
        // A failure leaves TAR at the failing element, past those already moved, and a read's
        // value untouched.
        if (!transfer(tar, read, element))
            return false;
        word |= element;
        increment();
    }
    if (read)
        value = word;
    return true;
}

bool MemAccessPort::read(uint8_t address, uint32_t &value)
{
    switch (address) {
    case CSW: value = csw; return true;
    case TAR: value = tar; return true;
    case DRW: return dataTransfer(true, value);
    case CFG: value = 0; return true;
    case BASE: value = base; return true;
    case IDR: value = idr; return true;
    default:
        if (address >= BD0 && address < BD0 + 16)
            return bankedTransfer(address, true, value);
        value = 0;
        return true;
    }
}

bool MemAccessPort::write(uint8_t address, uint32_t value)
{
    switch (address) {
    case CSW:
        // Size, increment, mode and protection bits are the host's; the status bits are not.
        csw = (value & ~(TransferInProgress | DeviceEnabled)) | (cswReset & DeviceEnabled);
        return true;
    case TAR: tar = value; return true;
    case DRW: return dataTransfer(false, value);
    default:
        if (address >= BD0 && address < BD0 + 16)
            return bankedTransfer(address, false, value);
        // Writes to registers without a case are ignored yet succeed, just as such reads answer 0.
        return true;
    }
}
