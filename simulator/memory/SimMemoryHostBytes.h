#pragma once
// Plain memory that a model keeps in host storage, so the engine can load and store it without a
// call per access. A model offers it through the optional entry point FindSimMemoryHostBytes;
// one without it is reached through its accesses as before.
#include <cstdint>

class SimMemoryInterface;

struct SimMemoryHostBytes {
    uint32_t start = 0;
    // Zero when nothing is known: no offset fits.
    uint32_t size = 0;
    uint8_t *bytes = nullptr;
    // Whether stores reach the bytes (a read-only region ignores them).
    bool writable = false;
    // The order the model keeps halfwords and words in.
    bool littleEndian = true;
};

// The bytes of the region holding the address, every address of which the model resolves to
// that region; false where it has none (peripherals, gaps, overlapping regions).
extern "C" typedef bool (*SimMemoryHostBytesFunction)(SimMemoryInterface *model, uint32_t address,
                                                      SimMemoryHostBytes *found);
