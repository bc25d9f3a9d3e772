#include "FindParameters.h"

QString FindParameters::patternError(const QRegExp &pattern, int *failingColumn)
{
    if (pattern.isValid())
        return QString();
    // The shortest start of the pattern that fails for a reason other than ending early holds the
    // fault in its last character; a pattern that only ends early fails at its end.
    static const QString early = QStringLiteral("unexpected end");
    const QString text = pattern.pattern();
    int column = text.size() + 1;
    QString reason = pattern.errorString();
    QRegExp probe(pattern);
    for (int n = 1; n <= text.size(); ++n) {
        probe.setPattern(text.left(n));
        if (!probe.isValid() && probe.errorString() != early) {
            column = n;
            reason = probe.errorString();
            break;
        }
    }
    if (failingColumn)
        *failingColumn = column;
    return QStringLiteral("Invalid regular expression: %1 at column %2").arg(reason).arg(column);
}
