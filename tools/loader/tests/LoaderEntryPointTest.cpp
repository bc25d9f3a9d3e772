// The loader programs' start-up: a hardware target's debug layer finds the software step it
// needs to run from the XScale reset vector.
#include "LoaderEntryPoint.h"

#include <target/debug/ARMXScaleDebugInterface.h>

#include <gtest/gtest.h>

TEST(LoaderEntryPointTest, TheRunFindsTheXScaleInstructionStepperInstalled)
{
    ARMXScaleDebugInterface::setInstructionStepper(nullptr);
    bool installed = false;
    EXPECT_EQ(runReportingFailures({"dorrin"}, [&] {
                  installed = bool(ARMXScaleDebugInterface::instructionStepper());
                  return 0;
              }),
              0);
    EXPECT_TRUE(installed);
    ARMXScaleDebugInterface::setInstructionStepper(nullptr);
}
