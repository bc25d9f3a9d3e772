#pragma once
// The Cortex-M debug interface over the maker's own JTAG/SWD engine: the M-profile layer whose
// memory transfers, debug-port connection, reset line, core and floating-point registers and SWO
// capture go through an embedded ADIv5 debug-port layer and the adapter record.
#include "ARMv7MDebugInterface.h"
#include "TaviskADIv5DebugInterface.h"

class FTD2xxARMTargetInterface;
class TaviskARMTargetInterface;

class TaviskARMv7MDebugInterface : public ARMv7MDebugInterface, public TaviskADIv5DebugInterface
{
public:
    TaviskARMv7MDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter);
    ~TaviskARMv7MDebugInterface() override;

    void connect(bool identify, bool holdInReset, bool connectWithStop) override;
    void resetDebugInterfaceHardware() override;
    void setAccessPort(unsigned accessPort) override;
    uint32_t readROMTableBase() override;
    bool readDebugWords(uint32_t address, uint32_t count, uint32_t *words) override;
    bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) override;
    bool readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words) override;
    bool readADIv5Register(uint32_t address, uint32_t &value) override;
    bool writeADIv5Register(uint32_t address, uint32_t value) override;
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;
    bool enterDebugState() override;
    void exitDebugState(bool step) override;
    bool requestStop(bool step) override;
    unsigned autoSWOSpeed(unsigned coreClock) override;
    void startSWOCapture(unsigned coreClock, unsigned swoSpeed) override;
    void stopTraceCapture() override;
    void stopDebugMonitor() override;
    void pollStopped(bool &stopped) override;
    uint32_t idcode() override;
    void setNSRST(bool level) override;
    void setNTRST(bool level) override;
    void runTestIdle() override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;

    // The ADIv5 layer's questions, answered by this core's layers.
    void resetDebugInterface() override;
    void reportDPIDR(uint32_t value) override;
    void reportAccessPort(unsigned index, uint32_t idr, int32_t &ahbAccessPort, int32_t &apbAccessPort) override;
    void beginLogGroup(const QString &text) override;
    void logMessage(const QString &text) override;
    void endLogGroup() override;

    bool peekFlashWorkaroundEnabled() const { return peekFlashWorkaround; }
    bool swoCaptureIsActive() const { return swoCaptureActive; }

private:
    // The owner when it is an FTDI adapter's target, whose SWO comes through a serial port.
    FTD2xxARMTargetInterface *ftd2xxTarget() const;
    // The owner as the engine's target, which holds the memory and SWO settings.
    TaviskARMTargetInterface *engineTarget() const;
    uint32_t memoryAccessTimeout() const;
    bool bigEndian() const;
    // The target's byte order, but the private peripheral bus is always little-endian.
    bool wordsBigEndian(uint32_t address) const;
    // Runs an access inside the stopped-core bracket when the flash-read workaround asks for it.
    template <class Access>
    bool flashWorkaround(uint32_t address, Access access);
    // Runs an access with the Secure or Non-secure SCS bank selected for its address.
    template <class Access>
    bool withBankedView(uint32_t address, Access access);
    // Runs a debug-bus access through the debug access port when the address lies in its ranges.
    template <class Access>
    bool onDebugBus(uint32_t address, Access access);
    // Coprocessor 10 with the unit's access granted in CPACR.
    bool floatingPointAccessible(int coprocessor);
    // CPACR grants access to the floating-point unit (bits 21:20).
    bool floatingPointEnabled();
    void readCoreRegisterInto(unsigned selector, int slot);
    void writeCoreRegisterFrom(unsigned selector, int slot);
    // The selectors of the Armv8-M banked registers read at debug entry, with their register-file slots.
    std::vector<std::pair<unsigned, int>> bankedRegisters() const;

    bool peekFlashWorkaround = false;
    bool swoCaptureActive = false;
    uint32_t vectorPredication = 0;
};
