#pragma once
// A software breakpoint of ARM7 and ARM9 cores: the pattern their EmbeddedICE watchpoint matches.
#include "ARMSoftwareBreakpoint.h"

class ARMDISoftwareBreakpoint : public ARMSoftwareBreakpoint
{
public:
    using ARMSoftwareBreakpoint::ARMSoftwareBreakpoint;

    void removeFromTarget() override;
    uint32_t armBreakpointInstruction() const override;
    uint32_t thumbBreakpointInstruction() const override;
};
