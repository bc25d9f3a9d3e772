/*
 * Reaches the registers and captured words of the trace buffer by moving the adapter's chain
 * padding from the core's TAP to the ETB's for the length of one access. Each read or write goes
 * through throughETBTAP, which selects, scans and deselects. The padding counts live in the
 * adapter record and also serve the core's scans, so selecting and deselecting must stay paired:
 * the counts move by differences, and a second select would shift them again.
 */
#include "TaviskARMDebugInterface.h"

#include "target/adapters/ARMDAdapterSupport.h"

namespace {

constexpr unsigned etbIRLength = 4, etbAddressBits = 7, etbChain = 0;

} // namespace

void TaviskARMDebugInterface::moveCoreTAP(int direction)
{
    // The counts are the adapter's own state: the chain is configured again from them.
    adapter->irPre -= direction * int(etbIRLength);
    adapter->irPost += direction * int(coreIRLength());
    adapter->drPre -= direction;
    adapter->drPost += direction;
    const ARMDConfig config = ARMD_currentConfig(adapter);
    adapter->ARMD_configure(adapter, &config, 0);
}

void TaviskARMDebugInterface::selectETBTAP() { moveCoreTAP(1); }
void TaviskARMDebugInterface::deselectETBTAP() { moveCoreTAP(-1); }

template <class Access>
void TaviskARMDebugInterface::throughETBTAP(Access access)
{
    selectETBTAP();
    try {
        access();
    } catch (...) {
        // A failed scan must not leave the core's TAP padded as the ETB's.
        deselectETBTAP();
        throw;
    }
    deselectETBTAP();
}

uint32_t TaviskARMDebugInterface::readETBRegister(uint32_t number)
{
    uint32_t value = 0;
    throughETBTAP([&] { adapter->ARMD_readScanChain(adapter, number, etbAddressBits, etbChain, &value, 1); });
    return value;
}

void TaviskARMDebugInterface::readETBData(uint32_t count, uint32_t *words)
{
    throughETBTAP([&] {
        // An empty read still switches the TAP both ways, but scans nothing.
        if (count)
            adapter->ARMD_readScanChain(adapter, 4, etbAddressBits, etbChain, words, count);
    });
}

void TaviskARMDebugInterface::writeETBRegister(uint32_t number, uint32_t value)
{
    throughETBTAP([&] { adapter->ARMD_writeScanChain(adapter, number, etbAddressBits, etbChain, &value, 1); });
}
