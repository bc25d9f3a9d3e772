#include "CStringArgParse.h"

#include "QuotedWords.h"

#include <cstring>

namespace QTx {

namespace {

const char *valueText(const QByteArray &value)
{
    return value.isNull() ? nullptr : value.constData();
}

}

void CStringArgParse::addOption(const char *name, int kind, CHandler handler, const QString &help, int pass)
{
    BasicArgParse::addOption(QByteArray(name), kind, [handler](const QByteArray &option, const QByteArray &value) {
        handler(option.constData(), valueText(value));
    }, help, pass);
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
    BasicArgParse::parse(list, pass);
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
    BasicArgParse::parse(words, pass);
}

void CStringArgParse::readIndirectFile(const QByteArray &fileName, int pass)
{
    // The name may point into a word that a later parse replaces.
    const QByteArray name(fileName.constData(), fileName.size());
    readLines(name, [&](int number, const char *text, int length) {
        bool complete;
        const QList<QByteArray> words = keptWords(text, length, complete);
        if (!complete)
            reportError(QStringLiteral("unterminated string in indirect file ") + QString::fromLocal8Bit(name)
                        + QLatin1Char('(') + QString::number(number) + QLatin1Char(')'));
        BasicArgParse::parse(words, pass);
    });
}

void CStringArgParse::argument(const QByteArray &word)
{
    argument(word.constData());
}

} // namespace QTx
