#include "BuildTargetChecks.h"
#include "Builder.h"

#include <QDateTime>
#include <QHash>
#include <sys/stat.h>

namespace {
QString formatted(qint64 nanoseconds)
{
    return QDateTime::fromMSecsSinceEpoch(nanoseconds / 1000000).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}
}

namespace {
struct FileTime
{
    bool exists;
    qint64 nanoseconds;
    qint64 size;
};
// The answers of the outermost live FileTimeScope; null when none lives.
QHash<QString, FileTime> *scopeTimes = nullptr;

FileTime lookAt(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(path.toLocal8Bit().constData(), &info) != 0)
        return {false, 0, 0};
    // The full resolution: an output written in the second its input changed is still older.
    return {true, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, qint64(info.st_size)};
}
}

FileTimeScope::FileTimeScope() : outermost(!scopeTimes)
{
    if (outermost)
        scopeTimes = new QHash<QString, FileTime>;
}

FileTimeScope::~FileTimeScope()
{
    if (outermost) {
        delete scopeTimes;
        scopeTimes = nullptr;
    }
}

void FileTimeScope::forget(const QString &path)
{
    if (scopeTimes)
        scopeTimes->remove(path);
}

bool fileTimeNanoseconds(const QString &path, qint64 &nanoseconds, qint64 *size)
{
    FileTime time;
    if (scopeTimes) {
        auto it = scopeTimes->constFind(path);
        if (it == scopeTimes->constEnd())
            it = scopeTimes->insert(path, lookAt(path));
        time = it.value();
    } else {
        time = lookAt(path);
    }
    if (!time.exists)
        return false;
    nanoseconds = time.nanoseconds;
    if (size)
        *size = time.size;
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
    if (!fileTimeNanoseconds(fullPath, time, &size)) {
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
        if (!fileTimeNanoseconds(path, time)) {
            qint64 ignored = 0;
            const bool elsewhere =
                !fallbackDirectory.isEmpty() && fileTimeNanoseconds(resolvedAgainst(fallbackDirectory, input), ignored);
            if (report && !elsewhere)
                builder->information(path + QStringLiteral(" does not exist."));
            return false;
        }
        if (report) {
            if (now < 0)
                now = QDateTime::currentMSecsSinceEpoch() * 1000000;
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
