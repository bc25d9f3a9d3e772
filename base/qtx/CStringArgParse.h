#pragma once
// The argument parser for words held as C strings (an argv array, a command-line text,
// indirect files): the same options, passes and indirect files as ArgParse, with names
// compared byte by byte and values handed on as pointers into the words.
#include "ArgOption.h"

#include <QByteArray>
#include <QList>

class ErrorRecord;
class QTextStream;

namespace QTx {

class CStringArgParse
{
public:
    // The value is null for an option without argument.
    using CHandler = std::function<void(const char *name, const char *value)>;
    enum Kind { NoArgument = 0, NextWord = 1, Attached = 2 };

    CStringArgParse();
    virtual ~CStringArgParse();
    CStringArgParse(const CStringArgParse &) = delete;
    CStringArgParse &operator=(const CStringArgParse &) = delete;

    // Registering a name again replaces its whole record.
    void addOption(const char *name, int kind, CHandler handler, const QString &help = QString(), int pass = 1);
    // Without a handler: the flag is set and the text pointer receives the value.
    void addOption(const char *name, int kind, const char **textTarget, bool *flagTarget,
                   const QString &help = QString(), int pass = 1);

    // The words must stay valid while values taken from them are in use.
    void parse(int count, const char *const *words, int pass);
    // Splits the text up to its first NUL or newline into words and parses them.
    void parseCommandLine(const char *text, int pass);
    void readIndirectFile(const QByteArray &fileName, int pass);
    std::vector<std::pair<QString, QString>> helpEntries() const;

    ErrorRecord *errorRecord() const { return errors; }

protected:
    virtual void argument(const char *word) = 0;
    // Counts one error and starts its line; the caller writes the message and a newline.
    virtual QTextStream &errorStream();

    // One complete error line through errorStream.
    void reportError(const QString &message);

private:
    void parseWords(const QList<QByteArray> &words, int pass);
    // The words of the text, kept for the parser's life so that values may point into them;
    // empty after an unterminated string, which parses nothing of the text.
    QList<QByteArray> keptWords(const char *text, int length, bool &complete);

    ArgOptionMap<QByteArray> options;
    IndirectFileReader indirectFiles;
    ErrorRecord *errors;
    QList<QByteArray> kept;
};

} // namespace QTx
