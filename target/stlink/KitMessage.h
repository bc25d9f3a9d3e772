#pragma once
// The kit's printf-style diagnostics written, as they are, to a target's log; a longer message is
// cut at the buffer's end rather than written past it.
#include <cstdarg>

class TargetInterface;

constexpr unsigned kitMessageSize = 1024;

void writeKitMessage(TargetInterface *target, const char *format, va_list arguments);
