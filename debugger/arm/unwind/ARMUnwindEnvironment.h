#pragma once
// What the stack unwinder needs of the debugger it serves: the loaded programs, the target's
// memory and the backtrace setting, so it can be driven by the debugger or by a test.
#include "base/core/Path.h"

#include <QString>
#include <cstdint>
#include <memory>

class ARMStackComputer;
class ElfDwarfFile;

class ARMUnwindEnvironment
{
public:
    virtual ~ARMUnwindEnvironment() = default;

    // The loaded program holding the address, or null.
    virtual ElfDwarfFile *programAt(uint32_t address) = 0;
    // The function of the debug information at the address; false when there is none.
    virtual bool lineRangeAt(uint32_t address, ElfDwarfFile *&program, QString &functionName, QString &resultType,
                             Path &sourceFile, int &line) = 0;
    // Whether any byte of the range cannot be read from the target.
    virtual bool isInaccessible(uint32_t address, uint32_t length) = 0;
    // Target memory; a failed read throws.
    virtual uint32_t peekWord(uint32_t address) = 0;
    virtual bool peekWords(uint32_t address, uint32_t count, uint32_t *values) = 0;
    // Code from the program image: false when no program holds the bytes.
    virtual bool readProgramCode(uint32_t address, uint32_t size, uint32_t &value) = 0;
    virtual int maxBacktraceCalls() = 0;
    // A stack-usage computer reading the target's code (the debugger's is over its target).
    virtual std::unique_ptr<ARMStackComputer> stackComputer() = 0;
    virtual bool hasCMSE() = 0;
};
