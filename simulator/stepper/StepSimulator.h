#pragma once
// Executes one instruction of a real target in software, so a software breakpoint can stay in
// memory while the target steps over it. The step works on a copy of the registers and holds its
// memory writes back: only a step carried out completely reaches the target, and then each write
// reaches it once.
#include "ARMInstructionSetSimulatorWithRegisters.h"
#include "ARMRegisters.h"

#include <map>
#include <vector>

class TargetMemoryInterface;

// The working copy of the caller's register file, built before the engine that runs on it.
struct StepRegisterCopy {
    explicit StepRegisterCopy(const ARMRegisters &file) : working(file) {}
    ARMRegisters working;
};

class StepSimulator : private StepRegisterCopy, public ARMInstructionSetSimulatorWithRegisters
{
public:
    StepSimulator(TargetMemoryInterface *memory, ARMRegisters *registerFile, int architecture);

    // True when the instruction was carried out completely: the caller's registers and the target
    // memory then hold the state after it. False leaves both as they were.
    bool stepInstruction();

    void stopExecution() override {}
    // The step takes no exception: passing over the instruction would lose it.
    void undefinedInstruction() override { refuse(); }
    void supervisorCall() override { refuse(); }
    void secureMonitorCall() override { refuse(); }
    void pollInterrupt() override {}

    void engineWriteByte(uint32_t address, uint32_t value) override { holdWrite(address, 1, value); }
    void engineWriteHalfWord(uint32_t address, uint32_t value) override { holdWrite(address, 2, value); }
    void engineWriteWord(uint32_t address, uint32_t value) override { holdWrite(address & ~3u, 4, value); }
    uint32_t engineReadByte(uint32_t address) override { return read(address, 1); }
    uint32_t engineReadHalfWord(uint32_t address) override { return read(address, 2); }
    uint32_t engineReadWord(uint32_t address) override { return read(address & ~3u, 4); }

    void thumbChangeProcessorState(bool, bool, bool, bool) override { refuse(); }
    void thumb2MoveToStatus(bool, uint32_t, uint32_t, uint32_t) override { refuse(); }
    void thumb2MoveFromStatus(bool, uint32_t, uint32_t, uint32_t) override { refuse(); }

    void dataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { refuse(); }
    void writeRegister(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { refuse(); }
    void readRegister(uint32_t, uint32_t, uint32_t &, uint32_t, uint32_t, uint32_t) override { refuse(); }
    void writeRegisterPair(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { refuse(); }
    void readRegisterPair(uint32_t &, uint32_t &, uint32_t, uint32_t, uint32_t) override { refuse(); }
    bool loadStore(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t) override { return refuse(), false; }
    bool transferWord(uint32_t &) override { return refuse(), false; }
    // No floating-point unit: a floating-point or vector operation passed over without its
    // result would leave the program wrong, so the step fails and the caller steps otherwise.
    bool checkFloatingPointAccess() override { return refuse(), false; }
    using ARMInstructionSetSimulatorWithRegisters::readRegister;
    using ARMInstructionSetSimulatorWithRegisters::writeRegister;

    void notImplemented(const char *) override { refuse(); }
    uint32_t statusRegisterMask() override { return 0xFFFFFFFF; }
    void step() override {}
    bool fetchHalfWord(uint32_t address, uint32_t &value) override
    {
        return value = engineReadHalfWord(address), true;
    }
    bool fetchWord(uint32_t address, uint32_t &value) override { return value = engineReadWord(address), true; }

private:
    struct HeldWrite {
        uint32_t address;
        uint32_t size;
        uint32_t value;
    };

    void refuse() { valid = false; }
    void holdWrite(uint32_t address, uint32_t size, uint32_t value);
    // The target's bytes with the held writes over them.
    uint32_t read(uint32_t address, uint32_t size);
    void commit();

    TargetMemoryInterface *memory;
    ARMRegisters *callerFile;
    bool valid = true;
    bool bigEndian;
    std::vector<HeldWrite> held;
    std::map<uint32_t, uint8_t> heldBytes;
};
