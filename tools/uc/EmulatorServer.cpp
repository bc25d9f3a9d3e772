/*
 * Lets a host drive a Unicorn ARM engine through a stream of numbered commands. `serve` reads one
 * command byte at a time and `command` reads its operands, acts on the engine and writes the
 * reply, so both ends stay in step only if every operand is consumed and every reply has its full
 * length. Runs go through `execute`; during them the engine calls back into `onCode`, which counts
 * instructions and stops at breakpoints, and `onWrite`, which records memory writes while tracing.
 * A false result from a helper travels up and ends the session.
 */
#include "EmulatorServer.h"

#include <cerrno>
#include <unistd.h>

namespace {
// Indexed by the protocol's register number, so the order is fixed: 13 gives SP, 14 LR and 15 PC.
const int kCoreRegisters[] = {UC_ARM_REG_R0,  UC_ARM_REG_R1,  UC_ARM_REG_R2,  UC_ARM_REG_R3, UC_ARM_REG_R4,
                              UC_ARM_REG_R5,  UC_ARM_REG_R6,  UC_ARM_REG_R7,  UC_ARM_REG_R8, UC_ARM_REG_R9,
                              UC_ARM_REG_R10, UC_ARM_REG_R11, UC_ARM_REG_R12, UC_ARM_REG_SP, UC_ARM_REG_LR,
                              UC_ARM_REG_PC};
}

EmulatorServer::EmulatorServer(UnicornLibrary &library, uc_engine *engine, bool thumb, int input, int output)
    : uc(library), engine(engine), thumb(thumb), input(input), output(output)
{
    // A begin address above the end address (1, 0) makes Unicorn call the hook for every address.
    // `this` is handed over as user data, so the server must stay at its address while the engine
    // runs.
    uc_hook code, memory;
    uc.hookAdd(engine, &code, UC_HOOK_CODE, reinterpret_cast<void *>(&EmulatorServer::onCode), this, 1, 0);
    uc.hookAdd(engine, &memory, UC_HOOK_MEM_WRITE, reinterpret_cast<void *>(&EmulatorServer::onWrite), this, 1, 0);
}

