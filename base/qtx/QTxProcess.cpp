#include "QTxProcess.h"

#include <QStringList>
#include <QTextCodec>

QTxProcess::QTxProcess(QStringList *outputLines, QStringList *errorLines, QTextCodec *codec)
    : outputLines(outputLines), errorLines(errorLines), codec(codec)
{
}

void QTxProcess::output(bool fromStandardOutput, const char *line)
{
    QStringList *lines = fromStandardOutput ? outputLines : errorLines;
    if (lines)
        lines->append(codec ? codec->toUnicode(line) : QString::fromLatin1(line));
}
