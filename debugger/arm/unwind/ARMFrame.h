#pragma once
// One frame of an ARM call stack: its own copy of the core registers as they stand in that
// frame, the program holding its pc and the texts the call-stack window shows.
#include "ARMRegisters.h"
#include "base/core/Path.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"

#include <QString>
#include <memory>

class ARMFrame : public ElfDwarfFrame
{
public:
    explicit ARMFrame(const ARMRegisters &values);
    // A caller starts as a copy of its callee: the same program and register values, no texts.
    std::unique_ptr<ARMFrame> callerCopy() const;

    void writeRegister(int number, uint32_t value) { registers->writeRegister(number, value); }
    uint32_t readRegister(int number) const { return registers->readRegister(number); }
    // Whether the frame's value of a core register is known: the call-frame rules of a callee
    // may leave it undefined, and then a variable kept in it is gone in this frame.
    bool isRegisterAvailable(int number) const { return number > 15 || !(unavailableRegisters >> number & 1); }
    void setRegisterAvailable(int number, bool available);

    uint64_t registerValue(uint32_t number) const override { return readRegister(int(number)); }
    uint64_t programCounter() const override { return readRegister(15); }
    uint64_t stackPointer() const override { return readRegister(13); }
    uint64_t baseAddress() const override { return frameAddress; }
    ElfDwarfFile *programFile() const override { return program; }
    uint64_t variablesAddress() const override { return blockAddress ? blockAddress : programCounter(); }

    ElfDwarfFile *program = nullptr;
    std::unique_ptr<ARMRegisters> registers;
    std::unique_ptr<ARMRegisters> restoredRegisters;
    uint32_t frameAddress = 0;
    QString programFileName;
    QString functionName;
    Path sourceFile;
    int line = -1;
    bool linkRegisterUsable = false;
    // One bit for each of r0 to r15 whose value in this frame no callee kept.
    uint32_t unavailableRegisters = 0;
    // The frame of a function that a call was inlined into: its pc is where the inlined code ends,
    // already the point to return to rather than a call's address.
    bool inlinedCallEnd = false;
    // The frame of a function that passed control on by a tail call: it keeps its caller's
    // registers, its pc is that branch, and nothing ever returns to it.
    bool tailCall = false;
    // Where a caller's variables are looked up when that is not its pc (0): the last byte of its
    // call, or for the frames of calls inlined there, the address of the physical frame's.
    uint32_t blockAddress = 0;
};
