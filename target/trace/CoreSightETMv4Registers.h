#pragma once
// The ETMv4 register view's access to a CoreSight layer's trace unit. It stands apart from the
// layer because the trace buffer interface reads its own registers under the same signature.
#include "ARMETMv4Interface.h"

class ARMETMInterface;

class CoreSightETMv4Registers : public ARMETMv4Interface
{
public:
    // `etm` reads the trace unit's raw registers; it outlives this object.
    explicit CoreSightETMv4Registers(ARMETMInterface &etm) : etm(etm) {}

    uint32_t readRegister(int index) override;

private:
    ARMETMInterface &etm;
};
