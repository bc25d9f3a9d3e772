#pragma once
// A breakpoint of the ST-LINK target: planted through the kit as a hardware (FPB) or software
// breakpoint on the access port it was made for (on the A-profile core: a breakpoint pair or a
// BKPT in ARM or Thumb state), shared by the requests that land on it.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

class ARMSTLinkTargetInterface;

class ARMSTLinkBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMSTLinkBreakpoint(ARMSTLinkTargetInterface *target, uint32_t start, uint32_t size, uint32_t value,
                        uint32_t mask, int ignoreCount, uint32_t flags, bool hardware, int accessPort);

    void removeFromTarget() override;
    void insertIntoTarget() override;
    // A hit is a stop at the start address, subject to the ignore count.
    bool checkHit(uint32_t address, bool &ignoredHit) override;
    bool matches(uint32_t address) override;

    ARMSTLinkTargetInterface *target;
    int accessPort;
    bool hardware;
    int useCount = 1;
    bool inserted = false;

private:
    int kind() const;
    template <class Change>
    void aProfile(Change change);
};