namespace {
// The whole transfer, across short reads and writes; false when the pipe ended or failed.
template <typename Transfer, typename Byte>
bool whole(Transfer transfer, int descriptor, Byte *bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = transfer(descriptor, bytes, size);
        // A signal that interrupts the call has moved no bytes, so the same transfer is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}
}

bool EmulatorServer::read(void *buffer, size_t size)
{
    return whole(::read, input, static_cast<unsigned char *>(buffer), size);
}

bool EmulatorServer::write(const void *buffer, size_t size)
{
    return whole(::write, output, static_cast<const unsigned char *>(buffer), size);
}

bool EmulatorServer::readWord(uint32_t &value)
{
    unsigned char bytes[4];
    if (!read(bytes, 4))
        return false;
    // Each byte is widened before its shift, since shifting a promoted `int` by 24 could reach the
    // sign bit. The bytes 78 56 34 12 give 0x12345678.
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool EmulatorServer::readLong(uint64_t &value)
{
    uint32_t low, high;
    // The low word arrives first; `||` guarantees that order of reading.
    if (!readWord(low) || !readWord(high))
        return false;
    value = uint64_t(high) << 32 | low;
    return true;
}

bool EmulatorServer::writeLong(uint64_t value)
{
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
    return write(bytes, 8);
}

int EmulatorServer::registerId(uint32_t number) const
{
    // Numbers 0 to 15 use the table and 16 is the status register; a higher number is reported as
    // invalid for the caller to skip.
    if (number < 16)
        return kCoreRegisters[number];
    return number == 16 ? UC_ARM_REG_CPSR : UC_ARM_REG_INVALID;
}

uint64_t EmulatorServer::pc()
{
    uint64_t value = 0;
    uc.regRead(engine, UC_ARM_REG_PC, &value);
    return value & 0xFFFFFFFF;
}

void EmulatorServer::onCode(uc_engine *, uint64_t address, uint32_t, void *self)
{
    // Called before the instruction executes, so one that stops at a breakpoint is not counted.
    // `firstOfRun` lets a run resume from the breakpoint it last stopped at; otherwise it would
    // stop again without moving.
    auto *server = static_cast<EmulatorServer *>(self);
    // A run may start on a breakpoint; it stops at the next one it reaches.
    if (!server->firstOfRun && server->breakpoints.count(address)) {
        server->atBreakpoint = true;
        server->uc.emuStop(server->engine);
        return;
    }
    server->firstOfRun = false;
    ++server->executed;
}

void EmulatorServer::onWrite(uc_engine *, uc_mem_type, uint64_t address, int, int64_t value, void *self)
{
    auto *server = static_cast<EmulatorServer *>(self);
    if (server->tracing)
        server->writes.emplace_back(address, uint64_t(value));
}

void EmulatorServer::execute(size_t count)
{
    atBreakpoint = false;
    firstOfRun = true;
    // Bit 0 of the start address selects Thumb state, so a Thumb run at 0x8000 starts with 0x8001.
    // The timeout of 0 sets no time limit, leaving `count` as the bound on the run.
    startAddress = pc();
    uc.emuStart(engine, startAddress | (thumb ? 1 : 0), 0xFFFFFFFFull, 0, count);
}

bool EmulatorServer::serve()
{
    for (;;) {
        unsigned char code;
        if (!read(&code, 1))
            return false;
        if (code == 0)
            return true;
        if (!command(code))
            return false;
    }
}

bool EmulatorServer::command(int code)
{
    switch (code) {
    case 1:
    case 2: {
        uint64_t address;
        uint32_t length;
        // The limit is checked before the buffer is allocated, so the host's length cannot demand
        // more than 16 MiB.
        if (!readLong(address) || !readWord(length) || length > MaximumTransfer)
            return false;
        std::vector<unsigned char> data(length);
        // The comma makes the result true whatever `memWrite` returns: only a broken pipe ends the
        // session, not an address the engine rejects.
        if (code == 1)
            return read(data.data(), length) && (uc.memWrite(engine, address, data.data(), length), true);
        // The buffer starts zeroed and is sent at its full length whatever `memRead` returns, so
        // the host can count on `length` bytes.
        uc.memRead(engine, address, data.data(), length);
        return write(data.data(), length);
    }
    case 3:
    case 4: {
        uint32_t number;
        uint64_t value = 0;
        // Command 3 writes a register and carries a value after the number; command 4 reads one
        // and carries the number alone.
        if (!readWord(number) || (code == 3 && !readLong(value)))
            return false;
        const int id = registerId(number);
        if (code == 3) {
            if (id != UC_ARM_REG_INVALID)
                uc.regWrite(engine, id, &value);
            return true;
        }
        // An unknown register still gets a reply, of value 0, because the host waits for eight
        // bytes.
        if (id != UC_ARM_REG_INVALID)
            uc.regRead(engine, id, &value);
        return writeLong(value & 0xFFFFFFFF);
    }
    case 5:
    case 6: {
        uc_arm_cp_reg reg{};
        // The five words that select the coprocessor register come in this fixed order, with the
        // value last and only for a write. The `{}` zeroes the fields the protocol does not carry.
        if (!readWord(reg.cp) || !readWord(reg.crn) || !readWord(reg.crm) || !readWord(reg.opc1) ||
            !readWord(reg.opc2) || (code == 5 && !readLong(reg.val)))
            return false;
        if (code == 5) {
            uc.regWrite(engine, UC_ARM_REG_CP_REG, &reg);
            return true;
        }
        reg.val = 0;
        uc.regRead(engine, UC_ARM_REG_CP_REG, &reg);
        return writeLong(reg.val);
    }
    case 7:
        // The count otherwise adds up over successive runs and steps.
        executed = 0;
        atBreakpoint = false;
        return true;
    case 8:
        execute(1);
        return true;
    case 9:
        execute(RunLimit);
        return true;
    case 10:
    case 11: {
        uint64_t address;
        if (!readLong(address))
            return false;
        // Breakpoints form a set, so adding one twice or removing an absent one changes nothing.
        if (code == 10)
            breakpoints.insert(address);
        else
            breakpoints.erase(address);
        return true;
    }
    case 12: {
        const unsigned char stopped = atBreakpoint ? 1 : 0;
        return write(&stopped, 1);
    }
    case 13:
        return writeLong(executed);
    case 14:
        breakpoints.clear();
        return true;
    case 15: {
        const uint32_t count = uint32_t(breakpoints.size());
        const unsigned char bytes[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16),
                                        uint8_t(count >> 24)};
        if (!write(bytes, 4))
            return false;
        // The host learns the count first and then reads that many addresses, in ascending order
        // because the set is sorted.
        for (uint64_t address : breakpoints)
            if (!writeLong(address))
                return false;
        return true;
    }
    case 16:
        // Runs are synchronous: nothing is running when a request arrives.
        return true;
    case 17: {
        // Steps one instruction with recording on. The reply is the new program counter, the
        // number of writes, then an address and value for each in the order they happened.
        writes.clear();
        tracing = true;
        execute(1);
        tracing = false;
        if (!writeLong(pc()))
            return false;
        const uint32_t count = uint32_t(writes.size());
        const unsigned char bytes[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16),
                                        uint8_t(count >> 24)};
        if (!write(bytes, 4))
            return false;
        for (const auto &[address, value] : writes)
            if (!writeLong(address) || !writeLong(value))
                return false;
        return true;
    }
    }
    // An unknown command ends the session, since the length of its operands is not known and the
    // next command could not be found.
    return false;
}
