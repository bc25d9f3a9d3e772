#include "JSONPath.h"

namespace JSON {

bool splitMemberStep(const QString &path, QString &name, QString &rest)
{
    const QChar *begin = path.constData();
    const QChar *end = begin + path.size();
    for (const QChar *p = begin; p != end; ++p) {
        if (*p == QLatin1Char('[') || *p == QLatin1Char('.')) {
            const int at = int(p - begin);
            name = path.left(at);
            rest = path.mid(*p == QLatin1Char('.') ? at + 1 : at);
            return true;
        }
    }
    name = path;
    return false;
}

bool splitElementStep(const QString &path, QString &subscript, QString &rest)
{
    if (!path.startsWith(QLatin1Char('[')))
        return false;
    const int close = path.indexOf(QLatin1Char(']'), 1);
    if (close < 0)
        return false;
    subscript = path.mid(1, close - 1);
    rest = path.mid(close + 1);
    return true;
}

int elementIndex(const QString &subscript, int size)
{
    bool ok = false;
    const int index = subscript.toInt(&ok, 10);
    return ok && index >= 0 && index < size ? index : -1;
}

} // namespace JSON
