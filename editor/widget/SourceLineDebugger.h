#pragma once
// What a source editor asks of the debug session about its own file: whether a session is on, the
// name the debugger knows the file by and the code address of a line. The main window answers it;
// the editor layer cannot see the window.
#include <base/core/Path.h>

#include <QString>

class SourceLineDebugger
{
public:
    virtual ~SourceLineDebugger() = default;
    // 0 no debug session, 2 running, 3 stopped.
    virtual int debugState() = 0;
    // Empty when the debugger does not know the file.
    virtual QString debuggerFileName(const Path &file) = 0;
    // The first code address of the 1-based line; -1 when it has none.
    virtual qint64 sourceLineAddress(const Path &file, int line) = 0;
};
