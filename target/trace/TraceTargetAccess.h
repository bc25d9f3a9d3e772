#pragma once
// What the trace decoders need of the target they decode for: the progress display, the target
// log, the program image and the debug terminal.
#include <QString>
#include <cstdint>

class TraceTargetAccess
{
public:
    virtual ~TraceTargetAccess() = default;

    // A maximum of -1 keeps the current one.
    virtual void setProgress(int value, int maximum, const QString &text) = 0;
    virtual void outputMessage(const QString &text, bool isError) = 0;
    // Reads from the program image loaded in the debugger, not from target memory.
    virtual bool readProgramInstruction(uint32_t address, bool isThumb, uint32_t &value) = 0;
    virtual void terminalWrite(const char *text) = 0;
};
