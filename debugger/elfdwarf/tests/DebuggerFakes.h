/*
 * Lets tests run the debugger and its evaluator without hardware or an open project. A test fills
 * the public fields before a call and inspects the recorded reads, messages, errors and function
 * calls afterwards. ScriptedTarget leads to ScriptedMemory, and TestDebugger passes the target and
 * the project helpers on to the real debugger class. Registers, frames and the frame location give
 * fixed answers, so expected values can be worked out by hand.
 */
#pragma once
// Stand-ins for what surrounds the ELF/DWARF debugger in tests: a target with scripted memory, the
// project's answers as plain fields, and the processor layer's part reduced to what tests watch.
#include "DebuggerMemoryInterface.h"
#include "DebuggerTargetInterface.h"
#include "ElfDwarfDebugger.h"
#include "ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "ElfDwarfDebuggerHelpers.h"
#include "ElfDwarfFrame.h"
#include "VarInfo.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "base/core/HException.h"
#include "base/link/CStyleLexer.h"
#include "base/link/ParserException.h"
#include "base/loadfile/MemorySegmentList.h"
#include "debugger/breakpoints/DebuggerBreakpoint.h"

#include <map>
#include <utility>
#include <vector>

// Memory is a sparse map of bytes. An address that was not set reads as 0x11 through readMemory,
// counts as 0 in peekSized and ends a string in readString, so tests can tell unset memory from
// stored zeros only with readMemory.
class ScriptedMemory : public DebuggerMemoryInterface
{
public:
    bool readMemory(uint64_t address, uint32_t length, unsigned char *buffer) override
    {
        // The request is logged before the exception, so a test can count failed attempts as well.
        reads.emplace_back(address, length);
        if (throwing)
            throw HException("probe lost");
        // count comes first because indexing a map inserts a missing key with value 0, and the
        // next read of that address would then give 0 instead of 0x11.
        for (uint32_t i = 0; i < length; ++i)
            buffer[i] = bytes.count(address + i) ? bytes[address + i] : 0x11;
        return true;
    }
    // Writes are not logged and do not heed throwing; a test sees them in bytes or by reading
    // back.
    void writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer) override
    {
        for (uint32_t i = 0; i < length; ++i)
            bytes[address + i] = buffer[i];
    }
    QString readString(uint64_t address, uint32_t maxLength, uint32_t, uint32_t) override
    {
        QString text;
        // Stops at the length limit, at an unset address or at a zero byte, whichever comes first.
        for (uint32_t i = 0; i < maxLength && bytes.count(address + i) && bytes[address + i]; ++i)
            text += QChar(bytes[address + i]);
        return text;
    }
    // Addresses are four bytes wide here, as on a 32-bit target.
    uint64_t peekAddress(uint64_t address) override { return peekSized(address, 4); }
    uint64_t peekSized(uint64_t address, int size) override
    {
        uint64_t value = 0;
        // Goes from the highest address down, which makes the result little endian: 0x34 at 0x100
        // and 0x12 at 0x101 give 0x1234 for size 2.
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | (bytes.count(address + uint64_t(i)) ? bytes[address + uint64_t(i)] : 0);
        return value;
    }
    const MemorySegmentList &memoryMap() override { return map; }

    std::map<uint64_t, unsigned char> bytes;
    std::vector<std::pair<uint64_t, uint32_t>> reads;
    MemorySegmentList map;
    bool throwing = false;
};

class ScriptedTarget : public DebuggerTargetInterface
{
public:
    DebuggerMemoryInterface *memoryInterface() override { return &memory; }
    void outputMessage(const QString &text) override { messages << text; }
    void outputError(const QString &text) override { errors << text; }

    ScriptedMemory memory;
    QStringList messages, errors;
};

