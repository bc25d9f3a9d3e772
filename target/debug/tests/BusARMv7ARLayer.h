/*
 * Serves the inherited debug logic from two separate buses. Debug register words go to debugBus,
 * where a test's answers can replace what is read and each write is logged, while memory accesses
 * of all sizes go through put and get to the memory bus. Coprocessor accesses reach neither bus:
 * they are logged and answered from fields. A test sets those fields before the call it examines
 * and reads the logs afterwards. Both buses and the reset core are borrowed, so they must outlive
 * the layer.
 */
#pragma once
// A Cortex-A/R layer whose transport is an emulated core's debug APB as its APB-AP sees it: the
// debug registers without a debug port in between, every register write recorded, the memory of
// the core's system bus, and a few answers a test sets (a debug register that reads as it says,
// halting debug that will not stay on, SCTLR and CTR for the cache maintenance).
#include "ARMv7ARDebugInterface.h"
#include "EmulatedBus.h"
#include "EmulatedCore.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

class BusARMv7ARLayer : public ARMv7ARDebugInterface
{
public:
    // Also logs coprocessor reads, with value 0, so a test can compare both lists in the same way.
    struct CoprocessorWrite {
        int coprocessor, opc1, crn, crm, opc2;
        uint32_t value;
        bool operator==(const CoprocessorWrite &o) const
        {
            return coprocessor == o.coprocessor && opc1 == o.opc1 && crn == o.crn && crm == o.crm && opc2 == o.opc2 &&
                   value == o.value;
        }
    };

    BusARMv7ARLayer(ARMHardwareTargetInterface *owner, EmulatedBus &debugBus, uint32_t romTable, EmulatedBus &memory)
        : ARMv7ARDebugInterface(owner), debugBus(debugBus), memory(memory), romTable(romTable)
    {
    }

