#pragma once
// Messages of the Ninja layer to the user, with their "ninja: " prefixes.
#include <cstdarg>

namespace ninja {

// Prints "ninja: fatal: " and the message, then ends the process with status 1.
// A host that must outlive a fatal manifest (a fuzzer, a test driver) installs a hook that
// throws; it runs after the message and before the exit.
using FatalHook = void (*)();
void setFatalHook(FatalHook hook);
[[noreturn]] void fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char *format, ...) __attribute__((format(printf, 1, 2)));
void warningV(const char *format, va_list arguments);
void error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void errorV(const char *format, va_list arguments);
void info(const char *format, ...) __attribute__((format(printf, 1, 2)));
void infoV(const char *format, va_list arguments);

}  // namespace ninja
