#include "ArgParse.h"

#include "QuotedWords.h"

namespace QTx {

void ArgParse::readIndirectFile(const QString &fileName, int pass)
{
    readLines(fileName, [&](int number, const char *text, int length) {
        QStringList words;
        splitIndirectFile(fileName, number, QString::fromLocal8Bit(text, length), words);
        parse(words, pass);
    });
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
    return words.size();
}

} // namespace QTx
