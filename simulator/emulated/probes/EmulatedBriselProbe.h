#pragma once
// An emulated Brisel probe of the current command protocol generation on its bulk endpoints:
// the loader-information request, open and close, configuration, poll, pin-level JTAG, JTAG
// scans at the configured chain position, DP and AP registers, MEM-AP memory, ARMv7-A/R and
// ARM11 core registers and memory, the ARM7 and ARM9 scan chains, EmbeddedICE, core registers and context,
// memory and debug comms channel, the XScale DCSR, instruction cache and debug channel, the Cortex-M register block, repeated AP access, clock,
// capabilities, target voltage and SWO. A host write reaches the probe's command parser as it
// arrives; a probe set to wait for short packets parses only once its USB transfer ends with
// one, the firmware that hosts close transfers of a multiple of 64 bytes for with a one-byte 0xFF
// packet. The parser skips that byte (and the Tremmik's wake-up bytes 0xF8-0xFA) between
// commands. The Quazzo (product id 3) sits behind
// an FTDI bridge: its FIFO passes bytes as they come, takes the bridge's vendor requests, and
// sends replies in packets that start with the bridge's two modem-status bytes.
#include "EmbeddedIceHost.h"
#include "EmulatedUsbDevice.h"
#include "MemApAccess.h"

#include <deque>
#include <functional>

class EmulatedBriselProbe : public EmulatedUsbDevice
{
public:
    struct Settings {
        uint16_t vendorId = 0x1209;  // the maker's vendor id is a setting of the suite
        uint16_t productId = 4;      // 3 Quazzo, 4 Myrel, 6 Blorva, 16 Tremmik
        uint16_t firmwareMajor = 3, firmwareMinor = 3;
        uint32_t capabilities = 0x5800004F;
        std::string serial = "BR000001";
        std::string identification = "Brisel emulated probe";
        // Where the ARMv7-A/R commands find the core: its debug unit behind the debug AP, and
        // memory behind the system AP.
        uint32_t arDebugBase = 0x80010000;
        uint8_t debugAccessPort = 1, systemAccessPort = 0;
        bool rtckReturned = false;  // RTCK follows TCK, as a core with a returned clock gives it
        // A command sent in whole 64-byte packets waits for the transfer's closing short packet.
        bool waitsForShortPacket = false;
    };
    enum Endpoint : uint8_t { CommandOut = 0x02, ReplyIn = 0x81, AuxiliaryIn = 0x83 };
    using SwoSource = std::function<std::vector<uint8_t>()>;

    explicit EmulatedBriselProbe(EmulatedDebugConnector &connector);
    EmulatedBriselProbe(EmulatedDebugConnector &connector, const Settings &settings);

    void setSwoSource(const SwoSource &source) { swoSource = source; }
    // The configuration words of the last open or configure command.
    const std::vector<uint32_t> &configuration() const { return config; }
    uint32_t clockHz() const { return clock; }
    bool opened() const { return isOpen; }
    uint64_t commands() const { return commandCount; }
    uint64_t unknownCommands() const { return unknownCount; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;
    int control(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, unsigned char *data,
                uint16_t length) override;

private:
    bool bridged() const { return settings.productId == 3; }
    // The bytes the command at the start of the input needs, header and payload; 0 when the
    // input does not hold its header yet.
    size_t commandLength() const;
    void execute(const uint8_t *command);
    void reply(const std::vector<uint8_t> &bytes);
    void replyWord(uint32_t value);
    uint32_t result(bool ok) const { return ok ? 1u : 0u; }
    void countFirst(const std::vector<uint32_t> &values, unsigned size, bool ok);
    // A status word, then 18 words: the registers of r0-r14 in the mask as `read` gives them, 0 elsewhere.
    void replyRegistersByMask(uint32_t mask, const std::function<bool(uint32_t, uint32_t &)> &read);
    // An AP register of the selected AP and bank.
    uint32_t apAddress(uint32_t reg) const;
    // The ARMv7-A/R core commands.
    bool onAccessPort(uint8_t ap, const std::function<bool()> &access);
    bool arExecute(uint32_t instruction);
    bool arReadRegister(uint32_t reg, uint32_t &value);
    bool arWriteRegister(uint32_t reg, uint32_t value);
    // The ARM11 core commands.
    std::vector<bool> shiftData(uint64_t value, unsigned bits);
    bool arm11Ready(unsigned bits, uint32_t *value);
    bool arm11Execute(uint32_t instruction);
    bool arm11ReadRegister(uint32_t reg, uint32_t &value);
    bool arm11WriteRegister(uint32_t reg, uint32_t value);
    bool arm11Memory(uint32_t address, unsigned size, std::vector<uint32_t> &values, bool read);
    // The JTAG scans of the configured chain position.
    // The five configuration words of an open or configure command.
    void configure(const uint8_t *fields);
    uint32_t configWord(size_t index) const;
    std::vector<bool> padded(const std::vector<bool> &bits, bool instruction) const;
    void loadInstruction(uint32_t instruction, unsigned bits);
    void scan(const uint8_t *command);
    // The XScale commands: the instruction register's length by the configuration, and the
    // instruction cache lines loaded (lines given) or invalidated.
    unsigned xscaleIRBits() const;
    void xscaleCacheLines(uint32_t address, uint32_t count, const uint8_t *lines);

    Settings settings;
    EmulatedDebugConnector &connector;
    DebugPortAccess port;
    MemApAccess memory;
    JtagWireHost &jtag;
    EmbeddedIceHost ice;
    SwoSource swoSource;
    std::vector<uint8_t> input;
    std::vector<uint32_t> config;
    std::deque<uint8_t> swo;
    bool swoRunning = false;
    bool accessPort = false;
    uint8_t apBank = 0;
    uint32_t posted = 0;  // the value of the last posted AP read
    bool tdi = false, tms = false, tdo = true, tck = false;
    bool isOpen = false;
    uint32_t clock = 0;
    uint64_t commandCount = 0, unknownCount = 0;
};
