#pragma once
// The main window's debug session as its source editors see it: the editors mark the execution line
// and the lines with code from it.
#include <widget/SourceLineDebugger.h>

class CorvelWindow;

class CorvelWindowSourceDebugger : public SourceLineDebugger
{
public:
    explicit CorvelWindowSourceDebugger(CorvelWindow *window) : window(window) {}

    int debugState() override;
    QString debuggerFileName(const Path &file) override;
    qint64 sourceLineAddress(const Path &file, int line) override;

private:
    CorvelWindow *window;
};
