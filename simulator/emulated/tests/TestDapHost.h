#pragma once
// Test-local debug-port host: DP and AP register accesses over JTAG DPACC/APACC scans (with the
// other TAPs of the chain in BYPASS) or over SWD packets, retrying WAIT, and MEM-AP word and byte
// accesses. Only as much of a debug driver as the emulated hardware's tests need.
#include "EmulatedBoard.h"
#include "JtagWireHost.h"
#include "SwdWireHost.h"

#include <stdexcept>
#include <string>

class TestDapHost
{
public:
    TestDapHost(EmulatedDebugConnector &connector, bool swd, unsigned tapsBefore = 0, unsigned irBefore = 0,
                unsigned tapsAfter = 0, unsigned irAfter = 0)
        : jtag(connector), swd(connector), useSwd(swd), tapsBefore(tapsBefore), irBefore(irBefore),
          tapsAfter(tapsAfter), irAfter(irAfter)
    {
    }

    // JTAG: the TAPs reset; SWD: the switch from JTAG, the line reset and the DPIDR read it asks.
    uint32_t connect()
    {
        if (!useSwd) {
            jtag.reset();
            return readDP(0);
        }
        swd.jtagToSwd();  // an SW-DP alone takes it as a line reset
        uint32_t dpidr = 0;
        lastAck = swd.transfer(false, true, 0, dpidr, &parityError);
        return dpidr;
    }
    void powerUp()
    {
        writeDP(4, 0x50000000);
        if ((readDP(4) & 0xA0000000u) != 0xA0000000u)
            throw std::runtime_error("no power-up acknowledge");
    }

    uint32_t readDP(uint8_t address) { return access(false, true, address, 0); }
    void writeDP(uint8_t address, uint32_t value) { access(false, false, address, value); }
    // address: APBANKSEL and register (0x00-0xFC) of access port apsel.
    uint32_t readAP(uint8_t address, uint8_t apsel = 0)
    {
        select(apsel, address);
        return readSelectedAP(address);
    }
    void writeAP(uint8_t address, uint32_t value, uint8_t apsel = 0)
    {
        select(apsel, address);
        access(true, false, address & 0xC, value);
    }
    // DPv3: a register of the access-port space by its address, SELECT holding bits 31:4.
    uint32_t readAt(uint32_t address)
    {
        selectAddress(address);
        return readSelectedAP(uint8_t(address));
    }
    void writeAt(uint32_t address, uint32_t value)
    {
        selectAddress(address);
        access(true, false, address & 0xC, value);
    }
    uint32_t readWord(uint32_t address)
    {
        writeAP(0x00, 0x23000012);
        writeAP(0x04, address);
        return readAP(0x0C);
    }
    void writeWord(uint32_t address, uint32_t value)
    {
        writeAP(0x00, 0x23000012);
        writeAP(0x04, address);
        writeAP(0x0C, value);
    }

    void abort(uint32_t value)
    {
        if (useSwd) {
            writeDP(0, value);
            return;
        }
        shiftIR(JtagDebugPortTap::ABORT);
        shiftDR(uint64_t(value) << 3);
    }

    JtagWireHost jtag;
    SwdWireHost swd;
    unsigned lastAck = 0;
    bool parityError = false;
    unsigned waits = 0;
    unsigned maxWaits = 100;

private:
    uint32_t readSelectedAP(uint8_t address)
    {
        const uint32_t value = access(true, true, address & 0xC, 0);
        return useSwd ? readDP(0xC) : value;  // SWD posts the read: RDBUFF holds its result
    }
    void selectAddress(uint32_t address)
    {
        writeDP(8, address & ~0xFu);
        selectKnown = false;
    }
    void select(uint8_t apsel, uint8_t address)
    {
        const uint32_t value = (uint32_t(apsel) << 24) | (address & 0xF0);
        if (value != selected || !selectKnown) {
            writeDP(8, value);
            selected = value;
            selectKnown = true;
        }
    }
    void shiftIR(uint32_t instruction)
    {
        if (instruction == ir)
            return;
        const uint64_t ones = ~0ull;
        const uint64_t value = (ones & ((1ull << irAfter) - 1)) | (uint64_t(instruction) << irAfter)
                               | ((ones & ((1ull << irBefore) - 1)) << (irAfter + 4));
        jtag.shiftIR(value, irAfter + 4 + irBefore);
        ir = instruction;
    }
    uint64_t shiftDR(uint64_t request)
    {
        const uint64_t out = jtag.shiftDR(request << tapsAfter, tapsAfter + 35 + tapsBefore);
        return (out >> tapsAfter) & ((1ull << 35) - 1);
    }
    uint32_t access(bool accessPort, bool read, uint8_t address, uint32_t value)
    {
        for (waits = 0; waits < maxWaits; ++waits) {
            uint32_t data = value;
            if (useSwd) {
                lastAck = swd.transfer(accessPort, read, address, data, &parityError);
                if (lastAck == SwdWireHost::Wait)
                    continue;
                if (lastAck != SwdWireHost::Ok)
                    throw std::runtime_error("SWD acknowledge " + std::to_string(lastAck));
                return data;
            }
            shiftIR(accessPort ? JtagDebugPortTap::APACC : JtagDebugPortTap::DPACC);
            const uint64_t request = (uint64_t(value) << 3) | ((address >> 2) & 3) << 1 | uint64_t(read);
            uint64_t captured = shiftDR(request);
            if ((captured & 7) == JtagDebugPortTap::AckWait)
                continue;
            // The result comes with the next scan: a read of RDBUFF collects it.
            shiftIR(JtagDebugPortTap::DPACC);
            for (; waits < maxWaits; ++waits) {
                captured = shiftDR((3u << 1) | 1);
                if ((captured & 7) != JtagDebugPortTap::AckWait)
                    break;
            }
            lastAck = unsigned(captured & 7);
            return uint32_t(captured >> 3);
        }
        throw std::runtime_error("WAIT without end");
    }

    bool useSwd;
    unsigned tapsBefore, irBefore, tapsAfter, irAfter;
    uint32_t ir = ~0u;
    uint32_t selected = 0;
    bool selectKnown = false;
};
