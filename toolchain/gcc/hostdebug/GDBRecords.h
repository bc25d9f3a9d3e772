#pragma once
// The records the host debugger keeps from GDB's machine-interface replies: threads and breakpoints
// with GDB's number and address (frames are GDBFrame's).
#include <QList>
#include <QString>
#include <cstdint>

class GDBThread
{
public:
    // States: 1 stopped, 2 running, 0 otherwise.
    explicit GDBThread(const QString &identifier) : identifier(identifier) {}
    virtual ~GDBThread() = default;

    // Columns 0 to 2: the descriptive texts; 3: the state as a word.
    virtual QString columnText(int column) const;
    virtual int state() const { return stateNumber; }

    QString identifier;
    QString texts[3];
    int stateNumber = 0;
};

class GDBBreakpoint
{
public:
    // The "number" and "addr" texts of the breakpoint record.
    GDBBreakpoint(const QString &number, const QString &address) : number(number), addressText(address) {}
    virtual ~GDBBreakpoint() = default;

    // "0x" hexadecimal, a leading "0" octal, else decimal, at the full width of a host address;
    // 0 when it is no number.
    virtual uint64_t address() const;
    virtual bool enabled() const { return firstFlag; }

    QString number;
    QString addressText;
    bool firstFlag = true;
    bool secondFlag = true;
};

// A path for GDB's command line: each blank preceded by a backslash.
QString escapeSpaces(const QString &text);
// Copies what the source descriptor has ready to the destination, in chunks of at most 4096
// bytes, until nothing is left; false when a read or write fails.
bool forwardAvailableBytes(int source, int destination);
