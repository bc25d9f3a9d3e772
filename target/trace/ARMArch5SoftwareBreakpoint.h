#pragma once
// A software breakpoint of architecture v5 and later cores: BKPT #0 in ARM and Thumb code.
#include "ARMSoftwareBreakpoint.h"

class ARMArch5SoftwareBreakpoint : public ARMSoftwareBreakpoint
{
public:
    using ARMSoftwareBreakpoint::ARMSoftwareBreakpoint;

    void removeFromTarget() override;
    uint32_t armBreakpointInstruction() const override;
    uint32_t thumbBreakpointInstruction() const override;
};
