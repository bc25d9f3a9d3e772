#pragma once
// The debug window tests over a session whose variables show in decimal, as their expected rows
// are written.
#include <debug/tests/window/DebugWindowFixture.h>

class DecimalDebugWindowTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        DebugWindowTest::SetUp();
        if (!HasFatalFailure())
            setSetting("Environment/Debugger/Default Variable Display Mode", "Decimal");
    }
};
