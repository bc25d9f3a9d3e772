#pragma once
// The register view of an ETMv4 unit: which registers its identification registers say it has,
// with the bit fields of the configuration and identification registers.
#include "DebuggerRegister.h"

#include <cstdint>

class ARMETMv4Interface
{
public:
    static constexpr uint32_t RegisterViewTag = 0x910;
    enum Register { TRCIDR0 = 120, TRCIDR4 = 124, TRCIDR5 = 125 };

    virtual ~ARMETMv4Interface();
    // The trace unit's register by word index; named apart from the trace buffer's register read,
    // which a debug layer deriving from both implements separately.
    virtual uint32_t readETMv4Register(int index) = 0;

    // Built on the first call and kept.
    const DebuggerRegisterList &registerView();

private:
    DebuggerRegisterList view;
};
