/*
 * Turns the session's folders and settings into limits on what a target program may reach, and
 * resolves target file names against them. hostPath and inMissingFolder both start from the first
 * folder but accept a place below any of them. Paths are compared with links resolved, so both ask
 * the file system on each call.
 */
#include "TargetIOServerPolicy.h"

#include "Settings.h"

#include <QDir>
#include <QFileInfo>

TargetIOServerPolicy TargetIOServerPolicy::fromSettings(const Settings &settings, const QStringList &folders)
{
    TargetIOServerPolicy policy;
    // Order is kept because the first folder is the base for relative names. Empty entries are
    // skipped, since QDir would take one as the current directory.
    for (const QString &folder : folders) {
        const QString absolute = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
        if (!absolute.isEmpty() && !policy.fileFolders.contains(absolute))
            policy.fileFolders.append(absolute);
    }
    policy.hostCommands =
        settings.value(QStringLiteral("Target/Debug I/O Host Commands"), QStringLiteral("No")) == QLatin1String("Yes");
    return policy;
}

QString TargetIOServerPolicy::hostPath(const QString &targetPath) const
{
    if (fileFolders.isEmpty() || targetPath.isEmpty())
        return QString();
    const QFileInfo file(QDir(fileFolders.first()).absoluteFilePath(targetPath));
    // The folder holding the file must exist; resolving its links shows where the file really goes.
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString name = file.fileName();
    if (parent.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    QString resolved = parent + QLatin1Char('/') + name;
    // A link in the last place is followed too, so it cannot point out of the folders.
    const QFileInfo target(resolved);
    if (target.isSymLink()) {
        resolved = target.canonicalFilePath();
        if (resolved.isEmpty())
            return QString();
    }
    // The check uses the link's destination, but the caller gets the link's own path, so removing
    // or renaming acts on the link.
    return insideFolders(resolved) ? parent + QLatin1Char('/') + name : QString();
}

bool TargetIOServerPolicy::insideFolders(const QString &resolved) const
{
    for (const QString &folder : fileFolders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The added slash keeps a sibling out: root /work admits /work/a but not /workshop/a.
        if (!root.isEmpty() && resolved.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool TargetIOServerPolicy::inMissingFolder(const QString &targetPath) const
{
    if (fileFolders.isEmpty() || targetPath.isEmpty())
        return false;
    // With folder /work and name a/b/c.txt, where a is missing, the walk goes from /work/a/b to
    // /work/a and stops, as /work exists.
    QFileInfo missing(QFileInfo(QDir(fileFolders.first()).absoluteFilePath(targetPath)).absolutePath());
    if (missing.exists())
        return false;
    // Up to the outermost missing folder; a ".." among the missing ones could climb anywhere.
    for (;;) {
        if (missing.fileName() == QLatin1String(".."))
            return false;
        if (QFileInfo::exists(missing.path()))
            break;
        missing.setFile(missing.path());
    }
    const QString existing = QFileInfo(missing.path()).canonicalFilePath();
    return !existing.isEmpty() && insideFolders(existing + QLatin1Char('/') + missing.fileName());
}
