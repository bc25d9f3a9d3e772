/*
 * Carries the engine's loads, stores and instruction fetches to memory. An aligned data access
 * below profileFloor is first looked up in hostMemory and, when host bytes are found, completed on
 * them directly; otherwise the profile hooks and then the model get their turn. Loads of two or
 * four bytes ask fixedRead before all of that. The direct route does its own bookkeeping: it
 * reports to the watchpoints and the trace, and a store drops the decoded instructions it
 * overwrites.
 */
#pragma once
// The engine's memory interface and fetches over BaseSimulator, shared by both profiles: fixed
// values first, then the profile's own address space (profileRead/profileWrite), then the
// model with its alignment rules; failures follow the stop-on-error options.
#include "BaseSimulator.h"
#include "MemoryError.h"
#include "SimMemoryInterface.h"

template <typename Engine>
class SimulatorMemoryPaths : public BaseSimulator, public Engine
{
public:
    // BaseSimulator is the first base and so is complete before Engine takes the address of its
    // registerFile; swapping the two bases would hand over an unconstructed object.
    template <typename... EngineArguments>
    SimulatorMemoryPaths(bool arProfile, SimMemoryInterface *memory, bool bigEndian, bool be8,
                         EngineArguments... arguments)
        : BaseSimulator(arProfile, memory, bigEndian, be8), Engine(&registerFile, arguments...)
    {
        this->useTranslationWindow(hostMemory.table(), hostMemory.pageTable());
    }

    void engineWriteByte(uint32_t address, uint32_t value) override { engineWrite(address, 1, value); }
    void engineWriteHalfWord(uint32_t address, uint32_t value) override { engineWrite(address, 2, value); }
    void engineWriteWord(uint32_t address, uint32_t value) override { engineWrite(address, 4, value); }
    uint32_t engineReadByte(uint32_t address) override { return engineRead(address, 1); }
    uint32_t engineReadHalfWord(uint32_t address) override { return engineRead(address, 2); }
    uint32_t engineReadWord(uint32_t address) override { return engineRead(address, 4); }

    bool fetchHalfWord(uint32_t address, uint32_t &value) override
    {
        // A fixed value wins before fetchAllowed is asked, so a refusal stops just the fetch from
        // memory.
        return this->fixedFetch(address, false, value) || (fetchAllowed(address) && fetch(address, 2, value));
    }
    bool fetchWord(uint32_t address, uint32_t &value) override
    {
        return this->fixedFetch(address, true, value) || fetch(address, 4, value);
    }

    void memoryAccessed(uint32_t address, uint32_t value, uint32_t size, bool read) override
    {
        if (this->dataWatchpointCount)
            this->watchAccess(address, value, size, read);
        if (this->traceEnabled)
            this->recordTrace(read ? 3 : 2, address, size, value);
    }

    void reset() override
    {
        hostMemory.forget();
        Engine::reset();
    }

protected:
    void memoryWritten(uint32_t address, uint32_t length) override { this->forgetDecoded(address, length); }
    virtual bool fetchAllowed(uint32_t) { return true; }
    // Addresses the profile serves before the model (the System Control Space, bit-band).
    virtual bool profileRead(uint32_t, uint32_t, uint32_t &) { return false; }
    virtual bool profileWrite(uint32_t, uint32_t, uint32_t) { return false; }

    // Whether an access must be shown to the watchpoints and the trace.
    bool accessObserved() const { return this->dataWatchpointCount || this->traceEnabled; }
    // An aligned access of plain memory that the profile does not serve, straight to its bytes.
    uint8_t *plainBytes(uint32_t address, uint32_t size, bool write)
    {
        // The mask test needs a power-of-two size: 0x20000002 with size 4 leaves 2, so the answer
        // is null and the access falls through to the slower route.
        return !(address & (size - 1)) && address < profileFloor ? hostMemory.bytesFor(address, size, write) : nullptr;
    }

    uint32_t engineRead(uint32_t address, uint32_t size)
    {
        uint32_t value;
        if (size > 1 && this->fixedRead(address, size, value))
            return value;
        if (const uint8_t *bytes = plainBytes(address, size, false)) {
            value = hostMemory.load(address, bytes, size);
            if (accessObserved())
                memoryAccessed(address, value, size, true);
            return value;
        }
        if ((address >= profileFloor && profileRead(address, size, value)) || modelRead(address, size, value))
            return value;
        // Option value 4 turns a failed load into an exception; without it the engine goes on with
        // 0. Stores use value 2 and are otherwise dropped.
        if (this->stopOnErrorOptions & 4)
            throw MemoryError{MemoryError::Load, address, size};
        return 0;
    }
    void engineWrite(uint32_t address, uint32_t size, uint32_t value)
    {
        if (uint8_t *bytes = plainBytes(address, size, true)) {
            hostMemory.store(address, bytes, value, size);
            // Decoded instructions for these bytes are stale once the store is done; keeping them
            // would run the old code after a program modifies itself.
            this->forgetDecoded(address, size);
            if (accessObserved())
                memoryAccessed(address, value, size, false);
            return;
        }
        if ((address >= profileFloor && profileWrite(address, size, value)) || modelWrite(address, size, value))
            return;
        if (this->stopOnErrorOptions & 2)
            throw MemoryError{MemoryError::Store, address, size};
    }
};
