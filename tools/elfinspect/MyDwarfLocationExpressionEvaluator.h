#pragma once
// Evaluates the member locations of the register map that are written as expressions. No target
// stands behind it: every target value it is asked for is 0.
#include "TargetlessLocationValues.h"

class MyDwarfLocationExpressionEvaluator : public TargetlessLocationValues<DwarfLocationExpressionEvaluator>
{
public:
    using TargetlessLocationValues::TargetlessLocationValues;

    uint64_t relocateAddress(uint64_t address) override { return address; }
    uint32_t typeSize(DwarfDebuggingInformationEntry *, uint32_t) override { return 0; }
};
