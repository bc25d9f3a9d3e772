/*
 * Carries a host library's memory, register and port calls to an emulated board through one
 * debug-port and memory-access pair, and passes raw JTAG clocks straight to the board. A
 * file-level pointer, set on construction and dropped on destruction, is what the exported lookup
 * returns, so the library sees null when no probe is registered.
 */
#include "EmulatedKestrixProbe.h"

#include "EmulatedBoard.h"

#include <vector>

namespace {
EmulatedKestrixProbe *attached = nullptr;
}

extern "C" __attribute__((visibility("default"))) EmulatedKestrixBoard *quenmarkEmulatedKestrixBoard()
{
    return attached;
}

EmulatedKestrixProbe::EmulatedKestrixProbe(EmulatedBoard &board, bool jtagWires)
    : board(board), jtagWires(jtagWires), port(board), memory(port)
{
    attached = this;
}

EmulatedKestrixProbe::~EmulatedKestrixProbe()
{
    // A probe built later has already taken over the pointer, so destroying an older one must not
    // clear it.
    if (attached == this)
        attached = nullptr;
}

bool EmulatedKestrixProbe::connect(uint32_t &dpidr)
{
    if (memory.connect(true, dpidr))
        return true;
    if (!jtagWires)
        return false;
    // Test-Logic-Reset selects IDCODE; Run-Test/Idle, then a 32-bit data scan to Update-DR.
    for (bool tms : {true, true, true, true, true, false, true, false, false})
        board.clockJtag(tms, false);
    dpidr = 0;
    // TDO arrives lowest bit first. TMS goes high with bit 31, because the last bit is shifted on
    // the clock that leaves Shift-DR; the two clocks after the loop go through Update-DR to
    // Run-Test/Idle.
    for (unsigned bit = 0; bit < 32; ++bit)
        dpidr |= uint32_t(board.clockJtag(bit == 31, false)) << bit;
    for (bool tms : {true, false})
        board.clockJtag(tms, false);
    return dpidr != 0;
}

bool EmulatedKestrixProbe::clockJtag(bool tms, bool tdi)
{
    return board.clockJtag(tms, tdi);
}

bool EmulatedKestrixProbe::readMemory(uint32_t address, uint32_t count, uint8_t *bytes)
{
    std::vector<uint8_t> read;
    // A short read counts as a failure, and the caller's buffer is written only after this check.
    if (!memory.readBytes(address, count, read) || read.size() != count)
        return false;
    std::copy(read.begin(), read.end(), bytes);
    return true;
}

bool EmulatedKestrixProbe::writeMemory(uint32_t address, uint32_t count, const uint8_t *bytes)
{
    return memory.writeBytes(address, std::vector<uint8_t>(bytes, bytes + count));
}

bool EmulatedKestrixProbe::readCoreRegister(uint32_t selector, uint32_t &value)
{
    return memory.readCoreRegister(selector, value);
}

bool EmulatedKestrixProbe::writeCoreRegister(uint32_t selector, uint32_t value)
{
    return memory.writeCoreRegister(selector, value);
}

bool EmulatedKestrixProbe::readPort(bool accessPort, uint32_t address, uint32_t &value)
{
    return accessPort ? memory.readAp(address, value) : memory.readDp(uint8_t(address), value);
}

bool EmulatedKestrixProbe::writePort(bool accessPort, uint32_t address, uint32_t value)
{
    return accessPort ? memory.writeAp(address, value) : memory.writeDp(uint8_t(address), value);
}

void EmulatedKestrixProbe::idle()
{
    board.core().advance(200);
}
