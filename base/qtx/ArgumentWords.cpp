/*
 * Decodes main's words, splits assignments and hands out words one at a time from a list that
 * setArguments replaces and takeArgument shortens.
 */
#include "ArgumentWords.h"

#include "base/core/HException.h"

#include <QCoreApplication>

namespace QTx {

namespace {
// No lock guards the list, so use it from one thread.
QStringList pendingWords;
}

bool parseAssignment(QMap<QString, QString> &map, const QString &text)
{
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    // The text "a=b=c" stores "b=c" under "a"; an existing value for the name is replaced.
    map.insert(text.left(equals), text.mid(equals + 1));
    return true;
}

QStringList applicationArguments()
{
    return QCoreApplication::arguments();
}

QStringList argumentWords(int argc, char *argv[])
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    return words;
}

QString setArguments(const QStringList &words, const QString &message)
{
    pendingWords = words;
    return takeArgument(message);
}

QString takeArgument(const QString &message)
{
    if (pendingWords.isEmpty()) {
        if (message.isEmpty())
            return QString();
        throw HException(message.toStdString());
    }
    return pendingWords.takeFirst();
}

} // namespace QTx
