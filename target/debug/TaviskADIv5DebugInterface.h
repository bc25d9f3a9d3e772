#pragma once
// The ARM Debug Interface v5/v6 debug port and access ports over the maker's adapter record:
// connecting the debug port (reset lines, JTAG/SWD switching, multi-drop selection, dormant
// wake-up), powering up the debug domain, finding the access ports, access-port register access
// and memory moves through the MEM-AP of system memory. It knows no processor; the Cortex-M and
// Cortex-A/R transports embed one and call it for everything that crosses the debug port.
#include "TaviskDebugInterface.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TaviskADIv5DebugInterface : public TaviskDebugInterface
{
public:
    // The text a script function gets its arguments as, converted by the script engine.
    struct PropertyArguments
    {
        virtual ~PropertyArguments() = default;
        virtual int count() const = 0;
        virtual int32_t signedValue(int index) const = 0;
        virtual uint32_t unsignedValue(int index) const = 0;
        virtual bool booleanValue(int index) const = 0;
    };

    explicit TaviskADIv5DebugInterface(ARMDRecord *adapter);
    virtual ~TaviskADIv5DebugInterface();

    // Answered by the owning transport.
    virtual void resetDebugInterface() = 0;
    virtual void reportDPIDR(uint32_t value) = 0;
    virtual void reportAccessPort(unsigned index, uint32_t idr, int32_t &ahbAccessPort, int32_t &apbAccessPort) = 0;
    virtual void beginLogGroup(const QString &text) = 0;
    virtual void logMessage(const QString &text) = 0;
    virtual void endLogGroup() = 0;

    void connectDebugPort(bool identify, bool holdInReset);
    uint32_t selectTarget(uint32_t targetSel);
    void powerUpDebugPort();
    // The wire protocol selected again, the debug-port link reset (unless a multi-drop target is
    // selected, which the power-up does) and the debug port powered up.
    void resetDebugPortHardware();
    void reselectAfterReset();
    // False when the name is none of this layer's.
    bool setDebugInterfaceProperty(const QString &name, const PropertyArguments &arguments);

    void selectSystemAccessPort();
    void selectDebugAccessPort(unsigned bank);
    bool readAccessPortRegister(uint32_t address, uint32_t &value);
    bool writeAccessPortRegister(uint32_t address, uint32_t value);
    uint32_t readSystemAccessPortBase();
    uint32_t readDebugAccessPortBase();
    bool readADIv6Register(uint32_t address, uint32_t &value);
    void writeDebugPortRegister(uint32_t address, uint32_t value);

    // MEM-AP transfers through the selected system-memory access port. Reads that fail leave
    // 0xFE in the units not transferred and answer false; a stall past timeoutMs throws.
    bool apWriteBytes(uint32_t address, uint32_t count, const uint8_t *data, uint32_t timeoutMs);
    bool apReadBytes(uint32_t address, uint32_t count, uint8_t *data, uint32_t timeoutMs);
    bool apWriteHalfWords(uint32_t address, uint32_t count, const uint16_t *data, uint32_t timeoutMs, bool bigEndian);
    bool apReadHalfWords(uint32_t address, uint32_t count, uint16_t *data, uint32_t timeoutMs, bool bigEndian);
    bool apWriteWords(uint32_t address, uint32_t count, const uint32_t *data, uint32_t timeoutMs, bool bigEndian);
    bool apReadWords(uint32_t address, uint32_t count, uint32_t *data, uint32_t timeoutMs, bool bigEndian);
    bool apPokeBytes(uint32_t address, uint32_t length, const uint8_t *data, uint32_t timeoutMs, bool bigEndian);
    bool apPeekBytes(uint32_t address, uint32_t length, uint8_t *data, uint32_t timeoutMs, bool bigEndian);
    bool apVerifyBytes(uint32_t address, uint32_t length, const uint8_t *data, bool bigEndian);

    int32_t ahbAccessPort = -1;
    int32_t apbAccessPort = -1;
    uint32_t maxAccessPortNumber = 10;
    bool systemPowerUp = true;
    bool minimalDebugPort = false;
    bool dormantOnPowerUpReset = false;
    uint32_t debugPortVersion = 2;
    uint32_t ahbCSWClearMask = 0;
    uint32_t ahbCSWSetBits = 0;
    uint32_t targetSelect = 0;
    bool connected = false;
    // ADIv6: the base of every access port found, in discovery order.
    std::vector<uint32_t> accessPortBase;
    uint32_t accessPortCount = 0;

protected:
    void scanAccessPorts();
    void discoverADIv6AccessPorts();
    void walkADIv6ROMTable(uint32_t table, int depth);
    bool readDebugPort(uint32_t address, uint32_t &value);
    bool apPokePartialWord(uint32_t address, uint32_t n, const uint8_t *data, bool bigEndian);
    bool apPeekPartialWord(uint32_t address, uint32_t n, uint8_t *data, bool bigEndian);

private:
    enum Unit { Bytes = 1, HalfWords = 2, Words = 4 };
    // The shared loop of the counted transfers: calls `transfer` with the remaining units until all
    // are done, an error comes back or timeoutMs passes.
    template <class Transfer>
    bool transferLoop(uint32_t address, uint32_t count, uint8_t *bytes, Unit unit, bool read, uint32_t timeoutMs,
                      Transfer transfer);
};
