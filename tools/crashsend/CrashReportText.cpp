/*
 * Composes the system description for a crash report and mails a finished report.
 * systemReportText() only builds text; sendCrashReport() sends what its caller passes in and takes
 * the addresses from CrashReportSettings. The server is the caller's choice: reportServer()
 * returns the configured one, and sendCrashReport() does not fall back to it.
 */
#include "CrashReportText.h"

#include "CrashReportSettings.h"

#include <mail/SendMail.h>

#include <base/core/HException.h>
#include <base/core/HostQueries.h>
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <base/core/UserDirectories.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <unistd.h>

// Moves to a larger unit once at least two of it have passed, and integer division drops the rest.
// 119 stays "119 seconds", 7199 gives "119 minutes", 7200 gives "2 hours" and 172800 gives "2
// days".
QString elapsedText(qint64 seconds)
{
    if (seconds < 120)
        return QStringLiteral("%1 seconds").arg(seconds);
    if (seconds / 60 < 120)
        return QStringLiteral("%1 minutes").arg(seconds / 60);
    if (seconds / 3600 > 47)
        return QStringLiteral("%1 days").arg(seconds / 86400);
    return QStringLiteral("%1 hours").arg(seconds / 3600);
}

QString systemReportText()
{
    // Taken once, so that the UTC time, the local time and the installation's age all refer to the
    // same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    QString text;
    text += QStringLiteral("Product: %1\n").arg(QString::fromLatin1(productGenericName()));
    text += QStringLiteral("Version: %1.%2.%3.%4\n")
                .arg(QString::fromLatin1(releaseString()))
                .arg(revisionNumber())
                .arg(QString::fromLatin1(buildNumber()), QString::fromLatin1(sourceRevisionString()));
    text += QStringLiteral("Variant: Linux x64 %1\n").arg(QString::fromLatin1(platformName()));
    text += QStringLiteral("Operating System: %1 %2\n").arg(QTx::hostOperatingSystem(), QTx::hostMachine());
    text += QStringLiteral("Processors: %1\n").arg(sysconf(_SC_NPROCESSORS_ONLN));
    text += QStringLiteral("Time: %1 UTC\n").arg(now.toString(format));
    text += QStringLiteral("Local Time: %1\n").arg(now.toLocalTime().toString(format));
    text += QStringLiteral("Locale: %1\n").arg(QLocale::system().name());
    text += QStringLiteral("Root Directory: %1\n").arg(QDir::toNativeSeparators(QTx::installDirectory()));
    text += QStringLiteral("User Home Directory: %1\n").arg(QDir::toNativeSeparators(QTx::homeDirectory()));
    text += QStringLiteral("User Data Directory: %1\n").arg(QDir::toNativeSeparators(QTx::dataHomeDirectory()));
    // The file's modification time stands for the time of installation; when the file is missing,
    // both lines are left out.
    const QFileInfo installation(QTx::installDirectory() + QStringLiteral("/bin/IConf.xml"));
    if (installation.exists()) {
        const QDateTime installed = installation.lastModified().toUTC();
        text += QStringLiteral("Installation Time: %1 UTC\n").arg(installed.toString(format));
        text += QStringLiteral("Time Since Installation: %1\n").arg(elapsedText(installed.secsTo(now)));
    }
    return text;
}

QString reportServer()
{
    return CrashReportSettings::load().server;
}

bool sendCrashReport(const QString &text, int port, const QString &server)
{
    const CrashReportSettings settings = CrashReportSettings::load();
    const QString subject = QStringLiteral("%1 %2.%3 Crash Report")
                                .arg(QString::fromLatin1(productGenericName()), QString::fromLatin1(releaseString()))
                                .arg(revisionNumber());
    // Only an HException becomes false; an exception of another type still reaches the caller.
    try {
        return sendMail(server, settings.greetingDomain, settings.sender, {settings.recipient}, {}, {}, subject, text,
                        QString(), QStringLiteral("Quenmark Crash Reporter"), port, 10, settings.caCertificates);
    } catch (const HException &) {
        return false;
    }
}
