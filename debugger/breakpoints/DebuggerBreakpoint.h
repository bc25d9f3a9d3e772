#pragma once
// The debugger-independent breakpoint handle that every debugger front end hands to the breakpoint
// windows and takes back to delete.
#include <QString>
#include <cstdint>

class DebuggerBreakpoint
{
public:
    DebuggerBreakpoint() = default;
    DebuggerBreakpoint(const DebuggerBreakpoint &) = delete;
    DebuggerBreakpoint &operator=(const DebuggerBreakpoint &) = delete;
    virtual ~DebuggerBreakpoint();

    virtual int remainingIgnoreCount() const = 0;
    virtual QString addressText() const = 0;
    virtual uint32_t address() const = 0;
    virtual uint32_t size() const = 0;
    virtual bool isPermanent() const;
    virtual bool isPrimaryFlagSet() const;

    bool primaryFlag = true;
    // While false, the windows show `text` as the reason there is no current breakpoint.
    bool isSet = true;
    QString text;
};
