#pragma once
// The command-line parser every program derives from: options in numbered passes,
// indirect files named by "@file", positional words to the subclass.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class ErrorRecord;
class QTextStream;

namespace QTx {

class ArgParse
{
public:
    // Called with the option's registered name and its value.
    using Handler = std::function<void(const QString &name, const QString &value)>;

    enum Kind { NoArgument = 0, NextWord = 1, Attached = 2 };

    struct Option
    {
        int kind = NoArgument;
        bool hasHandler = false;
        Handler handler;
        QString *textTarget = nullptr;
        bool *flagTarget = nullptr;
        QString help;
        int pass = 1;
    };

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
    void addOption(const QString &name, Handler handler, bool attached, const QString &help = QString(),
                   int pass = 1);

    void parse(const QStringList &words, int pass);
    void readIndirectFile(const QString &fileName, int pass);
    // Splits one line of an indirect file into words; the count, or 0 after an error.
    int splitIndirectFile(const QString &fileName, int lineNumber, const QString &line, QStringList &words);

    // (synopsis, description) pairs from the help texts, in option order.
    std::vector<std::pair<QString, QString>> helpEntries() const;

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
    const Option *findOption(const QString &word, QString &optionName) const;
    void apply(const QString &name, const Option &option, const QString &value);

    std::map<QString, Option, std::greater<QString>> options;
    int indirectDepth = 0;
    ErrorRecord *errors;
    // Canonical names of the indirect files being read, so that a cycle ends at once.
    QStringList indirectFiles;
};

} // namespace QTx
