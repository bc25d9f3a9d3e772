#pragma once
// One packmake run once its command line is read: collects and adds files (to the main package
// or its sub-packages), removes, lists, writes out, extracts or compares members, and saves the
// packages through ".part" files renamed into place.
#include "PackmakeSettings.h"

#include <gui/packages/PackageArchive.h>

#include <QDateTime>

class PackageDescriptionFile;

class Packmake
{
public:
    explicit Packmake(PackmakeSettings &settings);
    ~Packmake();

    // Every operation but solution packaging; the exit status. Throws HException.
    int run();

    // Depth first, in the file system's order, without hidden entries and excluded paths.
    void collectDirectoryFiles(const QString &directory, QStringList &files);

private:
    QStringList collectFiles();
    void addFiles();
    void removeMembers();
    void save();
    void list();
    void output();
    void extract();
    int compare();

    PackageArchive &subPackageArchive(SubPackage &sub);
    void saveSubPackages(PackageDescriptionFile *description);
    void writeArchive(PackageArchive &archive, const QString &path);

    PackmakeSettings &settings;
    QString packagePath;
    PackageArchive archive;
    QDateTime now;
    // Canonical paths of the directories being walked, so that a link back to one ends there.
    QStringList walking;
};
