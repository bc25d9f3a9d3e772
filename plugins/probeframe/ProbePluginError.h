#pragma once
// The error text of a probe plug-in: a 1024-byte buffer that getLastError hands the host. A
// failure writes its text and answers false; an exception never leaves a plug-in operation but
// becomes that operation's failure with its text.
#include "HException.h"

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <new>

class ProbePluginError
{
public:
    enum { size = 1024 };

    explicit ProbePluginError(char *buffer) : buffer(buffer) {}

    const char *text() const { return buffer; }

    // Writes the formatted text (cut to 1023 characters) and answers false.
    bool fail(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(buffer, size, format, arguments);
        va_end(arguments);
        return false;
    }

    // Runs an operation answering bool; whatever it throws becomes its failure text.
    template <class Operation>
    bool guard(Operation &&operation) noexcept
    {
        try {
            return operation();
        } catch (const HException &error) {
            return fail("%s", error.message.c_str());
        } catch (const std::bad_alloc &) {
            return fail("out of memory");
        } catch (const std::exception &error) {
            return fail("%s", error.what());
        } catch (...) {
            return fail("unexpected failure in the probe plug-in");
        }
    }

private:
    char *buffer;
};
