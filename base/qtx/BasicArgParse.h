#pragma once
// The option walk shared by the suite's two argument parsers, over texts (QString) or
// over the bytes of C strings (QByteArray): option kinds, passes, prefix matching,
// indirect files and the error record.
#include "IndirectFileReader.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class ErrorRecord;
class QTextStream;

namespace QTx {

template <class Text>
class BasicArgParse
{
public:
    // Called with the option's registered name and its value.
    using Handler = std::function<void(const Text &name, const Text &value)>;

    enum Kind { NoArgument = 0, NextWord = 1, Attached = 2 };

    struct Option
    {
        int kind = NoArgument;
        bool hasHandler = false;
        Handler handler;
        Text *textTarget = nullptr;
        bool *flagTarget = nullptr;
        QString help;
        int pass = 1;
    };

    BasicArgParse();
    virtual ~BasicArgParse();
    BasicArgParse(const BasicArgParse &) = delete;
    BasicArgParse &operator=(const BasicArgParse &) = delete;

    // Registering a name again replaces its whole record.
    void addOption(const Text &name, int kind, Handler handler, const QString &help = QString(), int pass = 1);
    void addOption(const Text &name, int kind, Text *textTarget, bool *flagTarget, const QString &help = QString(),
                   int pass = 1);
    // A flag that sets its target.
    void addOption(const Text &name, bool *flagTarget, const QString &help = QString(), int pass = 1);
    // An option with a value: the rest of the word when attached, else the next word.
    void addOption(const Text &name, Handler handler, bool attached, const QString &help = QString(), int pass = 1);

    void parse(const QList<Text> &words, int pass);

    // (synopsis, description) pairs from the help texts, in option order.
    std::vector<std::pair<QString, QString>> helpEntries() const;

    ErrorRecord *errorRecord() const { return errors; }

protected:
    virtual void argument(const Text &word) = 0;
    virtual void unrecognisedOption(const Text &word);
    // Counts one error and starts its line; the caller writes the message and a newline.
    virtual QTextStream &errorStream();

public:
    // Reads the words of an indirect file and parses them in the same pass. Declared after the
    // positional, unrecognised-option and error-stream operations to keep their slots.
    virtual void readIndirectFile(const Text &fileName, int pass) = 0;

protected:
    // Reads an indirect file's lines and hands each that is no comment to parseLine.
    void readLines(const Text &fileName, const std::function<void(int number, const char *text, int length)> &parseLine);

    // One complete error line through errorStream.
    void reportError(const QString &message);

    // A handler calling a member function of the subclass.
    template <class T>
    Handler member(void (T::*function)(const Text &, const Text &))
    {
        T *self = static_cast<T *>(this);
        return [self, function](const Text &name, const Text &value) { (self->*function)(name, value); };
    }

private:
    const Option *findOption(const Text &word, Text &optionName) const;
    void apply(const Text &name, const Option &option, const Text &value);

    std::map<Text, Option, std::greater<Text>> options;
    ErrorRecord *errors;
    IndirectFileReader indirectFiles;
};

} // namespace QTx
