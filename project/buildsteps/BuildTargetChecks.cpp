#include "BuildTargetChecks.h"
#include "Builder.h"

#include <QDateTime>
#include <sys/stat.h>

namespace {
QString formatted(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}
}

bool fileTimeSeconds(const QString &path, qint64 &seconds, qint64 *size)
{
    struct stat info;
    if (path.isEmpty() || ::stat(path.toLocal8Bit().constData(), &info) != 0)
        return false;
    seconds = qint64(info.st_mtim.tv_sec);
    if (size)
        *size = qint64(info.st_size);
    return true;
}

QString resolvedAgainst(const QString &directory, const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || directory.isEmpty())
        return name;
    return directory + QLatin1Char('/') + name;
}

bool checkBuildTarget(StandardProjectSystem *, const QString &directory, const QString &name, QString &fullPath,
                      qint64 &time, Builder *builder, bool quiet, bool requireNonEmpty)
{
    fullPath = resolvedAgainst(directory, name);
    qint64 size = 0;
    if (!fileTimeSeconds(fullPath, time, &size)) {
        if (!quiet && builder)
            builder->information(name + QStringLiteral(" does not exist."));
        return false;
    }
    if (requireNonEmpty && size == 0) {
        if (!quiet && builder)
            builder->information(name + QStringLiteral(" is empty."));
        return false;
    }
    return true;
}

bool inputsNotNewer(StandardProjectSystem *, const QString &directory, const QString &targetName,
                    qint64 targetTime, const QStringList &inputs, Builder *builder, bool quiet,
                    const QString &fallbackDirectory)
{
    const bool report = !quiet && builder;
    qint64 now = -1;
    for (const QString &input : inputs) {
        const QString path = resolvedAgainst(directory, input);
        qint64 time = 0;
        if (!fileTimeSeconds(path, time)) {
            qint64 ignored = 0;
            const bool elsewhere =
                !fallbackDirectory.isEmpty() && fileTimeSeconds(resolvedAgainst(fallbackDirectory, input), ignored);
            if (report && !elsewhere)
                builder->information(path + QStringLiteral(" does not exist."));
            return false;
        }
        if (report) {
            if (now < 0)
                now = QDateTime::currentSecsSinceEpoch();
            if (time > now)
                builder->information(QStringLiteral("clock skew detected on ") + input + QLatin1Char('.'));
        }
        if (time > targetTime) {
            if (report)
                builder->information(input + QStringLiteral(" (") + formatted(time) + QStringLiteral(") is later than ") +
                                     targetName + QStringLiteral(" (") + formatted(targetTime) + QStringLiteral(")."));
            return false;
        }
    }
    return true;
}
