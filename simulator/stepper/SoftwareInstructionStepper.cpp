/*
 * Gives the XScale debug layer a callback that builds a fresh StepSimulator per step and returns
 * whether it succeeded.
 */
#include "SoftwareInstructionStepper.h"
#include "StepSimulator.h"

#include <target/arm/ARMTargetInterface.h>
#include <target/debug/ARMXScaleDebugInterface.h>

void SoftwareInstructionStepper::install()
{
    ARMXScaleDebugInterface::setInstructionStepper([](ARMTargetInterface *target, ARMRegisters &registers, int arch) {
        StepSimulator step(target, &registers, arch);
        return step.stepInstruction();
    });
}
