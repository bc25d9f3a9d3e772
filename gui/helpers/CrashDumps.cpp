/*
 * Turns a folder's "*.dmp" files into report lines; the overload without arguments does the same
 * for the folder that crashDumpDirectory() names.
 */
#include "CrashDumps.h"

#include <base/core/UserDirectories.h>

#include <QDateTime>
#include <QDir>

QStringList listCrashDumps(const QString &directory)
{
    QStringList lines;
    // QDir::Time alone puts the newest first, so Reversed is needed for oldest first.
    const QFileInfoList dumps = QDir(directory).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files,
                                                             QDir::Time | QDir::Reversed);
    for (const QFileInfo &dump : dumps) {
        const QDateTime when = dump.lastModified();
        // The path goes in last, so a "%1" inside it is not taken for a placeholder.
        lines << QStringLiteral("%1 %2  %3  %4")
                     .arg(when.date().toString(Qt::ISODate), when.time().toString(Qt::TextDate))
                     .arg(dump.size())
                     .arg(dump.absoluteFilePath());
    }
    return lines;
}

QStringList listCrashDumps()
{
    return listCrashDumps(crashDumpDirectory());
}
