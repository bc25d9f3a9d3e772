#include "CStringArgParse.h"

#include "ErrorRecord.h"
#include "QuotedWords.h"

#include <QTextStream>
#include <cstring>

namespace QTx {

namespace {

const char *valueText(const QByteArray &value)
{
    return value.isNull() ? nullptr : value.constData();
}

}

CStringArgParse::CStringArgParse() : errors(ErrorRecord::current())
{
}

CStringArgParse::~CStringArgParse() = default;

void CStringArgParse::addOption(const char *name, int kind, CHandler handler, const QString &help, int pass)
{
    options[QByteArray(name)] = makeArgOption<QByteArray>(
        kind,
        [handler](const QByteArray &option, const QByteArray &value) { handler(option.constData(), valueText(value)); },
        help, pass);
}

void CStringArgParse::addOption(const char *name, int kind, const char **textTarget, bool *flagTarget,
                                const QString &help, int pass)
{
    addOption(name, kind, [textTarget, flagTarget](const char *, const char *value) {
        if (flagTarget)
            *flagTarget = true;
        if (textTarget)
            *textTarget = value;
    }, help, pass);
}

void CStringArgParse::parse(int count, const char *const *words, int pass)
{
    QList<QByteArray> list;
    for (int i = 0; i < count; ++i)
        list.append(QByteArray::fromRawData(words[i], int(std::strlen(words[i]))));
    parseWords(list, pass);
}

void CStringArgParse::parseWords(const QList<QByteArray> &words, int pass)
{
    ArgReceiver<QByteArray> receiver;
    receiver.argument = [this](const QByteArray &word) { argument(word.constData()); };
    // Reported directly: this parser has no hook of its own for them.
    receiver.unrecognisedOption = [this](const QByteArray &word) {
        reportError(QStringLiteral("unrecognised option ") + QString::fromLocal8Bit(word));
    };
    receiver.indirectFile = [this, pass](const QByteArray &fileName) { readIndirectFile(fileName, pass); };
    receiver.error = [this](const QString &message) { reportError(message); };
    walkArguments(options, words, pass, receiver);
}

QList<QByteArray> CStringArgParse::keptWords(const char *text, int length, bool &complete)
{
    QList<QByteArray> words;
    complete = splitQuotedWords(text, length, [&](int start, int size) { words.append(QByteArray(text + start, size)); });
    if (!complete)
        return {};
    kept.append(words);
    return words;
}

void CStringArgParse::parseCommandLine(const char *text, int pass)
{
    const int length = int(std::strcspn(text, "\n"));
    bool complete;
    const QList<QByteArray> words = keptWords(text, length, complete);
    if (!complete)
        reportError(QStringLiteral("unterminated string in command line"));
    parseWords(words, pass);
}

void CStringArgParse::readIndirectFile(const QByteArray &fileName, int pass)
{
    // The name may point into a word that a later parse replaces.
    const QByteArray name(fileName.constData(), fileName.size());
    readIndirectLines(
        indirectFiles, name, QString::fromLocal8Bit(name),
        [&](int number, const char *text, int length) {
            bool complete;
            const QList<QByteArray> words = keptWords(text, length, complete);
            if (!complete)
                reportError(QStringLiteral("unterminated string in indirect file ") + QString::fromLocal8Bit(name)
                            + QLatin1Char('(') + QString::number(number) + QLatin1Char(')'));
            parseWords(words, pass);
        },
        [this](const QString &message) { reportError(message); });
}

std::vector<std::pair<QString, QString>> CStringArgParse::helpEntries() const
{
    return argHelpEntries(options);
}

QTextStream &CStringArgParse::errorStream()
{
    return errors->startError();
}

void CStringArgParse::reportError(const QString &message)
{
    ErrorRecord::finishError(errorStream(), message);
}

} // namespace QTx
