/*
 * Answers from getenv, setenv and uname, converting between QString and the local 8-bit encoding
 * on the way; questions without a counterpart here get constant answers. Nothing is cached, so a
 * changed variable shows in the next query.
 */
#include "HostQueries.h"

#include <QObject>
#include <cstdlib>
#include <sys/utsname.h>

namespace QTx {

QString environmentVariable(const QString &name, const QString &defaultValue)
{
    const char *value = std::getenv(name.toLocal8Bit().constData());
    return value ? QString::fromLocal8Bit(value) : defaultValue;
}

bool setEnvironmentVariableText(const QString &name, const QString &value)
{
    // The 1 replaces an existing value; setenv refuses an empty name or one containing "=".
    return ::setenv(name.toLocal8Bit().constData(), value.toLocal8Bit().constData(), 1) == 0;
}

QString hostOperatingSystem()
{
    utsname host;
    if (::uname(&host) != 0)
        return QStringLiteral("Unknown");
    const QString text = QString::fromLocal8Bit(host.sysname) + QLatin1Char(' ') + QString::fromLocal8Bit(host.release);
    return text.trimmed().isEmpty() ? QStringLiteral("Unknown") : text;
}

QString hostMachine()
{
    utsname host;
    return ::uname(&host) == 0 ? QString::fromLocal8Bit(host.machine) : QString();
}

void volumeInformation(const QString &, QString &label, int &kind)
{
    label = QString();
    kind = 0;
}

bool systemProxySettings(QString &, int &)
{
    return false;
}

QString controlKeyName()
{
    return QStringLiteral("Ctrl");
}

bool isSameOrDescendant(const QObject *object, const QObject *ancestor)
{
    // The walk starts at the object itself, so it counts as its own descendant; a null object
    // gives false.
    for (; object; object = object->parent())
        if (object == ancestor)
            return true;
    return false;
}

} // namespace QTx
