/*
 * Judges file names by their text alone, without asking the file system, and reads a file only
 * after its name has passed.
 */
#include "DocGenPathGuard.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

bool DocGenPathGuard::isContained(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('~')))
        return false;
    // Whole parts are compared, so "a..b/c" passes and "a/../b" does not.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool DocGenPathGuard::admit(const QString &name)
{
    if (isContained(name))
        return true;
    fprintf(stderr, "srchtml: refused %s: the path leaves the documentation tree\n", name.toLocal8Bit().constData());
    return false;
}

QString DocGenPathGuard::readLatin1(const QString &name)
{
    // Constructing the QFile opens nothing; admit() runs before open().
    QFile file(name);
    if (!admit(name) || !file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes.constData(), bytes.size());
}
