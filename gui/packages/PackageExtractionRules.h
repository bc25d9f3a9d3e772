#pragma once
// Decides, for a whole archive before anything is written, which members may be written below a
// folder: names that stay inside it, each once; links whose targets stay inside and pass through
// no other link (one of the archive's or one already on disk); nothing below a link or below a
// file of the archive. The order of the members does not matter.
#include <QHash>
#include <QSet>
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
    // The same, where the folders named (by their relative paths) are known to be folders and no links.
    void check(const QString &name, const QSet<QString> &folders) const;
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
    // What the disk is known to hold: the whole check's findings, and folders known to be folders.
    struct Known {
        DiskLinks *links = nullptr;
        const QSet<QString> *folders = nullptr;
    };
    // Looks at the disk each time for a path nothing is known of.
    bool isDiskLink(const QString &relative, const Known &known) const;
    void checkMember(const QString &name, const Known &known) const;
    void checkFolders(const QString &name, const QStringList &path, bool diskLinks, const Known &known) const;
    void checkTarget(const QString &name, const QStringList &path, const QString &target, const Known &known) const;

    QString directory;
    bool diskFolderLinks;
    // By the path each name comes to.
    QHash<QString, Entry> entries;
    QStringList names;
};
