#include "ArgParse.h"

#include "QuotedWords.h"

#include <algorithm>
#include <cstdio>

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

std::vector<std::pair<QString, QString>> ArgParse::sortedHelpEntries() const
{
    auto entries = helpEntries();
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return entries;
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
    return fclose(out) == 0 && written;
}

} // namespace QTx
