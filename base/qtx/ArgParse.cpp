/*
 * Binds the shared word walk to a parser object: options go into one map, and parse gives
 * walkArguments a receiver whose callbacks lead back to the parser's own methods, some of them
 * virtual. An "@file" word makes readIndirectFile split each line and call parse again in the same
 * pass, so such files can nest. Parsing errors end in reportError, which writes through the
 * virtual errorStream.
 */
#include "ArgParse.h"

#include "ErrorRecord.h"
#include "QuotedWords.h"

#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace QTx {

// The record current at construction is kept for the parser's whole life and is not owned, so it
// must outlive the parser.
ArgParse::ArgParse() : errors(ErrorRecord::current())
{
}

ArgParse::~ArgParse() = default;

void ArgParse::addOption(const QString &name, int kind, Handler handler, const QString &help, int pass)
{
    options[name] = makeArgOption<QString>(kind, std::move(handler), help, pass);
}

void ArgParse::addOption(const QString &name, int kind, QString *textTarget, bool *flagTarget, const QString &help,
                         int pass)
{
    options[name] = makeArgOption<QString>(kind, textTarget, flagTarget, help, pass);
}

void ArgParse::addOption(const QString &name, bool *flagTarget, const QString &help, int pass)
{
    addOption(name, NoArgument, nullptr, flagTarget, help, pass);
}

void ArgParse::addOption(const QString &name, Handler handler, bool attached, const QString &help, int pass)
{
    addOption(name, attached ? Attached : NextWord, std::move(handler), help, pass);
}

void ArgParse::parse(const QStringList &words, int pass)
{
    ArgReceiver<QString> receiver;
    receiver.argument = [this](const QString &word) { argument(word); };
    receiver.unrecognisedOption = [this](const QString &word) { unrecognisedOption(word); };
    receiver.indirectFile = [this, pass](const QString &fileName) { readIndirectFile(fileName, pass); };
    receiver.error = [this](const QString &message) { reportError(message); };
    walkArguments(options, words, pass, receiver);
}

void ArgParse::readIndirectFile(const QString &fileName, int pass)
{
    readIndirectLines(
        indirectFiles, fileName.toLocal8Bit(), fileName,
        [&](int number, const char *text, int length) {
            // Each line is parsed on its own, so an option that needs the next word must have it
            // on the same line. After an unterminated string the words before it are still parsed.
            QStringList words;
            splitIndirectFile(fileName, number, QString::fromLocal8Bit(text, length), words);
            parse(words, pass);
        },
        [this](const QString &message) { reportError(message); });
}

int ArgParse::splitIndirectFile(const QString &fileName, int lineNumber, const QString &line, QStringList &words)
{
    const bool complete = splitQuotedWords(line, line.size(), [&](int start, int length) {
        words.append(line.mid(start, length));
    });
    if (!complete) {
        reportError(QStringLiteral("unterminated string in indirect file ") + fileName + QLatin1Char('(')
                    + QString::number(lineNumber) + QLatin1Char(')'));
        return 0;
    }
    // This counts the whole list, including words the caller had put in before the call.
    return words.size();
}

std::vector<std::pair<QString, QString>> ArgParse::helpEntries() const
{
    return argHelpEntries(options);
}

std::vector<std::pair<QString, QString>> ArgParse::sortedHelpEntries() const
{
    auto entries = helpEntries();
    // The stable sort keeps option order between entries that differ only in case.
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

void ArgParse::unrecognisedOption(const QString &word)
{
    reportError(QStringLiteral("unrecognised option ") + word);
}

QTextStream &ArgParse::errorStream()
{
    return errors->startError();
}

void ArgParse::reportError(const QString &message)
{
    ErrorRecord::finishError(errorStream(), message);
}

bool writeOptionTable(const ArgParse &parser, const QString &fileName)
{
    FILE *out = fopen(fileName.toLocal8Bit().constData(), "w");
    if (!out)
        return false;
    fputs("\\table{1.5in,*}\n|| Option | Description\n", out);
    for (const auto &[synopsis, description] : parser.sortedHelpEntries())
        fprintf(out, "||\\tt %s | %s \n", synopsis.toUtf8().constData(), description.toUtf8().constData());
    const bool written = !ferror(out);
    // ferror had to be asked while the stream was open. fclose stands first in the condition so
    // that the file is closed even after a failed write, and its result counts because buffered
    // text may fail only then.
    return fclose(out) == 0 && written;
}

} // namespace QTx
