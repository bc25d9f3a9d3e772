#pragma once
// The stack machine of DWARF location expressions: runs one expression against the target that a
// subclass reaches (registers, memory, frame address, thread storage) and reduces the stack to a
// memory address, a register, a computed value or a value assembled from pieces.
#include "DwarfTypedValues.h"

#include <cstdint>
#include <vector>

struct DwarfAttributeValue;
class DwarfDebuggingInformationEntry;

class DwarfLocationExpressionEvaluator
{
public:
    explicit DwarfLocationExpressionEvaluator(DwarfTypedValues *types);
    virtual ~DwarfLocationExpressionEvaluator();

    virtual uint64_t readAddress(uint64_t address) = 0;
    virtual uint64_t stackPointer() = 0;
    virtual uint64_t programCounter() = 0;
    virtual uint64_t registerValue(uint32_t dwarfRegister) = 0;
    virtual uint64_t typedRegisterValue(uint32_t dwarfRegister, uint32_t byteSize, uint32_t offset) = 0;
    virtual uint64_t entryRegisterValue(uint32_t dwarfRegister) = 0;
    virtual uint64_t readSized(uint64_t address, uint32_t byteSize) = 0;
    virtual uint64_t tlsBase() = 0;
    virtual uint64_t callFrameCFA() = 0;
    virtual uint64_t relocateAddress(uint64_t address);
    virtual uint32_t typeSize(DwarfDebuggingInformationEntry *type, uint32_t depth);
    // The value the caller's call site passed for a parameter of the function, as
    // DW_OP_GNU_parameter_ref asks for it; without a caller it is gone (OptimizedOutException).
    virtual uint64_t callerParameterValue(DwarfDebuggingInformationEntry *parameter);

    // The final stack of the entry's expression. `pushZero` starts it with an address 0 (member
    // offsets); otherwise the initial values are pushed in order as addresses.
    DwarfValueStack runLocationExpression(DwarfDebuggingInformationEntry *entry, const uint8_t *bytes, uint32_t length,
                                          bool pushZero, const std::vector<uint64_t> &initialValues = {});
    uint64_t evaluateLocation(DwarfDebuggingInformationEntry *entry, const uint8_t *bytes, uint32_t length,
                              bool pushZero, bool &isRegister, bool &isValue, uint32_t &byteSize,
                              uint32_t &byteOffset, const std::vector<uint64_t> &initialValues = {});
    // The expression an attribute value designates at the current program counter, or null.
    const uint8_t *locationExpressionFor(DwarfDebuggingInformationEntry *entry, uint32_t &length,
                                         const DwarfAttributeValue &attributeValue);

    // The bytes beyond the eighth of the last value assembled from more than 8 bytes of pieces.
    uint64_t highPart = 0;
    bool highPartValid = false;
    Endian::EndianType byteOrder;
    // Base types, typed addition and the entries made up by the evaluator.
    DwarfTypedValues *types;

    // Operations one expression may execute; branches that loop end there with an error.
    static const uint32_t maximumSteps = 100000;
    // Frame bases and entry values that refer to further expressions nest no deeper than this.
    static const int maximumNesting = 8;

private:
    void run(DwarfDebuggingInformationEntry *entry, const uint8_t *bytes, uint32_t length, DwarfValueStack &stack,
             int nesting);
    uint64_t reduce(DwarfValueStack &stack, bool &isRegister, bool &isValue, uint32_t &byteSize,
                    uint32_t &byteOffset);
    bool frameBase(DwarfDebuggingInformationEntry *entry, int nesting, uint64_t &base);
    uint64_t entryValue(DwarfDebuggingInformationEntry *entry, const uint8_t *bytes, uint32_t length, int nesting);

    int nestingNow = 0;
};
