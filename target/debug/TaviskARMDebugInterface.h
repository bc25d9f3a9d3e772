#pragma once
// The JTAG scan-chain layer of the ARM7/ARM9 and ARM11 transports over the maker's engine: the
// core TAP's instruction-register length and the embedded trace buffer that has a TAP of its own
// beside the core's.
#include "TaviskDebugInterface.h"

#include <cstdint>

class TaviskARMDebugInterface : public TaviskDebugInterface
{
public:
    using TaviskDebugInterface::TaviskDebugInterface;
    virtual ~TaviskARMDebugInterface() = default;

    virtual unsigned coreIRLength() const = 0;

    // ETB registers through scan chain 0 of the ETB's TAP (7-bit register addresses).
    uint32_t readETBRegister(uint32_t number);
    void readETBData(uint32_t count, uint32_t *words);
    void writeETBRegister(uint32_t number, uint32_t value);

protected:
    // The ETB's TAP sits next to the core's on the side the before-counts cover; selecting it moves
    // the core TAP into the after-counts, deselecting moves it back.
    void selectETBTAP();
    void deselectETBTAP();

private:
    // Runs access with the ETB's TAP selected, and the core's again however it ends.
    template <class Access>
    void throughETBTAP(Access access);
    // +1: the ETB's bits leave the before-counts and the core's join the after-counts; -1 undoes it.
    void moveCoreTAP(int direction);
};
