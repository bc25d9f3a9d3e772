#pragma once
// The formatted-I/O engine's view of a request: its arguments come from the request's argument
// list and its results are stored into target memory.
#include "FormatArguments.h"

class TargetIOArguments;

struct TargetIOFormatArguments : FormatArguments
{
    explicit TargetIOFormatArguments(TargetIOArguments &arguments);
    // %e, %f and %g take single-precision arguments in the request variants that say so.
    void setSinglePrecision(bool single);

    TargetIOArguments &arguments;
};
