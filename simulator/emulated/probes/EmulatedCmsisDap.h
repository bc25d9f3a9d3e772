#pragma once
// The command processor of an emulated CMSIS-DAP probe: it executes request packets on the
// connector's pins and builds the response packets, for the HID (v1) and bulk (v2) models.
#include "DebugPortAccess.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class EmulatedCmsisDap
{
public:
    struct Settings {
        std::string vendor = "Quenmark";
        std::string product = "Quenmark CMSIS-DAP";
        std::string serial = "QM000001";
        std::string protocolVersion = "2.1.1";
        std::string firmwareVersion = "1.0";
        uint16_t packetSize = 64;
        uint8_t packetCount = 4;
        bool swd = true;
        bool jtag = true;
        bool swoUart = true;
        bool swoStreaming = false;  // SWO through its own bulk endpoint (v2)
        uint32_t swoBufferSize = 4096;
    };
    // SWO bytes the target has sent since the last call, at most the given count.
    using SwoSource = std::function<std::vector<uint8_t>(size_t maxCount)>;

    EmulatedCmsisDap(EmulatedDebugConnector &connector, const Settings &settings);

    // One request packet; answers the response packets it produces: none while commands are
    // queued (DAP_QueueCommands), one per queued packet and one for the packet itself after.
    std::vector<std::vector<uint8_t>> process(const uint8_t *packet, int length);

    void setSwoSource(const SwoSource &source) { swoSource = source; }
    // SWO bytes for the streaming endpoint, at most maxCount.
    std::vector<uint8_t> takeSwo(size_t maxCount);
    bool swoStreamingActive() const { return swoActive && swoTransport == 2; }

    const Settings &settings() const { return config; }
    DebugPortAccess &port() { return access; }
    // How often each command id was executed, nested commands included.
    const std::map<uint8_t, uint64_t> &commandCounts() const { return executed; }
    bool connected() const { return access.protocol() != DebugPortAccess::Disconnected; }
    // Fault: DAP_Connect answers port 0 (no interface initialised) whatever is asked for.
    void setConnectRefused(bool refused) { connectRefused = refused; }

private:
    class Reader;
    std::vector<uint8_t> execute(const uint8_t *packet, int length);
    bool command(Reader &request, std::vector<uint8_t> &response);
    void info(uint8_t id, std::vector<uint8_t> &response);
    void transfer(Reader &request, std::vector<uint8_t> &response);
    void transferBlock(Reader &request, std::vector<uint8_t> &response);
    void swjPins(Reader &request, std::vector<uint8_t> &response);
    void swjSequence(Reader &request);
    void jtagSequence(Reader &request, std::vector<uint8_t> &response);
    void swdSequence(Reader &request, std::vector<uint8_t> &response);
    void jtagConfigure(Reader &request, std::vector<uint8_t> &response);
    void swoCommand(uint8_t id, Reader &request, std::vector<uint8_t> &response);
    void pullSwo();

    EmulatedDebugConnector &connector;
    Settings config;
    DebugPortAccess access;
    std::map<uint8_t, uint64_t> executed;
    std::vector<std::vector<uint8_t>> queued;
    uint32_t clockHz = 1000000;
    unsigned matchRetries = 0;
    uint32_t matchMask = 0;
    uint8_t pins = 0xA0;  // nRESET and nTRST released
    bool connectRefused = false;
    // SWO capture
    SwoSource swoSource;
    std::deque<uint8_t> swoBuffer;
    uint8_t swoTransport = 0;
    uint8_t swoMode = 0;
    uint32_t swoBaudrate = 0;
    bool swoActive = false;
    bool swoOverrun = false;
};
