/*
 * Reaches a Cortex-M target's memory and core registers through a debug port. Core operations go
 * through memory reads and writes, which transferRun() turns into accesses to the access port's
 * CSW, TAR and DRW registers, and those go through select() and the debug port. The SELECT and CSW
 * values last written are cached to save transfers, so writes to them must go through writeDp()
 * and writeAp() to keep the caches true. connect() comes first, since it sets the protocol and
 * powers the port up. A false return means the operation stopped early, with the reason in
 * failure.
 */
#include "MemApAccess.h"

#include <algorithm>

namespace {

constexpr uint32_t DHCSR = 0xE000EDF0, DCRSR = 0xE000EDF4, DCRDR = 0xE000EDF8;
constexpr uint32_t S_REGRDY = 1u << 16, S_HALT = 1u << 17;
constexpr uint8_t CSW = 0x00, TAR = 0x04, DRW = 0x0C;
constexpr uint32_t STICKYERR = 1u << 5;

} // namespace

bool MemApAccess::check(uint8_t response)
{
    if (response == DebugPortAccess::Ok)
        return true;
    failure = response;
    // A fault leaves sticky flags that would fail every later access: clear them, as probes do.
    if (response == DebugPortAccess::Fault)
        port.writeAbort(0, 0x1E);
    return false;
}

bool MemApAccess::readDp(uint8_t address, uint32_t &value)
{
    return check(port.access(0, false, true, address, value));
}

bool MemApAccess::writeDp(uint8_t address, uint32_t value)
{
    if (!check(port.access(0, false, false, address, value)))
        return false;
    // The host may select through the DP itself: the cache follows what the port now holds.
    if (address == 0x8) {
        // Reached only after an accepted write, so a refused one does not change the cache.
        selectValue = value;
        selectValid = true;
    }
    return true;
}

bool MemApAccess::connect(bool swd, uint32_t &dpidr)
{
    failure = 0;
    invalidate();
    port.setProtocol(swd ? DebugPortAccess::Swd : DebugPortAccess::Jtag);
    if (swd) {
        port.swd().jtagToSwd();
    } else {
        port.setJtagChain({4});
        port.jtag().reset();
    }
    return readDp(0x0, dpidr) && powerUp();
}

bool MemApAccess::powerUp()
{
    uint32_t status = 0;
    // Clears old sticky errors first, then requests debug and system power with bits 28 and 30.
    if (!writeDp(0x0, 0x1E) || !writeDp(0x4, 0x50000000))
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!readDp(0x4, status))
            return false;
        // Bits 29 and 31 acknowledge the two requests, and both must be set. After 100 reads
        // without them the attempt is reported as a fault, though each access succeeded.
        if ((status & 0xA0000000u) == 0xA0000000u)
            return true;
    }
    failure = DebugPortAccess::Fault;
    return false;
}

bool MemApAccess::select(uint32_t value)
{
    if (selectValid && selectValue == value)
        return true;
    return writeDp(0x8, value);
}

bool MemApAccess::readAp(uint32_t address, uint32_t &value)
{
    // The top byte picks the access port, bits 7-4 the register bank and bits 3-2 the register.
    // For 0x010000FC that is 0x010000F0 in SELECT and register 0xC.
    return select((address & 0xFF000000u) | (address & 0xF0)) && check(port.access(0, true, true, address & 0xC, value));
}

bool MemApAccess::writeAp(uint32_t address, uint32_t value)
{
    if (!select((address & 0xFF000000u) | (address & 0xF0)) || !check(port.access(0, true, false, address & 0xC, value)))
        return false;
    // A host writing an access port's CSW itself (the ST-LINK's AP commands) changes what the
    // next memory access of that port must set.
    if ((address & 0xFF) == CSW) {
        cswAp = uint8_t(address >> 24);
        cswValue = value;
        cswValid = true;
    }
    return true;
}

bool MemApAccess::setCsw(unsigned size)
{
    // Size, single auto-increment, debug master, the other bits as a MEM-AP resets them.
    const uint32_t value = 0x23000010u | (size == 1 ? 0u : size == 2 ? 1u : 2u);
    // The cache holds one port's value, so switching to another access port writes CSW again. For
    // size 4 the value is 0x23000012.
    if (cswValid && cswAp == ap && cswValue == value)
        return true;
    return writeAp(uint32_t(ap) << 24 | CSW, value);
}

// Moves count items that must lie within one 1 KiB block, because TAR is written once and then
// advances by itself. CSW, TAR and DRW share bank 0, so a run changes SELECT at most once.
bool MemApAccess::transferRun(uint32_t address, unsigned size, size_t count, bool read, std::vector<uint32_t> &values)
{
    const uint32_t base = uint32_t(ap) << 24;
    if (!setCsw(size) || !writeAp(base | TAR, address))
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t at = address + uint32_t(i * size);
        // Narrow items travel on the byte lane of their address: the byte 0xAB for 0x20000003 is
        // written as 0xAB000000, and a read shifts it back down by 24.
        const unsigned lane = (at & 3) * 8;
        if (read) {
            uint32_t data = 0;
            if (!readAp(base | DRW, data))
                return false;
            values.push_back(size == 4 ? data : (data >> lane) & (size == 1 ? 0xFFu : 0xFFFFu));
        } else {
            const uint32_t data = size == 4 ? values[i] : values[i] << lane;
            if (!writeAp(base | DRW, data))
                return false;
        }
    }
    // Memory writes may complete after their own response, so an error can show up only in the
    // status read that follows.
    return read || writeCompleted();
}

