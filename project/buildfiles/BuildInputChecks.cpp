// The file checks of the step generator: does an input exist (and is it not empty), and is a
// target newer than its dependencies, to the second.
#include "Builder.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

void tell(Builder *builder, bool quiet, const QString &text)
{
    if (!quiet && builder)
        builder->message(text);
}
}

bool StandardProjectSystem::checkBuildInput(const QString &directory, const QString &fileName, QString &path,
                                            QDateTime &time, Builder *builder, bool quiet, bool requireNonEmpty)
{
    const QFileInfo file(QDir(directory), fileName);
    path = file.filePath();
    if (!file.exists()) {
        tell(builder, quiet, fileName + QStringLiteral(" does not exist."));
        return false;
    }
    if (requireNonEmpty && file.size() == 0) {
        tell(builder, quiet, fileName + QStringLiteral(" is empty."));
        return false;
    }
    time = file.lastModified();
    return true;
}

bool StandardProjectSystem::dependenciesUpToDate(const QString &directory, const QString &targetName,
                                                 const QDateTime &targetTime, const QStringList &dependencies,
                                                 Builder *builder, bool quiet, const QString &alternativeRoot)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &dependency : dependencies) {
        const QFileInfo file(QDir(directory), dependency);
        if (!file.exists()) {
            const bool elsewhere = !alternativeRoot.isEmpty() && QFileInfo(dependency).isAbsolute() &&
                                   QFileInfo::exists(alternativeRoot + QLatin1Char('/') + dependency);
            if (!elsewhere)
                tell(builder, quiet, file.absoluteFilePath() + QStringLiteral(" does not exist."));
            return false;
        }
        const QDateTime time = file.lastModified();
        if (time > now)
            tell(builder, quiet, QStringLiteral("clock skew detected on ") + dependency + QLatin1Char('.'));
        if (targetTime.toSecsSinceEpoch() < time.toSecsSinceEpoch()) {
            tell(builder, quiet,
                 dependency + QStringLiteral(" (") + time.toString(kTimeFormat) + QStringLiteral(") is later than ") +
                     targetName + QStringLiteral(" (") + targetTime.toString(kTimeFormat) + QStringLiteral(")."));
            return false;
        }
    }
    return true;
}

bool StandardProjectSystem::checkInputExists(ProjectElement *element, const QString &configuration,
                                             const QString &baseFile, Builder *builder, bool allowMissing)
{
    QString path = isFile(element) ? getFileName(element, configuration) : QString();
    if (path.isEmpty() || QFileInfo::exists(path))
        return true;
    if (QFileInfo(path).isRelative()) {
        path = QFileInfo(baseFile).path() + QLatin1Char('/') + path;
        if (QFileInfo::exists(path))
            return true;
    }
    if (!allowMissing && builder)
        builder->message(path + QStringLiteral(" does not exist."));
    return allowMissing;
}