// The answers that tests vary are the fields at the end; the rest are constants that ask for no
// displacement, no ignored debug information and no project.
class FixedProjectHelpers : public ElfDwarfDebuggerHelpers
{
public:
    bool ignoreAddressRanges() override { return false; }
    bool ignoreCallFrames() override { return false; }
    bool loadSections() override { return false; }
    uint64_t loadOffset() override { return 0; }
    uint64_t loadOffsetLimit(const Path &, uint64_t) override { return 0; }
    bool restrictMemoryAccess() override { return restrict; }
    QString reservedMemberName() override { return reserved; }
    XMLDocument *typeInterpretationDocument() override { return nullptr; }
    // Macros stay unexpanded, so an expression reaches the parser just as the test wrote it.
    QString expandMacros(const QString &text, const MacroMap &) override { return text; }
    int32_t memoryUploadPageSize() override { return pageSize; }
    QString rttSettings(int32_t &channel) override
    {
        // The channel is an output, so it gets a definite value even though the returned settings
        // are empty.
        channel = -1;
        return QString();
    }
    QString stackPointerStart() override { return QString(); }
    StandardProjectSystem *projectSystem() override { return nullptr; }
    ProjectElement *debugProject() override { return nullptr; }
    QString debugConfiguration() override { return QString(); }
    void reportError(const QString &text) override { errors << text; }

    bool restrict = false;
    QString reserved = QStringLiteral("reserved");
    int32_t pageSize = 1024;
    QStringList errors;
};

// A breakpoint that stands for itself: only its identity matters.
class FakeBreakpoint : public DebuggerBreakpoint
{
public:
    int remainingIgnoreCount() const override { return 0; }
    QString addressText() const override { return QString(); }
    uint32_t address() const override { return 0; }
    uint32_t size() const override { return 2; }
};

class TestDebugger : public ElfDwarfDebugger
{
public:
    // The three pointers are handed on to the base class; the objects behind them should outlive
    // the debugger.
    TestDebugger(FixedProjectHelpers *helpers, ElfDwarfFiles *files, ScriptedTarget *target)
        : ElfDwarfDebugger(nullptr, helpers, files, target, false)
    {
    }
    // 40 is EM_ARM, ELF's machine number for 32-bit ARM.
    bool isCompatibleMachine(uint16_t machine) override { return machine == 40; }
    void setUpDebugIO(ElfFile *) override { ++debugIOSetUps; }
    // The frame passed in is ignored and the last output is left untouched, so callers must not
    // rely on it.
    bool frameLocation(ElfDwarfFrame *, Path &file, int32_t &line, uint64_t &pc, uint64_t &) override
    {
        file = Path("/frame.c");
        line = 7;
        pc = 0x1234;
        return true;
    }
    // Each byte repeats the low byte of the register number: four bytes of register 5 read as
    // 0x05050505. A wrong register thus shows in the value.
    void readFrameRegister(ElfDwarfFrame *, uint32_t number, uint32_t count, unsigned char *buffer) override
    {
        for (uint32_t i = 0; i < count; ++i)
            buffer[i] = uint8_t(number);
    }
    // Register writes are dropped, and a later read still gives the number pattern.
    void writeFrameRegister(ElfDwarfFrame *, uint32_t, uint32_t, const unsigned char *) override {}

    int debugIOSetUps = 0;
};

// A register answers 100 plus its number, so register 13 gives 113 and is not tied to the stack
// pointer of 0x3000. The frame base and program file keep the defaults of the base class, 0 and
// null.
class FixedFrame : public ElfDwarfFrame
{
public:
    uint64_t registerValue(uint32_t number) const override { return 100 + number; }
    uint64_t programCounter() const override { return 0x2000; }
    uint64_t stackPointer() const override { return 0x3000; }
};

// The evaluator as its own lexer. A call on the target is only recorded, and answers the sum of
// its arguments.
class TestEvaluator : public ElfDwarfDebuggerDwarfExpressionEvaluator
{
public:
    explicit TestEvaluator(ElfDwarfDebugger *debugger)
        : ElfDwarfDebuggerDwarfExpressionEvaluator(debugger, Endian::LittleEndian, 4)
    {
    }
    ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments) override
    {
        // A function without a debug entry is recorded under an empty name, so the number of calls
        // stays right.
        calls.push_back(function && function->entry ? function->entry->name() : QString());
        int64_t sum = 0;
        for (const ExpressionValue &argument : arguments)
            sum += argument.toSigned();
        // Arguments 2 and 3 answer 5, as a signed value of four bytes.
        return ExpressionValue::makeSigned(sum, 4);
    }
    std::vector<QString> calls;
};
