#pragma once
// The command-line parser every program derives from: options in numbered passes,
// indirect files named by "@file", positional words to the subclass.
#include "ArgOption.h"

#include <QStringList>

class ErrorRecord;
class QTextStream;

namespace QTx {

class ArgParse
{
public:
    using Handler = ArgOption<QString>::Handler;
    enum Kind { NoArgument = 0, NextWord = 1, Attached = 2 };

    ArgParse();
    virtual ~ArgParse();
    ArgParse(const ArgParse &) = delete;
    ArgParse &operator=(const ArgParse &) = delete;

    // Registering a name again replaces its whole record.
    void addOption(const QString &name, int kind, Handler handler, const QString &help = QString(), int pass = 1);
    void addOption(const QString &name, int kind, QString *textTarget, bool *flagTarget,
                   const QString &help = QString(), int pass = 1);
    // A flag that sets its target.
    void addOption(const QString &name, bool *flagTarget, const QString &help = QString(), int pass = 1);
    // An option with a value: the rest of the word when attached, else the next word.
    void addOption(const QString &name, Handler handler, bool attached, const QString &help = QString(), int pass = 1);

    void parse(const QStringList &words, int pass);
    // Reads the words of an indirect file and parses them in the same pass.
    void readIndirectFile(const QString &fileName, int pass);
    // Splits one line of an indirect file into words; the count, or 0 after an error
    // (the words before the fault are in the list).
    int splitIndirectFile(const QString &fileName, int lineNumber, const QString &line, QStringList &words);
    // (synopsis, description) pairs from the help texts, in option order.
    std::vector<std::pair<QString, QString>> helpEntries() const;
    // The help entries in synopsis order, ignoring case: the usage lists and the option table.
    std::vector<std::pair<QString, QString>> sortedHelpEntries() const;

    ErrorRecord *errorRecord() const { return errors; }

protected:
    virtual void argument(const QString &word) = 0;
    virtual void unrecognisedOption(const QString &word);
    // Counts one error and starts its line; the caller writes the message and a newline.
    virtual QTextStream &errorStream();

    // One complete error line through errorStream.
    void reportError(const QString &message);

    // A handler calling a member function of the subclass.
    template <class T>
    Handler member(void (T::*function)(const QString &, const QString &))
    {
        T *self = static_cast<T *>(this);
        return [self, function](const QString &name, const QString &value) { (self->*function)(name, value); };
    }

private:
    ArgOptionMap<QString> options;
    IndirectFileReader indirectFiles;
    ErrorRecord *errors;
};

// Writes the options as a table of the suite's documentation markup; false when the file cannot
// be written.
bool writeOptionTable(const ArgParse &parser, const QString &fileName);

} // namespace QTx
