#include "PackageExtractionRules.h"

#include "PackageArchive.h"

#include <base/core/HException.h>

#include <QFileInfo>

namespace {

[[noreturn]] void refuse(const QString &name, const QString &why)
{
    throw HException("refusing to extract " + name.toLatin1().toStdString() + ": " + why.toLocal8Bit().toStdString());
}

} // namespace

PackageExtractionRules::PackageExtractionRules(const QString &directory, bool diskFolderLinks)
    : directory(directory), diskFolderLinks(diskFolderLinks)
{
}

QStringList PackageExtractionRules::parts(const QString &name)
{
    QStringList path = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    path.removeAll(QStringLiteral("."));
    return path;
}

void PackageExtractionRules::enter(const QString &name, bool link, const QString &target)
{
    names.append(name);
    if (!PackageArchive::isSafeMemberName(name))
        return;
    const QString path = parts(name).join(QLatin1Char('/'));
    const auto known = entries.find(path);
    if (known != entries.end()) {
        known->twice = true;
        return;
    }
    entries.insert(path, Entry{link, target, false});
}

bool PackageExtractionRules::isDiskLink(const QStringList &path) const
{
    return QFileInfo(directory + QLatin1Char('/') + path.join(QLatin1Char('/'))).isSymLink();
}

void PackageExtractionRules::checkFolders(const QString &name, const QStringList &path, bool diskLinks) const
{
    for (int i = 1; i < path.size(); ++i) {
        const QStringList folder = path.mid(0, i);
        const auto member = entries.constFind(folder.join(QLatin1Char('/')));
        if (member != entries.constEnd())
            refuse(name, QStringLiteral("its folder ") + folder.join(QLatin1Char('/')) +
                             (member->link ? QStringLiteral(" is a symbolic link of the archive")
                                           : QStringLiteral(" is a file of the archive")));
        // A link already in place, from this archive or not, would carry what is written below it elsewhere.
        if (diskLinks && isDiskLink(folder))
            refuse(name, QStringLiteral("its folder ") + directory + QLatin1Char('/') + folder.join(QLatin1Char('/')) +
                             QStringLiteral(" is a symbolic link"));
    }
}

void PackageExtractionRules::checkTarget(const QString &name, const QStringList &path, const QString &target) const
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
        refuse(name, QStringLiteral("its link leads out of the folder"));
    // Resolved by its words alone, which holds only while no part it passes is itself a link.
    QStringList at = path.mid(0, path.size() - 1);
    for (const QString &part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (at.isEmpty())
                refuse(name, QStringLiteral("its link leads out of the folder"));
            at.removeLast();
            continue;
        }
        at.append(part);
        const auto member = entries.constFind(at.join(QLatin1Char('/')));
        if ((member != entries.constEnd() && member->link) || isDiskLink(at))
            refuse(name, QStringLiteral("its link passes through the symbolic link ") + at.join(QLatin1Char('/')));
    }
}

void PackageExtractionRules::check(const QString &name) const
{
    if (!PackageArchive::isSafeMemberName(name))
        refuse(name, QStringLiteral("its name leads out of the folder"));
    const QStringList path = parts(name);
    const Entry entry = entries.value(path.join(QLatin1Char('/')));
    if (entry.twice)
        refuse(name, QStringLiteral("the archive holds it twice"));
    // A link's own folders decide where its target lies, so links on disk count for it in every case.
    checkFolders(name, path, diskFolderLinks || entry.link);
    if (entry.link)
        checkTarget(name, path, entry.target);
}

void PackageExtractionRules::checkAll() const
{
    for (const QString &name : names)
        check(name);
}
