#pragma once
// Source-control commands: one kind discards its output (the window reads results otherwise),
// the other keeps each stream's lines for the caller to read.
#include "Process.h"

#include <QByteArray>
#include <QList>

class VCSProcess : public Process
{
protected:
    void output(bool, const char *) override {}
};

class SourceCodeControlSystemProcess : public Process
{
public:
    QList<QByteArray> standardOutput;
    QList<QByteArray> standardError;

protected:
    void output(bool fromStandardOutput, const char *line) override;
    void outputBytes(bool fromStandardOutput, const char *line, size_t length) override;
};
