#pragma once
// Evaluates the member locations of the register map that are written as expressions. No target
// stands behind it: every target value it is asked for is 0.
#include "DwarfLocationExpressionEvaluator.h"

class MyDwarfLocationExpressionEvaluator : public DwarfLocationExpressionEvaluator
{
public:
    using DwarfLocationExpressionEvaluator::DwarfLocationExpressionEvaluator;

    uint64_t readAddress(uint64_t) override { return 0; }
    uint64_t stackPointer() override { return 0; }
    uint64_t programCounter() override { return 0; }
    uint64_t registerValue(uint32_t) override { return 0; }
    uint64_t typedRegisterValue(uint32_t, uint32_t, uint32_t) override { return 0; }
    uint64_t entryRegisterValue(uint32_t) override { return 0; }
    uint64_t readSized(uint64_t, uint32_t) override { return 0; }
    uint64_t tlsBase() override { return 0; }
    uint64_t callFrameCFA() override { return 0; }
    uint64_t relocateAddress(uint64_t address) override { return address; }
    uint32_t typeSize(DwarfDebuggingInformationEntry *, uint32_t) override { return 0; }
};
