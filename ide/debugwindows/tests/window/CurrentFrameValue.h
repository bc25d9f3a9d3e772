#pragma once
// What an expression comes to in the stopped program's current frame, read by the session tests to
// check what the debug windows show.
#include <arm/ARMHalvaneWindow.h>
#include <base/link/ExpressionValue.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>

#include <cstdint>

inline uint64_t currentFrameValue(ARMHalvaneWindow *window, const QString &expression)
{
    EvaluationContext scope;
    scope.frame = window->currentFrame();
    ExpressionValue value;
    window->debugger()->evaluateExpressionValue(scope, expression, value);
    return value.toUnsigned();
}
