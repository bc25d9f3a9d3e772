/*
 * Each name is reduced to a plain relative path, which keys a table of entries; the checks then
 * compare a member with that table and with what lstat finds on disk. They all go through
 * checkMember, which takes the name itself first, then its parent folders from the top down, then,
 * for a link, its target. The first broken rule ends the check with an HException. Checks leave
 * the table as it is, and what they learn of the disk travels in a Known handed down by the
 * caller.
 */
#include "PackageExtractionRules.h"

#include <base/core/HException.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// The callers count on this not returning: checkTarget takes the last part off its list right
// after refusing an empty one.
[[noreturn]] void refuse(const QString &name, const QString &why)
{
    throw HException("refusing to extract " + name.toLocal8Bit().toStdString() + ": " + why.toLocal8Bit().toStdString());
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

bool PackageExtractionRules::staysInside(const QString &name, const QStringList &path)
{
    // The parts keep every ".." of the name: they leave out only empty and "." parts.
    return !name.startsWith(QLatin1Char('/')) && !path.isEmpty() && !path.contains(QStringLiteral(".."));
}

void PackageExtractionRules::enter(const QString &name, bool link, const QString &target)
{
    // Noted before the path is judged, so that checkAll still reaches a name that leads out and
    // refuses it. Such a name gets no entry.
    names.append(name);
    const QStringList folders = parts(name);
    if (!staysInside(name, folders))
        return;
    const QString path = folders.join(QLatin1Char('/'));
    const auto known = entries.find(path);
    // "a/./b" and "a//b" both come to "a/b": the second marks the first's entry, which keeps its
    // link and target, and checkMember then refuses either name.
    if (known != entries.end()) {
        known->twice = true;
        return;
    }
    // Whatever is entered counts as a file or a link, so a folder entered as a member would make
    // checkFolders refuse the names below it.
    entries.insert(path, Entry{link, target, false});
}

bool PackageExtractionRules::isDiskLink(const QString &relative, const Known &known) const
{
    if (known.folders && known.folders->contains(relative))
        return false;
    if (known.links) {
        const auto found = known.links->constFind(relative);
        if (found != known.links->constEnd())
            return *found;
    }
    struct stat status;
    // lstat looks at the link itself, where stat would follow it. A path that is missing or cannot
    // be looked at counts as no link.
    const bool link = lstat(QFile::encodeName(directory + QLatin1Char('/') + relative).constData(), &status) == 0 &&
                      S_ISLNK(status.st_mode);
    if (known.links)
        known.links->insert(relative, link);
    return link;
}

void PackageExtractionRules::checkFolders(const QString &name, const QStringList &path, bool diskLinks,
                                          const Known &known) const
{
    QString folder;
    // For "a/b/c" this tries "a" and then "a/b"; the last part is the member itself and is left
    // out.
    for (int i = 0; i + 1 < path.size(); ++i) {
        if (i > 0)
            folder += QLatin1Char('/');
        folder += path[i];
        const auto member = entries.constFind(folder);
        if (member != entries.constEnd())
            refuse(name, QStringLiteral("its folder ") + folder +
                             (member->link ? QStringLiteral(" is a symbolic link of the archive")
                                           : QStringLiteral(" is a file of the archive")));
        // A link already in place, from this archive or not, would carry what is written below it elsewhere.
        if (diskLinks && isDiskLink(folder, known))
            refuse(name, QStringLiteral("its folder ") + directory + QLatin1Char('/') + folder +
                             QStringLiteral(" is a symbolic link"));
    }
}

void PackageExtractionRules::checkTarget(const QString &name, const QStringList &path, const QString &target,
                                         const Known &known) const
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
        refuse(name, QStringLiteral("its link leads out of the folder"));
    // Resolved by its words alone, which holds only while no part it passes is itself a link.
    QStringList at = path.mid(0, path.size() - 1);
    // For the link "a/b/l" with target "../c", the list goes from a, b to a and then to a, c, so
    // "a/c" is looked up. With "../../../c" the third ".." finds the list empty and is refused.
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
        const QString relative = at.join(QLatin1Char('/'));
        // The last part is tried like those before it, so a link may not point straight at another
        // link either. A target found neither in the archive nor on disk passes.
        const auto member = entries.constFind(relative);
        if ((member != entries.constEnd() && member->link) || isDiskLink(relative, known))
            refuse(name, QStringLiteral("its link passes through the symbolic link ") + relative);
    }
}

void PackageExtractionRules::check(const QString &name) const
{
    checkMember(name, Known());
}

void PackageExtractionRules::check(const QString &name, const QSet<QString> &folders) const
{
    checkMember(name, Known{nullptr, &folders});
}

void PackageExtractionRules::checkMember(const QString &name, const Known &known) const
{
    const QStringList path = parts(name);
    if (!staysInside(name, path))
        refuse(name, QStringLiteral("its name leads out of the folder"));
    // A name that was never entered finds no entry and is checked as a plain file.
    const auto found = entries.constFind(path.join(QLatin1Char('/')));
    const bool link = found != entries.constEnd() && found->link;
    if (found != entries.constEnd() && found->twice)
        refuse(name, QStringLiteral("the archive holds it twice"));
    // A link's own folders decide where its target lies, so links on disk count for it in every case.
    checkFolders(name, path, diskFolderLinks || link, known);
    if (link)
        checkTarget(name, path, found->target, known);
}

void PackageExtractionRules::checkAll() const
{
    // Shared by the members of this one call and dropped with it, so a later check looks at the
    // disk afresh.
    DiskLinks links;
    for (const QString &name : names)
        checkMember(name, Known{&links, nullptr});
}
