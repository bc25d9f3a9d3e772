#pragma once
// An emulated Brisel Zentoc running its application, which speaks the older command protocol:
// one 64-byte request per command with big-endian fields, replies of 64 bytes or whole
// packets, and data phases of whole packets in the transfer after their request. The pins drive
// the board's JTAG connector and the instruction and 32-bit data scans reach its TAP; the
// ARM7/ARM9 core, its EmbeddedICE, the debug comms channel and the XScale mini-cache are models
// kept in the probe, and target memory is a sparse byte store. The bootloader commands
// (information, restart) are the base's.
#include "EmulatedBriselBootloader.h"
#include "JtagWireHost.h"

#include <deque>
#include <map>

class EmulatedDebugConnector;

class EmulatedBriselLegacyProbe : public EmulatedBriselBootloader
{
public:
    using Bytes = std::vector<uint8_t>;
    struct CacheLoad {
        uint32_t address;
        std::vector<uint32_t> words;
    };

    explicit EmulatedBriselLegacyProbe(EmulatedDebugConnector &connector, uint16_t vendorId = 0x1209,
                                       const std::string &serial = "ZT000001");

    // Every OUT transfer the application received, requests and data phases, in order.
    const std::vector<Bytes> &transfers() const { return received; }
    void clearTransfers() { received.clear(); }

    // The state the commands leave.
    uint8_t indicator(unsigned index) const { return indicators[index]; }
    uint32_t configFlags() const { return config; }
    // Whether the probe holds the target's reset line low.
    bool systemReset() const { return srst; }
    unsigned scanChain() const { return chain; }
    const std::vector<unsigned> &instructions() const { return irLoads; }
    std::map<unsigned, uint32_t> iceRegisters, coreRegisters;
    // Instructions clocked onto the core's bus: (instruction, breakpoint or thumb flag, at system speed).
    struct BusInstruction {
        uint32_t instruction;
        unsigned flag;
        bool systemSpeed;
    };
    const std::vector<BusInstruction> &busInstructions() const { return bus; }
    std::deque<uint32_t> coreData;          // what the core's data reads return; writes land here too
    std::deque<uint32_t> toTarget, fromTarget;  // the debug comms channel, either way
    size_t channelRoom = 1u << 20;          // words the target takes before it stops accepting
    const std::vector<CacheLoad> &cacheLoads() const { return loads; }
    struct Dcsr {
        unsigned holdReset, externalBreak;
        uint32_t value;
    } dcsr{};

    uint8_t memoryByte(uint32_t address) const;
    void setMemory(uint32_t address, const Bytes &bytes);

    // Replies cut to this many bytes from now on (0: whole), for hosts that must notice.
    void shortenReplies(unsigned bytes) { replyLimit = bytes; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;

private:
    void execute(const Bytes &request);
    void dataPhase(const Bytes &data);
    void reply(Bytes bytes);
    void replyWord(uint32_t value);
    void clock(bool tms, bool tdi);
    uint32_t readMemory(uint32_t address, unsigned size) const;
    void writeMemory(uint32_t address, unsigned size, uint32_t value);

    EmulatedDebugConnector &connector;
    JtagWireHost jtag;
    std::vector<Bytes> received;
    Bytes pending;  // the request whose data phase comes next
    std::map<uint32_t, uint8_t> memory;
    std::vector<unsigned> irLoads;
    std::vector<BusInstruction> bus;
    std::vector<CacheLoad> loads;
    uint8_t indicators[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint32_t config = 0;
    unsigned chain = 0;
    bool tms = false, tck = false, tdi = false, srst = false;
    bool tdo = true;  // as sampled at the last rising edge
    unsigned replyLimit = 0;
};
