#include "ErrorRecord.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {
ErrorRecord *currentRecord = nullptr;
}

ErrorRecord::ErrorRecord(const QByteArray &name, QTextStream &out)
    : programName(name), stream(&out)
{
}

ErrorRecord::~ErrorRecord()
{
    if (currentRecord == this)
        currentRecord = nullptr;
}

ErrorRecord *ErrorRecord::current()
{
    if (currentRecord)
        return currentRecord;
    static ErrorRecord fallback(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit(),
                                standardError());
    return &fallback;
}

void ErrorRecord::setCurrent(ErrorRecord *record)
{
    currentRecord = record;
}

QTextStream &ErrorRecord::standardError()
{
    static QTextStream err(stderr, QIODevice::WriteOnly);
    return err;
}

QTextStream &ErrorRecord::startError()
{
    ++errorCount;
    *stream << programName << ": error: ";
    return *stream;
}

void ErrorRecord::finishError(QTextStream &stream, const QString &message)
{
    stream << message << '\n';
    stream.flush();
}
