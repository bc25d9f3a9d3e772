#include "VersionNumber.h"

#include <QStringList>

namespace {
int numberOr(const QStringList &parts, int index)
{
    bool ok = false;
    const int value = index < parts.size() ? parts[index].toInt(&ok) : -1;
    return ok ? value : -1;
}

int threeWay(long long a, long long b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Suffixes are build numbers in practice: numbers compare by value, other texts as texts.
int compareSuffixes(const QString &a, const QString &b)
{
    bool aNumber = false, bNumber = false;
    const long long x = a.toLongLong(&aNumber), y = b.toLongLong(&bNumber);
    if (aNumber && bNumber)
        return threeWay(x, y);
    return threeWay(QString::compare(a, b), 0);
}
} // namespace

void VersionNumber::set(int majorPart, int minorPart, int revisionPart, const QString &suffixPart, int extraPart)
{
    major = majorPart;
    minor = minorPart;
    revision = revisionPart;
    suffix = suffixPart;
    extra = extraPart;
}

VersionNumber VersionNumber::parse(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    VersionNumber version;
    version.set(numberOr(parts, 0), numberOr(parts, 1), numberOr(parts, 2), parts.value(3), numberOr(parts, 4));
    return version;
}

int VersionNumber::compare(const VersionNumber &a, const VersionNumber &b)
{
    for (int order : {threeWay(a.major, b.major), threeWay(a.minor, b.minor), threeWay(a.revision, b.revision),
                      compareSuffixes(a.suffix, b.suffix), threeWay(a.extra, b.extra)})
        if (order)
            return order;
    return 0;
}

QString versionToString(const VersionNumber &version, bool withRevision, bool withSuffix, bool withExtra)
{
    if (version.major < 0)
        return QString();
    QString text = QString::number(version.major);
    if (version.minor < 0)
        return text;
    text += QLatin1Char('.') + QString::number(version.minor);
    if (!withRevision || version.revision < 0)
        return text;
    text += QLatin1Char('.') + QString::number(version.revision);
    if (!withSuffix || version.suffix.isEmpty())
        return text;
    text += QLatin1Char('.') + version.suffix;
    if (withExtra && version.extra != -1)
        text += QLatin1Char('.') + QString::number(version.extra);
    return text;
}
