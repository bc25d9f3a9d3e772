#pragma once
// The stack-usage computer over target memory, with which the unwinder sizes frames that have
// no call-frame information.
#include "ARMStackComputer.h"

class ARMTargetInterface;

class ARMStackComputer2 : public ARMStackComputer
{
public:
    ARMStackComputer2(ARMTargetInterface *target, int architecture);

    uint32_t engineReadByte(uint32_t address) override;
    uint32_t engineReadHalfWord(uint32_t address) override;
    uint32_t engineReadWord(uint32_t address) override;

    ARMTargetInterface *target;
};
