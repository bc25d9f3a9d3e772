#pragma once
// The per-program record of command-line errors: the name put in front of every
// message, the stream that receives them and how many there were.
#include <QByteArray>

class QString;
class QTextStream;

class ErrorRecord
{
public:
    ErrorRecord(const QByteArray &programName, QTextStream &stream);
    ~ErrorRecord();
    ErrorRecord(const ErrorRecord &) = delete;
    ErrorRecord &operator=(const ErrorRecord &) = delete;

    // Never null: without a record of the program's own, a fallback that writes
    // to standard error under the application's file name.
    static ErrorRecord *current();
    static void setCurrent(ErrorRecord *record);
    // A text stream on the standard error stream, for command-line tools.
    static QTextStream &standardError();

    // Counts one error and writes the program name and ": error: " to the stream, which it
    // returns for the message.
    QTextStream &startError();
    // Ends an error line that startError (or a parser's own error stream) began.
    static void finishError(QTextStream &stream, const QString &message);

    QByteArray programName;
    QTextStream *stream;
    int errorCount = 0;
};
