#include "FileMatcher.h"

#include <QDir>

MatchIterator::~MatchIterator() = default;

QStringList FileMatcher::matches(const QString &text) const
{
    if (text.isEmpty())
        return {};
    const int slash = qMax(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    const QString directory = slash >= 0 ? text.left(slash + 1) : QString();
    const QString rest = text.mid(slash + 1);
    QDir dir(directory.isEmpty() ? QStringLiteral(".") : directory);
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    if (selectorMode != 1)
        filters |= QDir::Files;
    QStringList result;
    const QFileInfoList entries =
        dir.entryInfoList(QStringList{rest + QLatin1Char('*')}, filters, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries)
        result << directory + entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString());
    return result;
}
