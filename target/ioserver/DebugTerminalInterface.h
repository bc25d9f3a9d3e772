#pragma once
// The debug terminal as the target I/O server sees it: text out, typed lines and keys in.
#include <QString>

class DebugTerminalInterface
{
public:
    virtual ~DebugTerminalInterface() = default;
    virtual void writeText(const QString &text) = 0;
    // The oldest complete line without its line end; a null text when none is complete.
    virtual QString readLine() = 0;
    virtual int inputLineCount() = 0;
    // The next typed character; an empty complete line gives 10; 0 when nothing waits.
    virtual int readChar() = 0;
    virtual bool hasInput() = 0;
    // Input typed so far, complete or not, and the complete lines among it.
    virtual bool hasPendingInput() { return hasInput(); }
    virtual int completeLineCount() { return inputLineCount(); }
    // True once the input has ended (a pipe or file read to its end) and nothing of it is left.
    virtual bool inputExhausted() { return false; }
};
