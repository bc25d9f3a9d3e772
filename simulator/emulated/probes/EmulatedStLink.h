#pragma once
// An emulated ST-LINK probe (V2, V2-1 or V3 by its product id) speaking the ST-LINK command
// protocol over its bulk endpoints: 16-byte command blocks with a data phase in either
// direction, debug mode over SWD or JTAG, core registers, debug registers on any access port,
// access-port registers, 8/16/32-bit memory, clock settings, target voltage, board identifiers
// and SWO trace.
#include "EmulatedUsbDevice.h"
#include "MemApAccess.h"

#include <deque>
#include <functional>

class EmulatedStLink : public EmulatedUsbDevice
{
public:
    struct Settings {
        uint16_t productId = 0x374B;  // V2-1; 0x3748 V2; 0x374E, 0x374F, 0x3753, 0x3754, 0x3757 V3
        uint8_t mainVersion = 2, jtagVersion = 42, swimVersion = 0;
        std::string serial = "0671FF000000000000000001";
        uint16_t mode = 1;  // 0 DFU, 1 mass storage, 2 debug, 3 SWIM
        std::string boardName = "NUCLEO-EMULATED";
    };
    enum : uint16_t { vendor = 0x0483 };
    // Reply status codes.
    static constexpr uint8_t Ok = 0x80, NoDevice = 0x05, ApWait = 0x10, ApFault = 0x11, ApParity = 0x13,
                             BadParameter = 0x1D, UnknownCommand = 0x42;
    using SwoSource = std::function<std::vector<uint8_t>()>;

    explicit EmulatedStLink(EmulatedDebugConnector &connector);
    EmulatedStLink(EmulatedDebugConnector &connector, const Settings &settings);

    void setSwoSource(const SwoSource &source) { swoSource = source; }
    bool v3() const;
    uint8_t commandEndpoint() const { return settings.productId == 0x3748 ? 0x02 : 0x01; }
    uint8_t traceEndpoint() const { return settings.productId == 0x3748 ? 0x83 : 0x82; }
    uint16_t mode() const { return settings.mode; }
    uint32_t swdKhz() const { return khz; }
    uint64_t commands() const { return commandCount; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;
    void beforeIn(uint8_t endpoint) override;

private:
    void command(const uint8_t *block);
    void debugCommand(const uint8_t *block);
    void writeData(const std::vector<uint8_t> &data);
    void reply(const std::vector<uint8_t> &bytes);
    void status(uint8_t code, size_t length = 2);
    uint8_t failureStatus() const;
    void pullSwo();
    bool accessPortPresent(uint8_t accessPort);
    // Reads count core registers from first into the answer's words from offset on; stops at a failure.
    bool readCoreRegisters(std::vector<uint8_t> &answer, uint32_t first, uint32_t count, size_t offset);
    // A debug-register access on the access port a command names; the core's port afterwards.
    template <class Access>
    bool onAccessPort(uint8_t accessPort, Access access);

    Settings settings;
    EmulatedDebugConnector &connector;
    DebugPortAccess port;
    MemApAccess memory;
    SwoSource swoSource;
    // A write command waits for its data phase.
    std::vector<uint8_t> pendingWrite;
    size_t pendingLength = 0;
    uint8_t lastReadWriteStatus = Ok;
    uint32_t khz = 4000;
    bool traceRunning = false;
    std::deque<uint8_t> trace;
    size_t traceAnnounced = 0;
    uint64_t commandCount = 0;
};
