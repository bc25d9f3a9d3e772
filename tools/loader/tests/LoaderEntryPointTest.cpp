// The loader programs' start-up and the top of their failure handling.
#include "LoaderEntryPoint.h"

#include "base/core/HException.h"
#include "project/solution/SolutionLoadError.h"

#include <target/debug/ARMXScaleDebugInterface.h>

#include <gtest/gtest.h>

#include <functional>

// A hardware target's debug layer finds the software step it needs to run from the XScale reset vector.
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

// Whatever leaves the run is one plain-text message on standard error and status 1.
TEST(LoaderEntryPointTest, FailuresBecomeAPlainMessageAndStatusOne)
{
    const struct {
        std::function<int()> run;
        const char *printed;
    } cases[] = {
        {[]() -> int { throw HException("Flash is locked.<p>Unlock it first."); },
         "error: Flash is locked.\nUnlock it first.\n\n"},
        {[]() -> int { throw HException("no <b>target</b>"); }, "error: no target\n\n"},
        {[]() -> int { throw SolutionLoadError("a.hsol", "unexpected end of file", 3); },
         "load error: bad XML file - unexpected end of file\n\n"},
        {[]() -> int { throw SolutionLoadError("a.hsol", "does not exist"); }, "load error: a.hsol does not exist\n\n"},
        {[]() -> int { throw 42; }, "error: abnormal program termination\n"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        const int status = runReportingFailures({"dorrin"}, c.run);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
        EXPECT_EQ(status, 1) << c.printed;
    }
    EXPECT_EQ(runReportingFailures({}, [] { return 3; }), 3) << "the run's own status, even without a program name";
}
