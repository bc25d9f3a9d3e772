/*
 * Implements the command-line parser as one class template for QString and QByteArray words. parse
 * looks each word up with findOption, takes a value from the same or the next word and lets apply
 * run the handler or set the targets; other words go to the virtual methods or to
 * readIndirectFile. readLines passes the uncommented lines of an indirect file to a callback.
 * Errors go through reportError to the ErrorRecord picked at construction.
 */
#include "BasicArgParse.h"

#include "ErrorRecord.h"
#include "base/core/HException.h"

#include <QByteArray>
#include <QTextStream>
#include <cstring>

namespace QTx {

namespace {

QString restOf(const QString &word, int start)
{
    // An exact match of an attached option has the empty value, not the null one.
    const QString rest = word.mid(start);
    return rest.isNull() ? QStringLiteral("") : rest;
}

// Shares the word's bytes, so a value points into the word it came from, as C callers expect.
QByteArray restOf(const QByteArray &word, int start)
{
    // The value borrows memory, so a handler or target that keeps it longer than the word needs a
    // deep copy.
    return QByteArray::fromRawData(word.constData() + start, word.size() - start);
}

QByteArray localText(const QString &text)
{
    return text.toLocal8Bit();
}

QByteArray localText(const QByteArray &text)
{
    return text;
}

QString messageText(const QString &text)
{
    return text;
}

QString messageText(const QByteArray &text)
{
    return QString::fromLocal8Bit(text);
}

}

template <class Text>
BasicArgParse<Text>::BasicArgParse() : errors(ErrorRecord::current())
{
}

template <class Text>
BasicArgParse<Text>::~BasicArgParse() = default;

template <class Text>
void BasicArgParse<Text>::addOption(const Text &name, int kind, Handler handler, const QString &help, int pass)
{
    Option option;
    option.kind = kind;
    // apply goes by this flag, not by whether the function object is empty; the overload with
    // targets leaves it false.
    option.hasHandler = true;
    option.handler = std::move(handler);
    option.help = help;
    option.pass = pass;
    options[name] = std::move(option);
}

template <class Text>
void BasicArgParse<Text>::addOption(const Text &name, int kind, Text *textTarget, bool *flagTarget,
                                    const QString &help, int pass)
{
    Option option;
    option.kind = kind;
    option.textTarget = textTarget;
    option.flagTarget = flagTarget;
    option.help = help;
    option.pass = pass;
    options[name] = std::move(option);
}

template <class Text>
void BasicArgParse<Text>::addOption(const Text &name, bool *flagTarget, const QString &help, int pass)
{
    addOption(name, NoArgument, nullptr, flagTarget, help, pass);
}

template <class Text>
void BasicArgParse<Text>::addOption(const Text &name, Handler handler, bool attached, const QString &help, int pass)
{
    addOption(name, attached ? Attached : NextWord, std::move(handler), help, pass);
}

template <class Text>
const typename BasicArgParse<Text>::Option *BasicArgParse<Text>::findOption(const Text &word, Text &optionName) const
{
    auto exact = options.find(word);
    if (exact != options.end()) {
        optionName = exact->first;
        return &exact->second;
    }
    // Descending order meets the longest of several matching prefixes first.
    for (const auto &entry : options) {
        // Only attached options match by prefix. With "-I" and "-Inc" both attached, the word
        // "-Incdir" meets "-Inc" first and has the value "dir", while "-Ix" goes on to "-I" with
        // the value "x".
        if (entry.second.kind == Attached && word.startsWith(entry.first)) {
            optionName = entry.first;
            return &entry.second;
        }
    }
    return nullptr;
}

template <class Text>
void BasicArgParse<Text>::apply(const Text &name, const Option &option, const Text &value)
{
    if (!option.hasHandler) {
        // Both targets are optional. A NoArgument option arrives with a null value, which clears a
        // text target registered with it.
        if (option.flagTarget)
            *option.flagTarget = true;
        if (option.textTarget)
            *option.textTarget = value;
        return;
    }
    try {
        option.handler(name, value);
    } catch (const HException &e) {
        // A handler rejecting its value is one more command-line error.
        reportError(QString::fromStdString(e.message));
    }
}

template <class Text>
void BasicArgParse<Text>::parse(const QList<Text> &words, int pass)
{
    for (int i = 0; i < words.size(); ++i) {
        const Text &word = words[i];
        if (word.isEmpty())
            continue;
        Text name;
        if (const Option *option = findOption(word, name)) {
            Text value;
            if (option->kind == NextWord) {
                if (i + 1 >= words.size()) {
                    reportError(QStringLiteral("expected argument for option ") + messageText(word));
                    return;
                }
                // Taking the value before the pass is compared keeps it from being looked up as an
                // option or handed on as an argument in the other passes.
                value = words[++i];
            } else if (option->kind == Attached) {
                value = restOf(word, name.size());
            }
            if (option->pass == pass)
                apply(name, *option, value);
        } else if (word.startsWith('@')) {
            readIndirectFile(restOf(word, 1), pass);
        } else if (word.startsWith('-')) {
            // The lookup comes first, so "-" or "-5" gets here only when no option matches;
            // neither can be a positional word.
            unrecognisedOption(word);
        } else if (pass == 1) {
            argument(word);
        }
    }
}

template <class Text>
void BasicArgParse<Text>::readLines(const Text &fileName,
                                    const std::function<void(int number, const char *text, int length)> &parseLine)
{
    int error = 0;
    auto parseUncommented = [&parseLine](int number, const char *text, size_t length) {
        // A blank before the "#" keeps a line from being a comment, and an empty line goes to
        // parseLine with length 0.
        if (length == 0 || text[0] != '#')
            parseLine(number, text, int(length));
    };
    switch (indirectFiles.read(localText(fileName), parseUncommented, error)) {
    case IndirectFileReader::TooDeep:
        reportError(QStringLiteral("too many indirect files"));
        break;
    case IndirectFileReader::CannotOpen:
        reportError(QStringLiteral("can't open indirect file ") + messageText(fileName) + QStringLiteral(": ")
                    + QString::fromLocal8Bit(std::strerror(error)));
        break;
    case IndirectFileReader::Read:
        break;
    }
}

template <class Text>
std::vector<std::pair<QString, QString>> BasicArgParse<Text>::helpEntries() const
{
    std::vector<std::pair<QString, QString>> entries;
    for (const auto &entry : options) {
        if (entry.second.help.isEmpty())
            continue;
        // The help "-q:quiet;-n count:limit: at most count" gives ("-q", "quiet") and ("-n count",
        // "limit: at most count"); a piece without a colon adds nothing.
        for (const QString &piece : entry.second.help.split(QLatin1Char(';'))) {
            const int colon = piece.indexOf(QLatin1Char(':'));
            if (colon >= 0)
                entries.emplace_back(piece.left(colon), piece.mid(colon + 1));
        }
    }
    return entries;
}

template <class Text>
void BasicArgParse<Text>::unrecognisedOption(const Text &word)
{
    reportError(QStringLiteral("unrecognised option ") + messageText(word));
}

template <class Text>
QTextStream &BasicArgParse<Text>::errorStream()
{
    // Counting happens here and not in reportError, so a caller that writes its own message to the
    // stream is counted too. It must end the line itself.
    ++errors->errorCount;
    *errors->stream << errors->programName << ": error: ";
    return *errors->stream;
}

template <class Text>
void BasicArgParse<Text>::reportError(const QString &message)
{
    QTextStream &stream = errorStream();
    stream << message << '\n';
    stream.flush();
}

// These lines must follow the member definitions, as an explicit instantiation covers only members
// defined by then. Other text types would not link.
template class BasicArgParse<QString>;
template class BasicArgParse<QByteArray>;

} // namespace QTx
