#pragma once
// A terminal model that keeps everything the program wrote since it was last cleared, where the
// terminal's own log keeps only its backscroll lines.
#include "target/terminal/DebugTerminalModel.h"

class RecordingTerminal : public DebugTerminalModel
{
public:
    void writeText(const QString &text) override
    {
        DebugTerminalModel::writeText(text);
        written += text;
    }
    void clear()
    {
        DebugTerminalModel::clear();
        written.clear();
    }
    const QString &text() const { return written; }

private:
    QString written;
};
