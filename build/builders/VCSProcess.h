#pragma once
// Source-control commands: one kind discards its output (the window reads results otherwise),
// the other keeps each stream's lines for the caller to read, also as NUL-terminated copies that
// stay valid while the object lives (what source-control providers read).
#include "Process.h"

#include <QByteArray>
#include <QList>

#include <list>

class VCSProcess : public Process
{
protected:
    void output(bool, const char *) override {}
};

class SourceCodeControlSystemProcess : public Process
{
public:
    SourceCodeControlSystemProcess() = default;
    ~SourceCodeControlSystemProcess() override;

    // Keeps the line in the stream's lists; also how the owner adds a line of its own.
    void outputLine(bool fromStandardOutput, const char *line, size_t length);

    QList<QByteArray> standardOutput;
    QList<QByteArray> standardError;
    std::list<char *> standardOutputLines;
    std::list<char *> standardErrorLines;

protected:
    void output(bool fromStandardOutput, const char *line) override;
    void outputBytes(bool fromStandardOutput, const char *line, size_t length) override;
};
