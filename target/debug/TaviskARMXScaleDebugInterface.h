#pragma once
// XScale debug over the maker's JTAG engine. At reset the debug handler goes into the core's mini
// instruction cache, the reset vector is pointed at it and the core starts into it; every stop
// then enters the handler, which sends the registers through TX and serves the host's commands
// (memory, debug registers, CRC, resume) through RX and TX. Every wait for the handler is bounded.
#include "ARMXScaleDebugInterface.h"
#include "TaviskDebugInterface.h"
#include "TaviskWordTransfer.h"

#include <QString>
#include <array>

class TaviskARMXScaleDebugInterface : public ARMXScaleDebugInterface, public TaviskDebugInterface
{
public:
    // JTAG instructions (5 bits; the 7-bit register's are the same values with ones above).
    enum Instruction : uint32_t { DBGRX = 0x02, LDIC = 0x07, SELDCSR = 0x09, DBGTX = 0x10, IDCODE = 0x7E };
    // The handler's commands.
    enum Command : uint32_t { ReadWords = 0, ReadHalfWords = 1, ReadBytes = 2, WriteWords = 3, WriteHalfWords = 4,
                              WriteBytes = 5, ComputeCRC = 6, SetDebugRegister = 7, Synchronize = 13,
                              Resume = 14, ReadControlRegister = 15 };
    static constexpr uint32_t haltModeDCSR = 0x40010000, stepDCSR = 0x40DF0000, globalEnable = 0x80000000;
    static constexpr uint32_t defaultLoadAddress = 0xFEFFFC20, highVectors = 0xFFFF0000;
    static constexpr uint32_t sendTimeoutMs = 1000, receiveTimeoutMs = 1000, crcTimeoutMs = 10000;
    static constexpr uint32_t registerWords = 37, lineWords = 8, lineBytes = 32, handlerFileBytes = 2048;
    static constexpr char defaultHandlerPath[] = "$(TargetsDir)/XScale/Release/XScaleDebugHandler.bin";

    TaviskARMXScaleDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter);
    ~TaviskARMXScaleDebugInterface() override;

    void connect(bool identify, bool holdInReset, bool connectWithStop) override;
    void releaseDebug() override {}
    uint32_t idcode() override;
    void setNSRST(bool level) override;
    void setNTRST(bool level) override;
    void runTestIdle() override;
    void resetDebugInterfaceHardware() override;
    void prepareForReset() override;
    void run() override;
    void singleStep() override;
    void stop() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void attach() override {}
    void pollStopped(bool &stopped) override;
    bool waitForDebugState(uint32_t timeout) override;
    int stopReason() override;
    uint32_t vectorCatchReason() override { return caughtVectors; }
    bool hasVectorCatch() override { return true; }
    void setVectorCatch(uint32_t mask) override;
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    bool commDataAvailable() override { return false; }
    bool stepInterruptsEnabled() override { return false; }
    void setStepInterruptsEnabled(bool) override {}
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected) override;
    bool canAttachRunning() override { return false; }
    bool canCycleCount() override { return false; }
    bool writeCoprocessorRegister(int, int, int, int, int, uint32_t) override { return false; }
    bool readCoprocessorRegister(int, int, int, int, int, uint32_t &) override { return false; }
    bool executeCoprocessorTransfer(uint32_t, int, int, uint32_t &, uint32_t &) override { return false; }
    uint32_t readETMRegister(int) override { return 0; }
    void writeETMRegister(int, uint32_t) override {}
    uint32_t readRegister(int) override { return 0; }
    void writeRegister(int, uint32_t) override {}
    void readData(int count, uint32_t *words) override;

    void setDebugRegister(uint32_t index, uint32_t value) override;
    uint32_t debugRegister(uint32_t index) override;
    // The CP15 control register through the handler (version 2 and later).
    uint32_t controlRegister();

    using Line = std::array<uint32_t, lineWords>;
    // The low (address 0) and high (0xFFFF0000) vector lines as loaded into the cache.
    std::array<Line, 2> vectorLines{};
    std::array<uint32_t, debugRegisterCount> debugRegisterCache{};
    uint32_t caughtVectors = 0;
    uint32_t handlerVersion = 0;
    // The clock of every time-out (tests hand in their own).
    TaviskWordTransfer::Clock clock = nullptr;

private:
    void shiftIRXScale(uint32_t instruction);
    void writeDCSR(bool holdReset, bool externalBreak, uint32_t dcsr);
    uint32_t normalDCSR();
    // The handler file's first 2048 bytes; the path as the target gives it or the default.
    QByteArray readHandlerFile();
    uint32_t handlerLoadAddress();
    // The vector line at address: a branch to the handler at loadAddress, the file's other seven.
    void loadVectorLine(int which, uint32_t address, uint32_t loadAddress, const QByteArray &file);
    void synchronizeVectors();
    bool readRegisterState();
    void writeRegisterState();
    // Words to the handler within the overall time-out, words from it within the inactivity time-out.
    bool send(const uint32_t *words, uint32_t count);
    void sendOrThrow(const uint32_t *words, uint32_t count, const char *failure);
    bool receive(uint32_t *words, uint32_t count, uint32_t timeoutMs);
    // The handler's memory commands: the request, then (writes) the packed data without waiting
    // and the end address back, or (reads) the reply words.
    void memoryRead(uint32_t command, uint32_t address, uint32_t count, uint32_t *reply, uint32_t replyWords,
                    int width);
    void memoryWrite(const uint32_t *request, uint32_t requestWords, const uint32_t *data, uint32_t dataWords,
                     uint32_t endAddress, int width);
    // Bytes or halfwords packed into words least significant first, as the handler moves them.
    template <class Unit>
    void readPacked(uint32_t command, uint32_t address, uint32_t count, Unit *data);
    template <class Unit>
    void writePacked(uint32_t command, uint32_t address, uint32_t count, const Unit *data);
};
