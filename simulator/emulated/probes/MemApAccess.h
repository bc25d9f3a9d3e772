#pragma once
// Target memory and Cortex-M core access through the MEM-AP of a debug port, for the probe
// models that take whole memory and register commands (ST-LINK, the maker's probe, ICDI):
// power-up, 8/16/32-bit reads and writes split at the TAR auto-increment boundary, and the
// core's run control and registers through DHCSR, DCRSR and DCRDR.
#include "DebugPortAccess.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MemApAccess
{
public:
    explicit MemApAccess(DebugPortAccess &port) : port(port) {}

    // The SWD or JTAG connection: switch sequence, line reset and DPIDR read (SWD), TAP reset
    // (JTAG), sticky errors cleared and debug power requested and acknowledged. The DP's
    // identification register, or false with the failing response in lastResponse().
    bool connect(bool swd, uint32_t &dpidr);
    bool powerUp();

    bool readDp(uint8_t address, uint32_t &value);
    bool writeDp(uint8_t address, uint32_t value);
    // An AP register by its full address: APSEL in bits 31-24, bank and register in 7-0.
    bool readAp(uint32_t address, uint32_t &value);
    bool writeAp(uint32_t address, uint32_t value);

    bool readMemory(uint32_t address, unsigned size, size_t count, std::vector<uint32_t> &values);
    bool writeMemory(uint32_t address, unsigned size, const std::vector<uint32_t> &values);
    bool read32(uint32_t address, uint32_t &value);
    bool write32(uint32_t address, uint32_t value);
    bool readBytes(uint32_t address, size_t count, std::vector<uint8_t> &bytes);
    bool writeBytes(uint32_t address, const std::vector<uint8_t> &bytes);

    bool halt();
    bool run(bool step);
    bool halted(bool &isHalted);
    // A core register by its DCRSR selector.
    bool readCoreRegister(uint32_t selector, uint32_t &value);
    bool writeCoreRegister(uint32_t selector, uint32_t value);

    // The CMSIS-DAP response bits of the last access that failed (0 when none did).
    uint8_t lastResponse() const { return failure; }
    void setAccessPort(uint8_t apsel) { ap = apsel; }
    uint8_t accessPort() const { return ap; }
    // Forget the cached SELECT and CSW, as after a reconnection.
    void invalidate() { selectValid = cswValid = false; }

private:
    bool check(uint8_t response);
    bool select(uint32_t value);
    bool setCsw(unsigned size);
    bool transferRun(uint32_t address, unsigned size, size_t count, bool read, std::vector<uint32_t> &values);
    // Writes are posted: a probe reads the sticky flags back before it calls a run of them done.
    bool writeCompleted();

    DebugPortAccess &port;
    uint8_t ap = 0;
    uint8_t failure = 0;
    uint32_t selectValue = 0, cswValue = 0;
    uint8_t cswAp = 0;  // the access port whose CSW cswValue is
    bool selectValid = false, cswValid = false;
};
