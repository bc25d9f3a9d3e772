#pragma once
// Decides, for a whole archive before anything is written, which members may be written below a
// folder: names that stay inside it, each once; links whose targets stay inside and pass through
// no other link (one of the archive's or one already on disk); nothing below a link or below a
// file of the archive. The order of the members does not matter.
#include <QHash>
#include <QString>
#include <QStringList>

class PackageExtractionRules
{
public:
    // With `diskFolderLinks`, a link already on disk in a member's folders refuses the member too.
    PackageExtractionRules(const QString &directory, bool diskFolderLinks);

    // Every member is entered before any is checked.
    void enter(const QString &name, bool link, const QString &target);
    // Throws HException naming the member and why it may not be written.
    void check(const QString &name) const;
    void checkAll() const;

    // The name's folders and file, without empty and "." parts.
    static QStringList parts(const QString &name);
    // Whether the name, whose parts are given, stays below any folder: relative, with a part, and
    // without "..".
    static bool staysInside(const QString &name, const QStringList &path);

private:
    struct Entry {
        bool link = false;
        QString target;
        // Another name of the archive comes to the same path.
        bool twice = false;
    };
    // What a whole check found on disk, by relative path: nothing is written while it runs, so each
    // folder that many members share is looked at once.
    using DiskLinks = QHash<QString, bool>;
    // Looks at the disk each time without `known`.
    bool isDiskLink(const QString &relative, DiskLinks *known) const;
    void checkMember(const QString &name, DiskLinks *known) const;
    void checkFolders(const QString &name, const QStringList &path, bool diskLinks, DiskLinks *known) const;
    void checkTarget(const QString &name, const QStringList &path, const QString &target, DiskLinks *known) const;

    QString directory;
    bool diskFolderLinks;
    // By the path each name comes to.
    QHash<QString, Entry> entries;
    QStringList names;
};
