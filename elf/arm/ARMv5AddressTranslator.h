#pragma once
// Turns virtual into physical addresses the way an ARMv5 memory-management unit does (section,
// coarse and fine page tables), reporting faults in the fault status and address registers, and
// performs memory accesses through it on a target that offers physical accesses.
#include "ARMArchitecture.h"

#include <cstdint>

// What the translator needs of a core: its system-control registers and physical memory.
class ARMv5PhysicalMemory
{
public:
    virtual ~ARMv5PhysicalMemory();
    virtual ARMCoreType coreType() const = 0;
    virtual uint32_t readCoprocessorRegister(int number) = 0;
    virtual void writeCoprocessorRegister(int number, uint32_t value) = 0;
    virtual bool readPhysicalWord(uint32_t address, uint32_t &value) = 0;
    // One unit (1, 2 or 4 bytes).
    virtual bool readPhysical(uint32_t address, int unitSize, uint32_t &value) = 0;
    virtual bool writePhysical(uint32_t address, int unitSize, uint32_t value) = 0;
    // count units of unitSize bytes.
    virtual bool readPhysicalBlock(uint32_t address, int unitSize, uint32_t count, void *buffer) = 0;
    virtual bool writePhysicalBlock(uint32_t address, int unitSize, uint32_t count, const void *buffer) = 0;
};

class ARMv5AddressTranslator
{
public:
    explicit ARMv5AddressTranslator(ARMv5PhysicalMemory &memory) : memory(memory) {}

    // False after a fault (written to registers 5 and 6). remaining: bytes left in the page.
    bool translate(uint32_t address, int unitSize, bool checkAlignment, uint32_t &physical, uint32_t &remaining);
    bool read(uint32_t address, int unitSize, uint32_t &value);
    bool write(uint32_t address, int unitSize, uint32_t value);
    bool readBlock(uint32_t address, int unitSize, uint32_t count, void *buffer);
    bool writeBlock(uint32_t address, int unitSize, uint32_t count, const void *buffer);

private:
    bool fault(uint32_t address, uint32_t domain, uint32_t status);
    template <typename Access>
    bool block(uint32_t address, int unitSize, uint32_t count, Access access);

    ARMv5PhysicalMemory &memory;
};
