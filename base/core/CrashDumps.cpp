/*
 * Trims the dump directory by total size and by age, and installs the handler that writes new
 * dumps there.
 */
#include "CrashDumps.h"

#include "CrashHandler.h"
#include "InstallDirectories.h"
#include "UserDirectories.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

void pruneCrashDumps()
{
    const QFileInfoList dumps = QDir(crashDumpDirectory())
                                    .entryInfoList({QStringLiteral("*.dmp")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &dump : dumps)
        total += dump.size();
    const QDate today = QDate::currentDate();
    for (const QFileInfo &dump : dumps) {
        // Unsigned, so that a dump dated in the future counts as very old.
        const auto age = quint64(dump.lastModified().date().daysTo(today));
        // The list runs oldest first, so the size limit takes the oldest dumps until the rest fit:
        // of three dumps of 8 MiB the first goes, and the remaining 16 MiB are within the limit. A
        // dump 14 days old stays, one of 15 days goes.
        if (total > 16 * 1024 * 1024 || age > 14) {
            QFile::remove(dump.absoluteFilePath());
            total -= dump.size();
        }
    }
}

void installCrashHandler(int, char *[], bool passThrough, bool startReporter)
{
    QDir().mkpath(crashDumpDirectory());
    const QString reporter = startReporter ? QTx::installDirectory() + QStringLiteral("/bin/crashsend") : QString();
    // Stays installed until the process ends.
    new CrashHandler(crashDumpDirectory(), reporter, passThrough);
}
