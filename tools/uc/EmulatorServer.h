#pragma once
// Serves the emulator byte protocol on two descriptors: each request is a command byte and its
// little-endian operands, each reply the fields the command returns.
#include "UnicornLibrary.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class EmulatorServer
{
public:
    // The largest memory transfer one request may name; a longer one ends the session.
    static constexpr uint32_t MaximumTransfer = 1u << 24;
    // Instructions one run command executes at most before it returns.
    static constexpr size_t RunLimit = 10000000;

    EmulatorServer(UnicornLibrary &library, uc_engine *engine, bool thumb, int input, int output);
    // Returns when the host sends command 0, closes its end, or breaks the protocol; true for command 0.
    bool serve();

private:
    bool read(void *buffer, size_t size);
    bool write(const void *buffer, size_t size);
    bool readWord(uint32_t &value);
    bool readLong(uint64_t &value);
    bool writeLong(uint64_t value);
    bool command(int code);
    int registerId(uint32_t number) const;
    uint64_t pc();
    void execute(size_t count);

    static void onCode(uc_engine *engine, uint64_t address, uint32_t size, void *self);
    static void onWrite(uc_engine *engine, uc_mem_type type, uint64_t address, int size, int64_t value, void *self);

    UnicornLibrary &uc;
    uc_engine *engine;
    bool thumb;
    int input;
    int output;
    std::set<uint64_t> breakpoints;
    uint64_t startAddress = 0;
    uint64_t executed = 0;
    bool atBreakpoint = false;
    bool firstOfRun = false;
    bool tracing = false;
    std::vector<std::pair<uint64_t, uint64_t>> writes;
};
