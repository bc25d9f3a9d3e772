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

private:
    struct Entry {
        bool link = false;
        QString target;
        // Another name of the archive comes to the same path.
        bool twice = false;
    };
    bool isDiskLink(const QStringList &path) const;
    void checkFolders(const QString &name, const QStringList &path, bool diskLinks) const;
    void checkTarget(const QString &name, const QStringList &path, const QString &target) const;

    QString directory;
    bool diskFolderLinks;
    // By the path each name comes to.
    QHash<QString, Entry> entries;
    QStringList names;
};
