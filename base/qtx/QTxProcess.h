#pragma once
// A child process whose output lines arrive as Qt strings in caller-owned lists.
#include "Process.h"

class QStringList;
class QTextCodec;

class QTxProcess : public Process
{
public:
    // Either list may be null, which drops that stream's lines; without a codec each byte
    // is one character.
    QTxProcess(QStringList *outputLines, QStringList *errorLines, QTextCodec *codec);

protected:
    void output(bool fromStandardOutput, const char *line) override;

private:
    QStringList *outputLines;
    QStringList *errorLines;
    QTextCodec *codec;
};
