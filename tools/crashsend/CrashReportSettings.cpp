/*
 * Looks up each setting separately, in the user's crashsend.ini first and then in the installed
 * one, so a single load can mix values from both files.
 */
#include "CrashReportSettings.h"

#include <base/core/InstallDirectories.h>
#include <base/core/UserDirectories.h>

#include <QSettings>

namespace {

QString value(const QString &key)
{
    QSettings user(corvelUserDirectory() + QStringLiteral("/crashsend.ini"), QSettings::IniFormat);
    // Presence decides, not content: a key left blank in the user's file still hides the installed
    // value.
    if (user.contains(key))
        return user.value(key).toString();
    QSettings installed(QTx::binDirectory() + QStringLiteral("/crashsend.ini"), QSettings::IniFormat);
    return installed.value(key).toString();
}

} // namespace

CrashReportSettings CrashReportSettings::load()
{
    CrashReportSettings settings;
    settings.server = value(QStringLiteral("mail/server"));
    settings.greetingDomain = value(QStringLiteral("mail/greeting_domain"));
    settings.sender = value(QStringLiteral("mail/sender"));
    settings.recipient = value(QStringLiteral("mail/recipient"));
    settings.caCertificates = value(QStringLiteral("mail/ca_certificates"));
    return settings;
}
