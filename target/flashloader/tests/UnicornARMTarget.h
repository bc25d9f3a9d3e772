#pragma once
// A Cortex-M3 test target whose code runs in Debian's unicorn emulator: flash algorithms called
// through executeFunction really execute. Its flash range refuses direct writes, so whatever
// reaches the flash went through an algorithm; the algorithms model NOR flash (programming only
// clears bits, erasing sets them).
#include "target/arm/tests/ARMTargetStubs.h"
#include "target/core/tests/TargetTestDoubles.h"

#include "base/loadfile/MemorySegmentList.h"

#include <unicorn/unicorn.h>

#include <map>
#include <string>
#include <vector>

class UnicornARMTarget : public ARMTargetStubs<ARMTargetInterface>
{
public:
    static constexpr uint32_t FlashStart = 0x08000000, FlashSize = 0x10000;
    static constexpr uint32_t RamStart = 0x20000000, RamSize = 0x10000;

    // Without a helper the target keeps a recording one of its own.
    explicit UnicornARMTarget(TargetInterfaceHelperFunctions *helper = nullptr);
    ~UnicornARMTarget() override;

    void connect(const QString &, bool) override { setConnected(true); }
    void disconnect() override { setConnected(false); }
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t stackPointer,
                      uint32_t returnAddress, uint32_t timeout, uint32_t &result, uint32_t *r1Result,
                      const uint32_t *r9Value) override;

    // Runs from the register file's PC until a breakpoint instruction, then fills the file in.
    bool runUntilStop(uint32_t timeout) override;
    MemorySegmentList &memorySegments() override { return segments; }
    // Downloads go through the loader when one is set.
    TargetMemoryInterface *memoryInterface() override { return loader ? loader : this; }

    std::vector<unsigned char> flash() const;
    MemorySegmentList segments;
    TargetMemoryInterface *loader = nullptr;
    // Entry addresses of every call made, in order.
    std::vector<uint32_t> entries;
    std::vector<uint32_t> firstArguments;
    // Bytes written straight into RAM by the host.
    uint64_t ramBytesWritten = 0;

    RecordingHelper ownHelper;

protected:
    uc_engine *engine = nullptr;
};
