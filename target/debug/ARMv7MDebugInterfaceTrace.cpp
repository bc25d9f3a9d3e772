// The trace units of the M-profile layer: ITM and DWT trace, SWO and trace-port output, the micro
// trace buffer, and the decoding of captured SWO bytes.
#include "ARMv7MDebugInterface.h"

#include "target/hardware/ARMHardwareTargetInterface.h"
#include "target/trace/ARMv7MDebugInterfaceSWOITMDecoder.h"

#include <cmath>

namespace {
constexpr uint32_t DefaultTPIU = 0xE0040000;
constexpr uint32_t TPIU_CSPSR = 0x004, TPIU_ACPR = 0x010, TPIU_SPPR = 0x0F0, TPIU_FFCR = 0x304;
} // namespace

void ARMv7MDebugInterface::configureSWOOutput(unsigned coreClock, unsigned swoSpeed)
{
    if (swoBase == 0)
        swoBase = DefaultTPIU;
    const uint32_t nrz = 2, formatterBypass = 0x100;
    // Half away from zero, as lround does.
    const uint32_t prescaler = swoSpeed ? uint32_t(std::lround(double(coreClock) / swoSpeed)) - 1 : 0;
    writeDebugWords(swoBase + TPIU_SPPR, 1, &nrz);
    writeDebugWords(swoBase + TPIU_ACPR, 1, &prescaler);
    writeDebugWords(swoBase + TPIU_FFCR, 1, &formatterBypass);
}

void ARMv7MDebugInterface::decodeSWOData(const uint8_t *bytes, uint32_t count)
{
    if (!owner)
        return;
    ARMv7MDebugInterfaceSWOITMDecoder decoder(*this, *owner, bytes, count, terminalStimulusPort, swoCarryOver);
    decoder.setRunningTimestamp(swoDecoderState);
    decoder.decode();
    swoDecoderState = decoder.runningTimestamp();
}
