/*
 * Passes ETMv4 register reads through, index unchanged, to the ETM interface.
 */
#include "CoreSightETMv4Registers.h"

#include "ARMETMInterface.h"

uint32_t CoreSightETMv4Registers::readRegister(int index)
{
    return etm.readETMRegister(index);
}
