#pragma once
// The core registers of one ARM processor: 43 raw slots holding the general registers, the status
// register and the banked copies of the A/R modes or of the M-profile stack and security states.
// Mode-dependent accessors reach the slots only through registerValue/setRegisterValue, so a
// subclass (a target that loads registers lazily) sees every access.
#include "TargetRegisterInterface.h"

#include <optional>

class ARMRegisters : public TargetRegisterInterface
{
public:
    static constexpr int slotCount = 43;
    // Processor modes (CPSR bits 4-0).
    enum Mode { User = 0x10, FIQ = 0x11, IRQ = 0x12, SVC = 0x13, Monitor = 0x16, Abort = 0x17, Hyp = 0x1A,
                Undef = 0x1B, System = 0x1F };

    explicit ARMRegisters(bool isARProfile);
    ARMRegisters(const ARMRegisters &other) = default;
    ARMRegisters &operator=(const ARMRegisters &other) = default;

    int registerCount() const override;
    QString registerName(int number) const override;
    int registerNumber(const QString &name) const override;
    int registerSize(int number) const override;
    uint32_t read(int number) override;
    void write(int number, uint32_t value) override;
    uint32_t programCounter() override;
    uint32_t stackPointer() override;
    void setProgramCounter(uint32_t value) override;
    void setStackPointer(uint32_t value) override;
    uint32_t registerValue(int number) override;
    void setRegisterValue(int number, uint32_t value) override;

    bool isARProfile() const { return arProfile; }
    // The raw slots, for an owner that knows no subclass watches them (the simulator's own file).
    uint32_t *slotArray() { return slotValues; }

    // Kinds 0-15 are r0-r15, 16 the status register and, for reading only, 17 the current SPSR.
    uint32_t readRegister(int kind);
    void writeRegister(int kind, uint32_t value);
    int processorMode();
    void setProcessorMode(int mode);
    bool isThumbState();
    void setThumbState(bool thumb);
    int flagN();
    int flagZ();
    int flagC();
    int flagV();
    int flagQ();
    uint32_t readSpecialRegister(int mode);
    void writeSpecialRegister(int mode, uint32_t value);
    void reset();
    void selectBankedStackLimits(bool hasSecurityExtension, bool secure, bool hasStackLimits);
    // Writes the A/R registers to standard output, one "name: 0x%08x" line each.
    void dump() const;

    // "unknown" for a number without a name in this profile.
    QString armRegisterName(int number) const;
    static std::optional<QString> aliasName(int number);
    static bool isStatusRegister(int number);
    static QString processorModeName(uint32_t status);
    static QString exceptionName(uint32_t ipsr);

private:
    // The slot a mode-dependent kind means in the current mode, or -1 when none.
    int bankedSlot(int kind);
    static int spsrSlot(int mode);
    int flag(int bit);

    uint32_t slotValues[slotCount] = {};
    bool arProfile;
};