bool MemApAccess::writeCompleted()
{
    uint32_t status = 0;
    if (!readDp(0x4, status))
        return false;
    if (!(status & STICKYERR))
        return true;
    failure = DebugPortAccess::Fault;
    port.writeAbort(0, 0x1E);
    return false;
}

bool MemApAccess::readMemory(uint32_t address, unsigned size, size_t count, std::vector<uint32_t> &values)
{
    values.clear();
    // TAR auto-increment stops at 1 KiB boundaries: each run ends at one.
    while (count) {
        // Five words from 0x200003F8 split into a run of 2 up to the boundary and one of 3 from
        // 0x20000400. The arithmetic relies on the address being a multiple of size.
        const size_t run = std::min<size_t>(count, (0x400 - (address & 0x3FF)) / size);
        std::vector<uint32_t> part;
        if (!transferRun(address, size, run, true, part))
            return false;
        values.insert(values.end(), part.begin(), part.end());
        address += uint32_t(run * size);
        count -= run;
    }
    return true;
}

bool MemApAccess::writeMemory(uint32_t address, unsigned size, const std::vector<uint32_t> &values)
{
    size_t done = 0;
    while (done < values.size()) {
        const size_t run = std::min<size_t>(values.size() - done, (0x400 - (address & 0x3FF)) / size);
        std::vector<uint32_t> part(values.begin() + long(done), values.begin() + long(done + run));
        if (!transferRun(address, size, run, false, part))
            return false;
        address += uint32_t(run * size);
        done += run;
    }
    return true;
}

bool MemApAccess::read32(uint32_t address, uint32_t &value)
{
    std::vector<uint32_t> values;
    if (!readMemory(address, 4, 1, values))
        return false;
    value = values[0];
    return true;
}

bool MemApAccess::write32(uint32_t address, uint32_t value)
{
    return writeMemory(address, 4, {value});
}

// Aligned whole words move as word accesses (registers such as DHCSR take no byte writes).
bool MemApAccess::readBytes(uint32_t address, size_t count, std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> values;
    // One odd end turns the whole transfer into byte accesses: 6 bytes at an aligned address are
    // read as 6 bytes, not as a word and a half.
    const bool words = address % 4 == 0 && count % 4 == 0;
    if (!readMemory(address, words ? 4 : 1, words ? count / 4 : count, values))
        return false;
    bytes.clear();
    // The lowest byte comes first: the word 0x11223344 becomes 44 33 22 11.
    for (uint32_t value : values)
        for (unsigned i = 0; i < (words ? 4u : 1u); ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    return true;
}

bool MemApAccess::writeBytes(uint32_t address, const std::vector<uint8_t> &bytes)
{
    if (address % 4 || bytes.size() % 4)
        return writeMemory(address, 1, std::vector<uint32_t>(bytes.begin(), bytes.end()));
    std::vector<uint32_t> words;
    for (size_t at = 0; at < bytes.size(); at += 4)
        words.push_back(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24);
    return writeMemory(address, 4, words);
}

bool MemApAccess::halt()
{
    // The core ignores writes to DHCSR without 0xA05F in the upper half. Bit 0 keeps debug enabled
    // and bit 1 halts.
    return write32(DHCSR, 0xA05F0003);
}

bool MemApAccess::run(bool step)
{
    // Both values leave the halt bit clear, so the core resumes; bit 2 makes it stop again after
    // one instruction.
    return write32(DHCSR, step ? 0xA05F0005 : 0xA05F0001);
}

bool MemApAccess::halted(bool &isHalted)
{
    uint32_t status = 0;
    if (!read32(DHCSR, status))
        return false;
    isHalted = status & S_HALT;
    return true;
}

bool MemApAccess::readCoreRegister(uint32_t selector, uint32_t &value)
{
    uint32_t status = 0;
    // Writing DCRSR with bit 16 clear starts a copy from the core register to DCRDR. The mask
    // keeps a selector from setting that bit.
    if (!write32(DCRSR, selector & 0x7F) || !read32(DHCSR, status))
        return false;
    // The ready flag is read once, without polling; if it is clear, DCRDR is not read and value
    // stays unchanged.
    if (!(status & S_REGRDY)) {
        failure = DebugPortAccess::Fault;
        return false;
    }
    return read32(DCRDR, value);
}

bool MemApAccess::writeCoreRegister(uint32_t selector, uint32_t value)
{
    uint32_t status = 0;
    // The value must be in DCRDR before DCRSR is written, as that write starts the transfer. Bit
    // 16 makes it a write: selector 15 gives 0x1000F.
    if (!write32(DCRDR, value) || !write32(DCRSR, (selector & 0x7F) | 0x10000) || !read32(DHCSR, status))
        return false;
    if (!(status & S_REGRDY)) {
        failure = DebugPortAccess::Fault;
        return false;
    }
    return true;
}