    // Only the identify flag is passed on; the two other connect options have no effect here.
    void connect(bool identify, bool, bool) override { ARMv7ARDebugInterface::identify(identify); }
    // Takes a plain table address and sets the two low bits, which mark an entry as present and
    // 32-bit in an ADI base register.
    uint32_t readROMTableBase() override { return romTable | 3; }
    bool readDebugWords(uint32_t address, uint32_t count, uint32_t *words) override
    {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t at = address + 4 * i;
            // Answers are keyed by register number, not address: a word at coreDebugBase + 0x88
            // looks up key 34. While coreDebugBase is 0 the numbers mean nothing, so the guard
            // below sends those reads to the bus.
            const auto answer = answers.find((at - coreDebugBase) / 4);
            if (coreDebugBase && answer != answers.end())
                words[i] = answer->second;
            else if (!debugBus.busRead(at, 4, words[i]))
                return false;
        }
        return true;
    }
    bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) override
    {
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t value = words[i];
            const uint32_t number = (address + 4 * i - coreDebugBase) / 4;
            // The bit is dropped before logging, so both the log and the core see halting debug
            // left off.
            if (number == DBGDSCR && noHaltingDebug)
                value &= ~HDBGen;
            // Logged before the bus is tried, so a write that fails still appears in the log.
            writes.push_back({number, value});
            if (!debugBus.busWrite(address + 4 * i, 4, value))
                return false;
        }
        return true;
    }
    uint32_t idcode() override { return 0x4BA00477; }
    void setNSRST(bool level) override
    {
        // The line is active low: level false holds the core in reset. Without a resetLine the
        // call does nothing.
        if (resetLine)
            resetLine->setResetHeld(!level);
    }
    void runTestIdle() override {}
    void resetDebugInterfaceHardware() override {}
    bool hasSystemBusAccessPort() override { return true; }
    bool enterDebugState() override
    {
        uint32_t dscr = 0;
        readCoreDebugRegister(DBGDSCR, dscr);
        if (!(dscr & HALTED))
            return false;
        // Bits 5:2 of DSCR hold the method of entry, so a low byte of 0x0D gives 3. It is kept in
        // a field because methodOfEntry answers from there without reading the register again.
        entry = dscr >> 2 & 0xF;
        halted = true;
        return true;
    }
    void exitDebugState() override
    {
        // Bit 1 requests the restart. The halted flag is cleared at once, without waiting for the
        // core to report that it runs.
        writeCoreDebugRegister(DBGDRCR, 2);
        halted = false;
    }
    uint32_t methodOfEntry() override { return entry; }
    void clearMethodOfEntry() override { entry = 0; }
    void commWriteWords(uint32_t, const uint32_t *, uint32_t, bool) override {}
    void commReadWords(uint32_t, uint32_t *, uint32_t) override {}
    bool commDataAvailable() override { return false; }
    bool writeBytes(uint32_t a, uint32_t n, const uint8_t *d) override { return put(a, n, d); }
    bool readBytes(uint32_t a, uint32_t n, uint8_t *d) override { return get(a, n, d); }
    bool writeByteBlock(uint32_t a, uint32_t n, const uint8_t *d) override { return put(a, n, d); }
    bool readByteBlock(uint32_t a, uint32_t n, uint8_t *d) override { return get(a, n, d); }
    bool writeHalfWords(uint32_t a, uint32_t n, const uint16_t *d) override { return put(a, n, d); }
    bool readHalfWords(uint32_t a, uint32_t n, uint16_t *d) override { return get(a, n, d); }
    bool writeWords(uint32_t a, uint32_t n, const uint32_t *d) override { return put(a, n, d); }
    bool readWords(uint32_t a, uint32_t n, uint32_t *d) override { return get(a, n, d); }
    bool writeCoprocessorRegister(int cp, int opc1, int crn, int crm, int opc2, uint32_t value) override
    {
        coprocessorWrites.push_back({cp, opc1, crn, crm, opc2, value});
        return true;
    }
    bool readCoprocessorRegister(int cp, int opc1, int crn, int crm, int opc2, uint32_t &value) override
    {
        // Logged before the failure check, so a test can see that the register read was tried
        // before an executed MRC.
        coprocessorReads.push_back({cp, opc1, crn, crm, opc2, 0});
        if (executedMRCValue)
            return false;
        // Only CRn and opc2 choose the answer: CRn 1 gives sctlr, CRn 0 with opc2 1 gives ctr, and
        // other combinations read as 0 and still succeed.
        value = crn == 1 ? sctlr : crn == 0 && opc2 == 1 ? ctr : 0;
        return true;
    }
    // With `executedMRCValue` set, coprocessor reads fail and an executed MRC yields that value.
    bool executeCoprocessorTransfer(uint32_t, int, int, uint32_t &first, uint32_t &) override
    {
        if (!executedMRCValue)
            return false;
        first = *executedMRCValue;
        return true;
    }

    std::vector<uint32_t> &componentBases() { return componentBaseList; }
    // The value written last to a debug register, or none.
    std::vector<uint32_t> writesTo(uint32_t number) const
    {
        // Collects every value logged for this register, oldest first; the result is empty if
        // there was none.
        std::vector<uint32_t> values;
        for (const auto &[n, v] : writes)
            if (n == number)
                values.push_back(v);
        return values;
    }

    EmulatedBus &debugBus;
    EmulatedBus &memory;
    uint32_t romTable;
    EmulatedCore *resetLine = nullptr;
    std::map<uint32_t, uint32_t> answers;
    bool noHaltingDebug = false;
    uint32_t sctlr = 0, ctr = 0;
    std::optional<uint32_t> executedMRCValue;
    uint32_t entry = 0;
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    std::vector<CoprocessorWrite> coprocessorWrites, coprocessorReads;

private:
    template <class T>
    bool put(uint32_t address, uint32_t count, const T *data)
    {
        // Elements go out one at a time at their own width, so three halfwords at 0x102 land at
        // 0x102, 0x104 and 0x106. A failure stops the loop and leaves the earlier elements
        // written; a count of 0 succeeds without touching the bus.
        for (uint32_t i = 0; i < count; ++i)
            if (!memory.busWrite(address + sizeof(T) * i, sizeof(T), data[i]))
                return false;
        return true;
    }
    template <class T>
    bool get(uint32_t address, uint32_t count, T *data)
    {
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t value = 0;
            if (!memory.busRead(address + sizeof(T) * i, sizeof(T), value))
                return false;
            // The bus always fills a 32-bit value, which is narrowed here to the element's width.
            // Elements after a failed read keep what the caller had in them.
            data[i] = T(value);
        }
        return true;
    }
};
