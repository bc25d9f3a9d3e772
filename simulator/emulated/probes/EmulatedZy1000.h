#pragma once
// An emulated ZY1000 network JTAG adapter: a loopback TCP server that executes the adapter's
// register command stream on the connector's pins (TCK clocks with TMS and TDI, data-word
// shifts, reset lines, the clock divider) and answers each capture request with the 32 TDO
// bits captured last. It serves one connection at a time on a thread of its own.
#include "EmulatedDebugConnector.h"
#include "LoopbackListener.h"

#include <atomic>
#include <cstdint>

class EmulatedZy1000
{
public:
    explicit EmulatedZy1000(EmulatedDebugConnector &connector);
    ~EmulatedZy1000();
    EmulatedZy1000(const EmulatedZy1000 &) = delete;
    EmulatedZy1000 &operator=(const EmulatedZy1000 &) = delete;

    int port() const { return listener.port(); }
    uint32_t divider() const { return clockDivider; }
    uint64_t clocks() const { return clockCount; }
    uint64_t captures() const { return captureCount; }
    uint64_t unknownCommands() const { return unknownCount; }
    // A noisy link, for the next connection: one byte in every `bytes` it receives is inverted.
    void corruptEvery(uint64_t bytes) { corruptionInterval = bytes; }

private:
    void connection(int descriptor);
    // One TCK cycle; its TDO bit joins the capture register.
    bool clock(bool tms, bool tdi);

    EmulatedDebugConnector &connector;
    uint32_t dataWord = 0;
    uint32_t captured = 0;
    std::atomic<uint32_t> clockDivider{0};
    std::atomic<uint64_t> clockCount{0}, captureCount{0}, unknownCount{0};
    std::atomic<uint64_t> corruptionInterval{0};
    // Last, so that it starts serving once the rest is set up and stops before the rest goes.
    LoopbackListener listener;
};
