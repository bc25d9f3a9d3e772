// The file checks of the step generator: does an input exist (and is it not empty), and is a
// target newer than its dependencies.
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QDateTime>
#include <QFileInfo>
#include <ctime>

namespace {
void tell(Builder *builder, bool quiet, const QString &text)
{
    if (!quiet && builder)
        builder->information(text);
}

// To the nanosecond, the resolution the times are compared at: two files written in the same second
// would otherwise read as the same time.
QString formatted(qint64 nanoseconds)
{
    const qint64 seconds = nanoseconds / 1000000000;
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
           QStringLiteral(".%1").arg(nanoseconds - seconds * 1000000000, 9, 10, QLatin1Char('0'));
}

// At the file times' own resolution: a time cut to the millisecond lies before a file written
// within that millisecond, which then reads as written in the future.
qint64 currentTimeNanoseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
}

bool StandardProjectSystem::checkBuildInput(const QString &directory, const QString &fileName, QString &path,
                                            qint64 &time, Builder *builder, bool quiet, bool requireNonEmpty)
{
    path = resolvedAgainst(directory, fileName);
    qint64 size = 0;
    qint64 modified = 0;
    if (!fileTimeNanoseconds(path, modified, &size)) {
        tell(builder, quiet, fileName + QStringLiteral(" does not exist."));
        return false;
    }
    if (requireNonEmpty && size == 0) {
        tell(builder, quiet, fileName + QStringLiteral(" is empty."));
        return false;
    }
    time = modified;
    return true;
}

bool StandardProjectSystem::dependenciesUpToDate(const QString &directory, const QString &targetName,
                                                 qint64 targetTime, const QStringList &dependencies,
                                                 Builder *builder, bool quiet, const QString &alternativeRoot)
{
    qint64 now = -1;
    for (const QString &dependency : dependencies) {
        const QString path = resolvedAgainst(directory, dependency);
        qint64 time = 0;
        if (!fileTimeNanoseconds(path, time)) {
            qint64 ignored = 0;
            const bool elsewhere = !alternativeRoot.isEmpty() && QFileInfo(dependency).isAbsolute() &&
                                   fileTimeNanoseconds(alternativeRoot + QLatin1Char('/') + dependency, ignored);
            if (!elsewhere)
                tell(builder, quiet, QFileInfo(path).absoluteFilePath() + QStringLiteral(" does not exist."));
            return false;
        }
        if (!quiet && builder) {
            if (now < 0)
                now = currentTimeNanoseconds();
            if (time > now)
                builder->information(QStringLiteral("clock skew detected on ") + dependency + QLatin1Char('.'));
        }
        if (time > targetTime) {
            tell(builder, quiet,
                 dependency + QStringLiteral(" (") + formatted(time) + QStringLiteral(") is later than ") + targetName +
                     QStringLiteral(" (") + formatted(targetTime) + QStringLiteral(")."));
            return false;
        }
    }
    return true;
}

bool StandardProjectSystem::resolveInputFile(ProjectElement *element, const QString &configuration,
                                             const QString &, QString &file)
{
    if (!isFile(element))
        return false;
    // The resolved path, so that a relative name is never looked for in the process's own folder.
    if (getFileName(element, configuration).isEmpty())
        return false;
    file = getAbsoluteFilePath(element, configuration);
    return true;
}

bool StandardProjectSystem::elementFileExists(ProjectElement *element, const QString &configuration)
{
    return QFileInfo::exists(getAbsoluteFilePath(element, configuration));
}

bool StandardProjectSystem::checkInputExists(ProjectElement *element, const QString &configuration,
                                             const QString &baseFile, Builder *builder, bool allowMissing)
{
    QString path;
    qint64 ignored = 0;
    if (!resolveInputFile(element, configuration, baseFile, path) || fileTimeNanoseconds(path, ignored))
        return true;
    if (QFileInfo(path).isRelative()) {
        path = QFileInfo(baseFile).path() + QLatin1Char('/') + path;
        if (fileTimeNanoseconds(path, ignored))
            return true;
    }
    // An error, not a remark: the step that needs the input cannot be built, and the build fails.
    if (!allowMissing && builder)
        builder->error(path + QStringLiteral(" does not exist."));
    return allowMissing;
}
