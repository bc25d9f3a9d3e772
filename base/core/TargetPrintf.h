#pragma once
// printf-style formatting for programs running on a target, with the target C library's rules
// and extensions; arguments come from caller-supplied operations.
#include "FormatArguments.h"
#include "FormatSink.h"

// Returns the final count, or 0xFFFFFFFF when the format ends inside a conversion.
size_t formatTargetOutput(FormatSink *sink, const char *format, FormatArguments *arguments);

// Receives conversions the engine does not know; none is installed by default.
extern void (*__user_format_extender)(int conversion, FormatSink *sink, unsigned flags, int width,
                                      int precision, FormatArguments *arguments);
