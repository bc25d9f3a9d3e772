/*
 * Cuts GDB's output lines into parts and converts text from and to quoted C strings. The rest that
 * match delivers suits splitClass for a record with results and decodeCString for a stream record.
 */
#include "GDBMIRecord.h"

#include <toolchain/gcc/UnescapeText.h>

#include <QRegularExpression>

// The line "12^done,x=1" gives token "12", kind '^' and rest "done,x=1". The outputs are untouched
// when the result is false.
bool GDBMIRecord::match(const QString &line, QString &token, char &kind, QString &rest)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d*)([*+=~@&^])(.*)")),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = pattern.match(line);
    if (!found.hasMatch())
        return false;
    token = found.captured(1);
    kind = found.captured(2).at(0).toLatin1();
    rest = found.captured(3);
    return true;
}

void GDBMIRecord::splitClass(const QString &rest, QString &recordClass, QString &results)
{
    const int comma = rest.indexOf(QLatin1Char(','));
    recordClass = comma < 0 ? rest : rest.left(comma);
    results = comma < 0 ? QString() : rest.mid(comma + 1);
}

// The text must still have both quotes, as its first and last characters are cut off unchecked.
QString decodeCString(const QString &text)
{
    return unescapeText(text.mid(1, text.size() - 2));
}

QString encodeCString(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
        case '"':
            quoted += QLatin1Char('\\') + c;
            break;
        case '\n':
            quoted += QStringLiteral("\\n");
            break;
        case '\r':
            quoted += QStringLiteral("\\r");
            break;
        case '\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            // Escape (0x1b) becomes "\033". The fixed three digits keep a digit that follows in
            // the text out of the escape.
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}
