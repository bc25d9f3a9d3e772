#pragma once
// Runs a check in a forked copy of the test, for checks that change process-wide state
// (standard descriptors, the log destination, limits) or that could harm the test itself.
#include <gtest/gtest.h>

#include <cstdlib>

template <class Check>
void exitWithCheck(Check check)
{
    std::_Exit(check() ? 0 : 1);
}

#define EXPECT_APART(...)                                                                  \
    do {                                                                                   \
        auto apartCheck = __VA_ARGS__;                                                     \
        EXPECT_EXIT(exitWithCheck(apartCheck), testing::ExitedWithCode(0), "");           \
    } while (0)
