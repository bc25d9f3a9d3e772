#pragma once
// The target values of a location evaluator with no target behind it: every one answers 0, so
// what needs none (member offsets, type texts) still evaluates.
#include "DwarfLocationExpressionEvaluator.h"

template <class Evaluator>
class TargetlessLocationValues : public Evaluator
{
public:
    using Evaluator::Evaluator;

    uint64_t readAddress(uint64_t) override { return 0; }
    uint64_t stackPointer() override { return 0; }
    uint64_t programCounter() override { return 0; }
    uint64_t registerValue(uint32_t) override { return 0; }
    uint64_t typedRegisterValue(uint32_t, uint32_t, uint32_t) override { return 0; }
    uint64_t entryRegisterValue(uint32_t) override { return 0; }
    uint64_t readSized(uint64_t, uint32_t) override { return 0; }
    uint64_t tlsBase() override { return 0; }
    uint64_t callFrameCFA() override { return 0; }
};
