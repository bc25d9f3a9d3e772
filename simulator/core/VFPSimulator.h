#pragma once
// The floating-point side of an engine: its configuration and the two operations through which
// floating-point instructions ask for their condition and report that they cannot execute.
#include <cstdint>

class VFPSimulator
{
public:
    VFPSimulator(bool bigEndian, bool fpuPresent, bool d16, bool singlePrecisionOnly)
        : fpuBigEndian(bigEndian), fpuD16(d16), fpuSinglePrecisionOnly(singlePrecisionOnly), fpuPresent(fpuPresent)
    {
    }
    virtual ~VFPSimulator() = default;

    virtual bool floatingPointConditionPassed(int condition) = 0;
    virtual void floatingPointUnavailable() = 0;

    bool fpuBigEndian;
    bool fpuD16;
    bool fpuSinglePrecisionOnly;
    bool fpuPresent;
};
