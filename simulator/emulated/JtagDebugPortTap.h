#pragma once
// The JTAG-DP: a 4-bit-IR TAP whose DPACC and APACC scans carry one debug-port access each (the
// 35-bit request in, the previous access's acknowledge and result out), with ABORT, IDCODE and
// BYPASS. An access that must wait stays pending and is retried at the next capture, which then
// shows WAIT and ignores its own request.
#include "EmulatedDebugPort.h"
#include "JtagTap.h"

class JtagDebugPortTap : public JtagTap
{
public:
    enum Instruction : uint32_t { ABORT = 0x8, DPACC = 0xA, APACC = 0xB, IDCODE = 0xE, BYPASS = 0xF };
    // The JTAG acknowledges: OK/FAULT (the DP holds the error in its sticky bits) and WAIT.
    enum Ack : uint32_t { AckWait = 1, AckOkFault = 2 };

    JtagDebugPortTap(uint32_t idcode, EmulatedDebugPort &port);

protected:
    unsigned dataRegisterLength(uint32_t instruction) const override;
    uint64_t captureData(uint32_t instruction) override;
    void updateData(uint32_t instruction, uint64_t value) override;

private:
    // Tries the pending access; false while it must still wait.
    bool complete();

    EmulatedDebugPort &port;
    struct Request {
        bool valid = false;
        bool accessPort = false;
        bool read = false;
        uint8_t address = 0;
        uint32_t data = 0;
    } pending;
    uint32_t result = 0;
    bool ignoreUpdate = false;
};
