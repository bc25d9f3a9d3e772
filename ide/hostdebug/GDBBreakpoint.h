#pragma once
// A breakpoint GDB accepted: GDB's number, by which a stop names it and "-break-delete" removes it,
// and the address GDB placed it at.
#include <debugger/breakpoints/DebuggerBreakpoint.h>

class GDBBreakpoint : public DebuggerBreakpoint
{
public:
    // The "number" and "addr" texts of the reply's "bkpt" tuple.
    GDBBreakpoint(const QString &number, const QString &address);

    // GDB counts and conditions nothing for the IDE.
    int remainingIgnoreCount() const override { return 0; }
    QString addressText() const override { return QString(); }
    // For callers that think in 32-bit target addresses; 0 for one that does not fit rather than
    // another address.
    uint32_t address() const override;
    uint32_t size() const override { return 0; }
    bool isPermanent() const override { return false; }
    bool isPrimaryFlagSet() const override { return primaryFlag; }

    // "0x" hexadecimal, a leading "0" octal, else decimal; 0 when it is no number ("<MULTIPLE>").
    uint64_t fullAddress() const;
    const QString &number() const { return gdbNumber; }

private:
    QString gdbNumber;
    QString gdbAddress;
};
