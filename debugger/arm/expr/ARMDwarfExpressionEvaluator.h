#pragma once
// The ARM part of the debugger's expression evaluator: ARM DWARF registers in the selected frame
// (core registers and the VFP s and d registers), entry values, register names, the thread
// pointer and calls of target functions with their arguments placed as the AAPCS says.
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"

#include <map>
#include <vector>

class ARMDebugger;
class ARMFrame;
class ARMTargetInterface;
class DwarfDebuggingInformationEntry;

class ARMDwarfExpressionEvaluator : public ElfDwarfDebuggerDwarfExpressionEvaluator
{
public:
    explicit ARMDwarfExpressionEvaluator(ARMDebugger *debugger);
    ~ARMDwarfExpressionEvaluator() override;

    uint32_t readFrameRegister(uint32_t number) override;
    uint64_t readRegisterValue(uint32_t number, uint32_t size, uint32_t offset) override;
    uint32_t readEntryRegister(uint32_t number) override;
    uint64_t callerParameterValue(DwarfDebuggingInformationEntry *parameter) override;
    uint32_t registerNumber(const QString &name) override;
    QString registerLocationName(uint32_t number, int32_t size, int32_t offset) override;
    ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments) override;
    bool readThreadPointer(uint64_t &address) override;
    void readRegisterBytes(uint32_t number, uint32_t size, uint32_t offset, unsigned char *buffer) override;
    void writeRegisterBytes(uint32_t number, uint32_t size, uint32_t offset, const unsigned char *bytes) override;
    // With 32-bit doubles an 8-byte floating value is kept on the target in a single's 4 bytes.
    ExpressionValue readFloatingValue(int byteSize) override;
    void writeFloatingValue(int byteSize, double value) override;

    // A program whose doubles are 32 bits wide.
    int doubles32 = 0;

private:
    // The words of a call's arguments in AAPCS order: two-word values start at an even word.
    // Under the hardware floating-point convention floating values go to `singles` instead, by
    // single-precision register.
    std::vector<uint32_t> argumentWords(DwarfDebuggingInformationEntry *function,
                                        const QList<ExpressionValue> &arguments, std::map<int, uint32_t> &singles);
    bool usesVFPArguments() const;
    ARMDebugger *armDebugger() const;
    ARMTargetInterface *target() const;
    ARMFrame *selectedFrame() const;
    // Register bytes are in the program's byte order.
    Endian::EndianType order() const { return DebugExpressionParser::byteOrder; }
    bool readSingle(uint32_t s, uint32_t &value);
    void writeSingle(uint32_t s, uint32_t value);
    // The code address of a function with its Thumb bit, from the program's symbols.
    uint32_t codeAddress(uint32_t address) const;
    // Runs code on the target; its failures come back as the evaluator's errors.
    uint32_t execute(uint32_t entry, const uint32_t *arguments, uint32_t stackPointer, uint32_t *high);
    ExpressionValue resultValue(DwarfDebuggingInformationEntry *function, uint64_t value);
    // The site's parameter passed in the DWARF register.
    DwarfDebuggingInformationEntry *callSiteParameter(DwarfDebuggingInformationEntry *site, uint32_t number);
    // The call site of the selected frame's caller that the frame returns to, and that caller.
    DwarfDebuggingInformationEntry *callerSite(ARMFrame *&caller);
    // A call site parameter's value, computed in the caller's frame; gone without one.
    uint32_t callerValue(ARMFrame *caller, DwarfDebuggingInformationEntry *parameter);

    // Entry values whose call-site values need the caller's own entry values nest this deep.
    int entryValueDepth = 0;
};
