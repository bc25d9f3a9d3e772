/*
 * Matches command-line words against registered options and acts on them, for QString and
 * QByteArray alike. walkArguments looks each word up with findOption, cuts out its value and lets
 * apply call the handler or write the targets; what is no option goes to the receiver's callbacks.
 * The walk keeps no state between calls, so a caller repeats it for each pass. Two further
 * functions split help texts into entries and feed an indirect file's lines to a callback.
 */
#include "ArgOption.h"

#include "base/core/HException.h"

#include <QByteArray>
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
    // No copy is made, so the value may be used only while the word's bytes live.
    return QByteArray::fromRawData(word.constData() + start, word.size() - start);
}

QString messageText(const QString &text)
{
    return text;
}

QString messageText(const QByteArray &text)
{
    return QString::fromLocal8Bit(text);
}

template <class Text>
const ArgOption<Text> *findOption(const ArgOptionMap<Text> &options, const Text &word, Text &optionName)
{
    // An exact name wins over a prefix, whatever its kind. With "-out" of kind 0 and "-o" of kind
    // 2, the word "-out" finds the first, while "-outx" finds "-o" and leaves "utx" as the value.
    auto exact = options.find(word);
    if (exact != options.end()) {
        optionName = exact->first;
        return &exact->second;
    }
    for (const auto &entry : options) {
        if (entry.second.kind == 2 && word.startsWith(entry.first)) {
            optionName = entry.first;
            return &entry.second;
        }
    }
    return nullptr;
}

template <class Text>
void apply(const Text &name, const ArgOption<Text> &option, const Text &value, const ArgReceiver<Text> &receiver)
{
    // Targets are used only without a handler, and each may be null. An option of kind 0 sets its
    // text target to a null text, as its value was never filled.
    if (!option.hasHandler) {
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
        receiver.error(QString::fromStdString(e.message));
    }
}

} // namespace

template <class Text>
ArgOption<Text> makeArgOption(int kind, typename ArgOption<Text>::Handler handler, const QString &help, int pass)
{
    ArgOption<Text> option;
    option.kind = kind;
    option.hasHandler = true;
    option.handler = std::move(handler);
    option.help = help;
    option.pass = pass;
    return option;
}

template <class Text>
ArgOption<Text> makeArgOption(int kind, Text *textTarget, bool *flagTarget, const QString &help, int pass)
{
    ArgOption<Text> option;
    option.kind = kind;
    option.textTarget = textTarget;
    option.flagTarget = flagTarget;
    option.help = help;
    option.pass = pass;
    return option;
}

template <class Text>
void walkArguments(const ArgOptionMap<Text> &options, const QList<Text> &words, int pass,
                   const ArgReceiver<Text> &receiver)
{
    for (int i = 0; i < words.size(); ++i) {
        const Text &word = words[i];
        if (word.isEmpty())
            continue;
        Text name;
        if (const ArgOption<Text> *option = findOption(options, word, name)) {
            Text value;
            if (option->kind == 1) {
                if (i + 1 >= words.size()) {
                    receiver.error(QStringLiteral("expected argument for option ") + messageText(word));
                    return;
                }
                // The word is consumed even if the option acts in another pass; otherwise
                // "out.txt" of "-o out.txt" would be taken for a positional word in pass 1.
                value = words[++i];
            } else if (option->kind == 2) {
                value = restOf(word, name.size());
            }
            if (option->pass == pass)
                apply(name, *option, value, receiver);
        } else if (word.startsWith('@')) {
            // Reached only for words no option matched, so a registered name may itself begin with
            // "@". This branch and the next act in every pass.
            receiver.indirectFile(restOf(word, 1));
        } else if (word.startsWith('-')) {
            receiver.unrecognisedOption(word);
        } else if (pass == 1) {
            receiver.argument(word);
        }
    }
}

template <class Text>
std::vector<std::pair<QString, QString>> argHelpEntries(const ArgOptionMap<Text> &options)
{
    std::vector<std::pair<QString, QString>> entries;
    for (const auto &entry : options) {
        if (entry.second.help.isEmpty())
            continue;
        // A help text such as "-o file:write to file;-v:be verbose" yields two pairs. Each piece
        // is cut at its first colon, so a description may hold colons but no semicolon, and a
        // piece without a colon is dropped.
        for (const QString &piece : entry.second.help.split(QLatin1Char(';'))) {
            const int colon = piece.indexOf(QLatin1Char(':'));
            if (colon >= 0)
                entries.emplace_back(piece.left(colon), piece.mid(colon + 1));
        }
    }
    return entries;
}

void readIndirectLines(IndirectFileReader &reader, const QByteArray &fileName, const QString &shownName,
                       const std::function<void(int number, const char *text, int length)> &parseLine,
                       const std::function<void(const QString &message)> &error)
{
    int failure = 0;
    auto parseUncommented = [&parseLine](int number, const char *text, size_t length) {
        // The length is tested first so that an empty line's text is not read; empty lines are
        // passed on. Only a "#" in the first column makes a comment.
        if (length == 0 || text[0] != '#')
            parseLine(number, text, int(length));
    };
    switch (reader.read(fileName, parseUncommented, failure)) {
    case IndirectFileReader::TooDeep:
        error(QStringLiteral("too many indirect files"));
        break;
    case IndirectFileReader::CannotOpen:
        error(QStringLiteral("can't open indirect file ") + shownName + QStringLiteral(": ")
              + QString::fromLocal8Bit(std::strerror(failure)));
        break;
    case IndirectFileReader::Read:
        break;
    }
}

// The template bodies are visible only in this file, so a further text type needs its own
// instantiations here or its callers fail to link.
template ArgOption<QString> makeArgOption<QString>(int, ArgOption<QString>::Handler, const QString &, int);
template ArgOption<QString> makeArgOption<QString>(int, QString *, bool *, const QString &, int);
template ArgOption<QByteArray> makeArgOption<QByteArray>(int, ArgOption<QByteArray>::Handler, const QString &, int);
template void walkArguments<QString>(const ArgOptionMap<QString> &, const QList<QString> &, int,
                                     const ArgReceiver<QString> &);
template void walkArguments<QByteArray>(const ArgOptionMap<QByteArray> &, const QList<QByteArray> &, int,
                                        const ArgReceiver<QByteArray> &);
template std::vector<std::pair<QString, QString>> argHelpEntries<QString>(const ArgOptionMap<QString> &);
template std::vector<std::pair<QString, QString>> argHelpEntries<QByteArray>(const ArgOptionMap<QByteArray> &);

} // namespace QTx
