#pragma once
// A host that keeps the breakpoints, as the IDE's breakpoints window does: the editor's lines only
// cache what it answers. It is the editors' host while it lives.
#include <input/CodeEditHost.h>

#include <QMap>
#include <QSet>

class KeptBreakpoints : public CodeEditHost
{
public:
    KeptBreakpoints() { CodeEditHost::install(this); }
    ~KeptBreakpoints() override { CodeEditHost::install(nullptr); }

    int lineBreakpointState(const CodeEdit &, int line, bool &flag) override
    {
        flag = variants.contains(line);
        return states.value(line, 0);
    }
    void setLineBreakpointState(CodeEdit &, int line, int state) override
    {
        if (state)
            states[line] = state;
        else
            states.remove(line);
    }

    // By 1-based line.
    QMap<int, int> states;
    QSet<int> variants;
};
